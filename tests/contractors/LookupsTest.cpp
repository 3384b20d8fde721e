#include "tests/desk/Desk.h"

#include <QTextDocumentFragment>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

struct LookupWindow : testing::Test {
    test::Desk desk{test::Sandbox::Data::Demo};

    void open() { desk.login("ADM", "DBADMIN").menu("File > System Administration > Application Lookup Tables"); }
    db::Value value(const QString& sql) { return desk.db.value(sql); }
};

} // namespace

TEST_F(LookupWindow, ANewRowIsStampedAndTypedIntoAtOnce) {
    open();
    desk.screenshot("application-administration");
    auto zones = desk.grid("IB_QZone");
    zones.popup("Insert New");
    EXPECT_TRUE(desk.sees("Zone: a new row is inactive until Toggle Active"));
    zones.fill("CODE", "east").fill("DESCRIPTION", "Eastern suburbs");
    zones.popup("Toggle Active");
    zones.popup("Save");
    const db::Row zone = desk.db.row("SELECT CODE, DESCRIPTION, ZACTIVE, USERCREATE, USERUPDATE, "
                                     "DATEDIFF(SECOND FROM RCDCREATE TO CURRENT_TIMESTAMP) AGE FROM QVTZONE "
                                     "WHERE CODE='EAST'");
    EXPECT_EQ(zone["DESCRIPTION"], "Eastern suburbs");
    EXPECT_EQ(zone["ZACTIVE"], "Y");
    EXPECT_EQ(zone["USERCREATE"], "ADM");
    EXPECT_LT(zone["AGE"].integer(), 60);

    // A work type starts in the job category that is current.
    desk.grid("IB_QJobCat").select("CODE", "VA");
    desk.grid("IB_QWorkType").popup("Insert New");
    desk.grid("IB_QWorkType").popup("Save");
    EXPECT_EQ(value("SELECT K.CODE FROM QVTWORKTYPE W JOIN QVTJOBCAT K ON K.ID = W.FKJOBCAT WHERE W.ID > 10000"), "VA");
}

TEST_F(LookupWindow, ANewRowIsWhatTheHeadingOverItsGridSays) {
    open();
    struct Case {
        QString grid, tab, says, stored;
    };
    const std::vector<Case> cases{
        {"IB_QSchedItems",
         {},
         "Item Description: a new row is inactive until Toggle Active",
         "SELECT SACTIVE FROM QVTSCHEDITEMS WHERE ID > 10000"},
        {"IB_QInsuranceType",
         {},
         "Insurance Type: a new row is inactive until Toggle Active",
         "SELECT IACTIVE FROM QVTINSURANCETYPE WHERE ID > 10000"},
        {"IB_QJobType",
         {},
         "Trade: a new row is inactive until Toggle Active",
         "SELECT JACTIVE FROM QVTJOBTYPE WHERE ID > 10000"},
        {"IB_QArea", "Areas", "Area: a new row is inactive until Toggle Active",
         "SELECT AACTIVE FROM QVTAREA WHERE ID > 10000"},
        {"IB_QPortfolio", "Portfolios", "Portfolio: a new one is active at once",
         "SELECT PACTIVE FROM QVTCLIENTTYPE WHERE ID > 10000"},
        {"IB_QBuildType", {}, "Building Type: every row is offered elsewhere; the table has no active flag", {}},
        {"IB_QContractType", {}, "Contract Type: every row is offered elsewhere", {}},
    };
    for (const Case& each : cases) {
        if (!each.tab.isEmpty())
            desk.tab(each.tab);
        auto grid = desk.grid(each.grid);
        grid.focus();
        EXPECT_TRUE(desk.sees(each.says)) << each.grid.toStdString();
        if (each.stored.isEmpty())
            continue;
        grid.popup("Insert New").popup("Save");
        EXPECT_EQ(value(each.stored), each.grid == "IB_QPortfolio" ? "Y" : "N") << each.grid.toStdString();
    }
    desk.grid("IB_QSchedItems").focus();
    desk.screenshot("application-administration-new-rows");
    desk.grid("IB_QSchedItems")
        .select("ID", value("SELECT ID FROM QVTSCHEDITEMS WHERE ID > 10000"))
        .popup("Toggle Active");
    EXPECT_EQ(value("SELECT SACTIVE FROM QVTSCHEDITEMS WHERE ID > 10000"), "Y");
}

TEST_F(LookupWindow, EveryColumnStandsWholeOnTheSmallestDesk) {
    open();
    for (const auto& [grid, column] : {std::pair{"IB_QZone", "SITECOUNT"},
                                       {"IB_QWorkType", "JOBCAT"},
                                       {"IB_QZone", "DESCRIPTION"},
                                       {"IB_QWorkType", "DESCRIPTION"}})
        EXPECT_TRUE(desk.grid(grid).showsWhole(column)) << grid << " " << column;
}

