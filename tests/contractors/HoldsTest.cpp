#include "QVT/contractors/Holds.h"

#include "QVT/core/board/JobMarks.h"
#include "tests/desk/Desk.h"

#include "tests/support/Demo.h"
#include <gtest/gtest.h>

using forms::Edge;

namespace {

const QString Today = QDate::currentDate().toString("dd.MM.yyyy");

struct ContractorPanel : testing::Test {
    test::Desk desk{test::Sandbox::Data::Demo};

    ContractorPanel() { desk.login("ADM", "DBADMIN").menu("Contractors > Contractor Details"); }

    test::GridView list() { return desk.grid("IB_QContractorListing"); }
    QString note(qint64 contractor) {
        return desk.db.value("SELECT NOTE FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", contractor}}).text();
    }
    bool hasBar(qint64 contractor, int slot, const QColor& colour) {
        const auto bars = list().look("NAME", list().find("ID", contractor)).bars;
        return std::ranges::find(bars, forms::CellLook::Bar{Edge::Right, slot, colour}) != bars.end();
    }
};

} // namespace

TEST(HoldNote, IsOneDatedLineWithTheOperatorAndTheReason) {
    const QDate day(2026, 3, 5);
    EXPECT_EQ(holdNoteLine(day, holdEvents::PlacedOnHold, "DBA", ""), "\r\n05.03.2026: Placed OnHold by DBA; ");
    EXPECT_EQ(holdNoteLine(day, holdEvents::PlacedOnTemporaryHold, "ADM", "leave", QDate(2026, 3, 9)),
              "\r\n05.03.2026: Placed on Temporary Hold by ADM until 09.03.2026; leave");
    EXPECT_EQ(holdNoteLine(day, holdEvents::onHoldRemovedOnContract("Plumbing Panel"), "ADM", "ok"),
              "\r\n05.03.2026: OnHold Removed (contract: Plumbing Panel) by ADM; ok");
}