TEST_F(LookupWindow, DeleteZoneNamesItsSitesAndItsRates) {
    const QString sites = value("SELECT COUNT(*) FROM QVTCLIENTSITES WHERE FKZONE=110").text();
    const QString rates = value("SELECT COUNT(*) FROM QVTRATES WHERE FKZONE=110").text();
    ASSERT_NE(rates, "0");
    open();
    desk.grid("IB_QZone").select("ID", 110).popup("Delete Zone");
    desk.expectDialog("Zone in Use")
        .says("is currently in use by " + sites + " Sites and " + rates + " contract rates.")
        .says("Deleting this zone will also delete its contract rates in every contract.")
        .answer("Cancel");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTZONE WHERE ID=110"), 1);

    desk.grid("IB_QZone").popup("Delete Zone");
    desk.expectDialog("Zone in Use").answer("OK");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTRATES WHERE FKZONE=110"), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTCLIENTSITES WHERE FKZONE=110"), 0);

    desk.grid("IB_QZone").popup("Insert New");
    desk.grid("IB_QZone").fill("CODE", "SPARE").popup("Delete Zone");
    desk.expectDialog("Zone Not in Use").says(", is not in use and is safe to delete.").answer("OK");
    EXPECT_EQ(value("SELECT COUNT(*) FROM QVTZONE WHERE CODE='SPARE'"), 0);
}

TEST_F(LookupWindow, ScheduleItemTypesTurnAsTheirTwoTogglesSay) {
    desk.db.execute("INSERT INTO QVTSCHEDITEMS (ID, CODE, DESCRIPTION, ITYPE, RTYPE) VALUES (9000, 'ZZ', 'Probe', "
                    "'L', 'N')");
    open();
    auto items = desk.grid("IB_QSchedItems");
    items.select("ID", 9000);
    const auto state = [&] { return items.text("ITYPE") + "/" + items.dataSet()["RTYPE"].text(); };
    const std::vector<std::pair<QString, QString>> steps{
        {"Toggle Normal/After Hours", "L/A"}, {"Toggle Normal/After Hours", "L/N"},
        {"Toggle Direct/Sub-contract", "L/"}, {"Toggle Direct/Sub-contract", "S/"},
        {"Toggle Direct/Sub-contract", "L/"}, {"Toggle Normal/After Hours", "L/N"}};
    for (const auto& [command, after] : steps) {
        items.popup(command);
        EXPECT_EQ(state(), after) << command.toStdString();
    }
    items.popup("Toggle Direct/Sub-contract").popup("Toggle Direct/Sub-contract");
    items.popup("Toggle Normal/After Hours");
    desk.expectDialog().says("Item is Sub-contract - cannot be normal or after hours").answer();
    items.popup("Save");
    EXPECT_EQ(desk.db.lines("SELECT ITYPE, COALESCE(RTYPE, '-') FROM QVTSCHEDITEMS WHERE ID=9000"), QStringList{"S|-"});
}

TEST(Templates, CommentAndResponseTemplatesAreKeptOrDroppedByTheirButtons) {
    test::Desk desk{test::Sandbox::Data::Demo};
    desk.login("ADM", "DBADMIN").menu("File > System Administration > Job Comment Templates");
    desk.expectWindow("Comment Templates");
    auto templates = desk.grid("IB_QCommentTypes");
    templates.popup("Insert New Comment/Fax/Memo");
    EXPECT_TRUE(templates.look("COMMENT").bars.size() == 1u) << "a job comment: the blue bar";
    templates.fill("CODE", "LEAK").fill("COMMENT", "Leak report");
    desk.fill("PROMPTS", "Where:\tWhen:");
    templates.popup("Toggle Memo/Fax").popup("Toggle Department").popup("Toggle Job Complete Marker");
    desk.screenshot("comment-templates");
    desk.click("Save & Close");
    EXPECT_EQ(desk.db.lines("SELECT CTYPE, DEPARTMENT, COMPLETE, PROMPTS FROM QVTCOMMENTTYPE WHERE CODE='LEAK'"),
              QStringList{"2|1|Y|Where:\tWhen:"});

    desk.menu("File > System Administration > Contractor/Wildcard Response Templates");
    desk.expectWindow("Contractor/Wildcard Response Templates");
    auto responses = desk.grid("IB_QResponseTypes");
    responses.popup("Insert New Response");
    responses.fill("DESCRIPTION", "Gone fishing").popup("Toggle OnHold Response");
    desk.screenshot("response-templates");
    desk.click("Cancel");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTCONTRESPONSETEMP WHERE DESCRIPTION='Gone fishing'"), 0);
    desk.menu("File > System Administration > Contractor/Wildcard Response Templates");
    desk.grid("IB_QResponseTypes").popup("Insert New Response");
    desk.grid("IB_QResponseTypes").fill("DESCRIPTION", "Gone fishing").popup("Toggle Wildcard Response");
    desk.click("Save & Close");
    EXPECT_EQ(desk.db.lines("SELECT COALESCE(ONHOLD, 'N'), WILDCARD FROM QVTCONTRESPONSETEMP "
                            "WHERE DESCRIPTION='Gone fishing'"),
              QStringList{"N|Y"});
}

TEST(LookupTables, AnEmptyListSaysHowItGetsARowWhateverKeyItIsGiven) {
    test::Desk desk{test::Sandbox::Data::Empty};
    desk.login("ADM", "RDB$ADMIN").menu("File > System Administration > Application Lookup Tables");
    const auto tip = [] { return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(); };
    desk.grid("IB_QZone").focus().press("F2");
    EXPECT_EQ(tip(), "The list is empty: Insert New in its menu adds a row.");
    desk.type("no");
    EXPECT_EQ(tip(), "The list is empty: what is typed here goes nowhere until a row is added.");
    desk.press("Menu").popup("Insert New");
    desk.type("north\tKelbo North\n");
    desk.grid().popup("Save");
    EXPECT_EQ(desk.db.lines("SELECT CODE, DESCRIPTION, USERCREATE FROM QVTZONE"), QStringList{"NORTH|Kelbo North|ADM"});
}