TEST_F(ContractorPanel, ToggleOnHoldAppendsOnTheServerAndKeepsALineWrittenMeanwhile) {
    list().select("ID", demo::contractor::anchor).popup("Toggle ONHOLD");
    desk.expectDialog("Place Contractor OnHold").says("Reason:").enter("late invoices").answer("OK");
    EXPECT_EQ(desk.db.value("SELECT FLAG1 FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::anchor}}), "Y");
    EXPECT_TRUE(hasBar(demo::contractor::anchor, 0, Qt::red));

    // Another window writes its own line while this list still holds the old note.
    desk.db.execute("UPDATE QVTCONTRACTOR SET NOTE = NOTE || ' [checked by AC1]' WHERE ID=:ID",
                    {{"ID", demo::contractor::anchor}});
    list().popup("Toggle ONHOLD");
    desk.expectDialog("Remove Contractor OnHold").says("Comment:").enter("").answer("OK");
    EXPECT_EQ(note(demo::contractor::anchor), "\r\n" + Today +
                                                  ": Placed OnHold by ADM; late invoices [checked by AC1]\r\n" + Today +
                                                  ": OnHold Removed by ADM; ");
    EXPECT_EQ(desk.db.value("SELECT FLAG1 FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::anchor}}), "N");

    list().popup("Toggle ONHOLD");
    desk.expectDialog("Place Contractor OnHold").answer("Cancel");
    EXPECT_EQ(desk.db.value("SELECT FLAG1 FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::anchor}}), "N");
    desk.screenshot("contractor-panel");
}

TEST_F(ContractorPanel, AHoldKeepsANoteTypedInTheFrameBeforeIt) {
    list().select("ID", demo::contractor::evenpane);
    desk.tab("Addresses").fill("Note", "Prefers e-mail");
    list().popup("Toggle ONHOLD");
    desk.expectDialog("Place Contractor OnHold").enter("audit").answer("OK");
    EXPECT_EQ(note(demo::contractor::evenpane), "Prefers e-mail\r\n" + Today + ": Placed OnHold by ADM; audit");
}

TEST_F(ContractorPanel, DeletedContractorsLeaveTheListUnlessTheirViewIsOn) {
    EXPECT_EQ(list().find("ID", demo::contractor::marlow), -1);
    desk.menu("Contractors > Contractor Details");
    list().select("ID", demo::contractor::brightwire);
    EXPECT_EQ(desk.popupCaptions().contains("Delete Contractor"), true);
    list().popup("Delete Contractor");
    desk.expectDialog("Delete Contractor").says("Reason:").enter("duplicate").answer("OK");
    EXPECT_THAT(note(demo::contractor::brightwire).toStdString(),
                testing::EndsWith(": Contractor Deleted by ADM; duplicate"));
    list().popup("View Deleted Contractors");
    EXPECT_GE(list().find("ID", demo::contractor::brightwire), 0);
    EXPECT_GE(list().find("ID", demo::contractor::marlow), 0);
    list().select("ID", demo::contractor::marlow).popup("UnDelete Contractor");
    desk.expectDialog("Delete Contractor").says("Comment:").enter("trading again").answer("OK");
    EXPECT_EQ(desk.db.value("SELECT FLAG3 FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::marlow}}), "N");

    // Views exclude one another, and a second switch returns to the plain list.
    list().popup("View ONHOLD Contractors");
    EXPECT_EQ(list().texts("ID"), demo::texts({demo::contractor::grindle}));
    list().popup("View ONHOLD Contractors");
    EXPECT_GE(list().find("ID", demo::contractor::marlow), 0);
    EXPECT_EQ(list().find("ID", demo::contractor::brightwire), -1);
}

TEST_F(ContractorPanel, InsertContractorStartsOnHoldWithARowForEachActiveInsurance) {
    list().popup("Insert Contractor");
    desk.expectDialog("Create Contractor").says("Insert new blank Contractor?").answer("Ok");
    const qint64 made = desk.db.value("SELECT MAX(ID) FROM QVTCONTRACTOR").integer();
    EXPECT_EQ(list().dataSet().id(), made);
    EXPECT_EQ(desk.db.value("SELECT FLAG1 FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", made}}), "Y");
    EXPECT_EQ(desk.db.lines("SELECT FKTYPE FROM QVTCONTINS WHERE FKCONTRACTOR=:ID ORDER BY FKTYPE", {{"ID", made}}),
              desk.db.lines("SELECT ID FROM QVTINSURANCETYPE WHERE IACTIVE='Y' ORDER BY ID"));
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTCONTINS WHERE FKCONTRACTOR=:ID", {{"ID", made}}), 4);
}

TEST_F(ContractorPanel, ATemporaryHoldUntilTodayHasEndedAndTheNextToggleLiftsIt) {
    list().select("ID", demo::contractor::anchor).popup("Toggle Temporary HOLD");
    desk.expectWindow("Contractor Temporary Hold").screenshot("temporary-hold");
    desk.click("Save");
    desk.expectDialog("Reason Required").says("Please provide a reason for your actions.").answer();
    desk.fill("Note:", "on leave").click("Save");
    EXPECT_EQ(
        desk.db.value("SELECT TONHOLD FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::anchor}}).date(),
        QDate::currentDate());
    EXPECT_FALSE(hasBar(demo::contractor::anchor, 6, Qt::green));
    EXPECT_TRUE(hasBar(demo::contractor::holloway, 6, Qt::green)) << "held for a fortnight";

    list().select("ID", demo::contractor::anchor).popup("Toggle Temporary HOLD");
    desk.expectWindow("Remove Temporary Hold").screenshot("temporary-hold-removal");
    desk.fill("Note:", "back").click("Save");
    EXPECT_TRUE(
        desk.db.value("SELECT TONHOLD FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::anchor}}).isNull());
    EXPECT_THAT(
        note(demo::contractor::anchor).toStdString(),
        testing::EndsWith(QString("%1: Placed on Temporary Hold by ADM until %1; on leave\r\n%1: Temporary Hold "
                                  "removed by ADM until %1; back")
                              .arg(Today)
                              .toStdString()));
}

TEST_F(ContractorPanel, AHoldOnAContractEndingTodayStillCounts) {
    desk.db.execute("UPDATE QVTCONTRACT SET DATETO=CURRENT_DATE WHERE ID=:ID", {{"ID", demo::contract::plumbing}});
    desk.menu("Contractors > Contractor Details");
    EXPECT_TRUE(hasBar(demo::contractor::inkerman, 7, marks::Purple));
    desk.db.execute("UPDATE QVTCONTRACT SET DATETO=CURRENT_DATE - 1 WHERE ID=:ID", {{"ID", demo::contract::plumbing}});
    desk.menu("Contractors > Contractor Details");
    EXPECT_FALSE(hasBar(demo::contractor::inkerman, 7, marks::Purple));
}
