#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct ContractWindow : testing::Test {
    test::Desk desk{test::Sandbox::Data::Demo};

    void open() { desk.menu("File > System Administration > Contract Administration"); }
    test::GridView contracts() { return desk.grid("IB_Query1"); }
    test::GridView relations() { return desk.grid("IB_Query2"); }
    test::GridView rates() { return desk.grid("IB_Query3"); }
    db::Value count(const QString& sql) { return desk.db.value(sql); }
};

} // namespace

// A contractor has one rate for each item in each zone: the load adds only what he lacks, and says so when that is
// nothing.
TEST_F(ContractWindow, BulkLoadsTheItemsOfATypeThatTheContractorLacksInEachActiveZone) {
    desk.db.execute(R"(EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
        WHILE (I < 40) DO BEGIN
            INSERT INTO QVTSCHEDITEMS (CODE, DESCRIPTION, ITYPE, RTYPE) VALUES ('X' || :I, 'Extra ' || :I, 'X', 'N');
            I = I + 1; END
        I = 0;
        WHILE (I < 9) DO BEGIN
            INSERT INTO QVTZONE (CODE, DESCRIPTION, ZACTIVE) VALUES ('Z' || :I, 'Zone ' || :I, 'Y'); I = I + 1; END
    END)");
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::carpentry);
    relations().select("FKCONTRACTOR", demo::contractor::dovetail);
    EXPECT_EQ(relations().text("ZONES"), "3") << "the new zones have none of his rates yet";
    const auto wizard = [&](const QString& type, const QString& zone) {
        rates().popup("Bulk-load schedule items");
        desk.expectWindow("Insert Rate Items Wizard").choose("Item Type:", type);
        if (zone.isEmpty())
            desk.setChecked("All Zones Available", true);
        else
            desk.choose("Zone:", zone);
        desk.click("OK");
    };
    const auto ofType = [&](const QString& type) {
        return count("SELECT COUNT(*) FROM QVTRATES WHERE FKCONTREL=3030 AND ITYPE='" + type + "'").integer();
    };
    wizard("X", {});
    desk.screenshot("rate-wizard");
    desk.expectDialog("Schedule Items Creation")
        .says("You are about to insert: 40 scheduled rate items")
        .says("to all available zones for this contractor.")
        .answer("OK");
    EXPECT_EQ(ofType("X"), 480);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT FKZONE) FROM QVTRATES WHERE FKCONTREL=3030 AND ITYPE='X'"), 12);
    EXPECT_EQ(relations().text("RATES"), QString::number(480 + 15));
    EXPECT_EQ(relations().text("ZONES"), "12");

    // A second run, and the labour items that he holds in the north already.
    wizard("X", {});
    desk.screenshot("rates-held");
    desk.expectDialog("Schedule Items Creation")
        .says("Dovetail Carpentry already has a rate for every item of type X")
        .says("in every available zone.")
        .answer();
    wizard("L", "NORTH Kelbo North");
    desk.expectDialog("Schedule Items Creation").says("in zone NORTH Kelbo North.").answer();
    EXPECT_EQ(ofType("X"), 480);
    EXPECT_EQ(ofType("L"), 3 * 3);

    // What he lacks somewhere is added there, and only there.
    const qint64 spare = count("SELECT ID FROM QVTZONE WHERE CODE='Z0'").integer();
    rates().select("FKZONE", spare).popup("Delete this Zone");
    rates().select("FKITEM", 110);
    ASSERT_EQ(rates().dataSet()["FKZONE"], 100) << "the oldest of his LN rates comes first";
    rates().popup("Delete (selected) Rate(s)");
    desk.expectDialog("Delete Rate").answer("DELETE");
    wizard("X", {});
    desk.expectDialog("Schedule Items Creation").says("You are about to insert: 40 scheduled rate items").answer("OK");
    wizard("L", "NORTH Kelbo North");
    desk.expectDialog("Schedule Items Creation").says("You are about to insert: 1 scheduled rate items").answer("OK");
    EXPECT_EQ(ofType("X"), 480);
    EXPECT_EQ(ofType("L"), 9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT FKZONE, FKITEM FROM QVTRATES WHERE FKCONTREL=3030 "
                    "GROUP BY 1, 2 HAVING COUNT(*) > 1)"),
              0);
    desk.screenshot("contract-administration");
}

// A contractor has one rate for each item in each zone of his contract, or an invoice could not tell which to take: a
// second is refused as it is typed, as a rate is moved, when a colleague saved it meanwhile, and from any SQL client.
TEST_F(ContractWindow, ASecondRateForTheSameItemAndZoneIsRefused) {
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::carpentry);
    relations().select("FKCONTRACTOR", demo::contractor::dovetail);
    const auto held = [&](int item, int zone) {
        return desk.db.lines("SELECT CAST(RATE AS NUMERIC(9,2)) FROM QVTRATES WHERE FKCONTREL=3030 AND FKITEM=:ITEM "
                             "AND FKZONE=:ZONE",
                             {{"ITEM", item}, {"ZONE", zone}});
    };

    rates().popup("New Rate");
    desk.type("la\tn\t140").press("Ctrl+S");
    desk.screenshot("second-rate");
    desk.expectDialog("Second Rate")
        .says("Dovetail Carpentry already has a rate for LA Labour, after hours")
        .says("in zone NORTH on this contract: 135.00.")
        .answer();
    EXPECT_TRUE(rates().dataSet().isEditing()) << "the edit stays, for another item or zone";
    desk.press("Esc").expectDialog("Incomplete Rate").answer("Delete");
    EXPECT_EQ(held(120, 100), QStringList{"135.00"});

    rates().select("FKITEM", 110).popup("Edit");
    rates().fill("ZONE", "WEST Western Districts");
    rates().popup("Save");
    desk.expectDialog("Second Rate").says("in zone WEST on this contract: 90.00.").answer();
    desk.press("Esc");
    EXPECT_EQ(held(110, 100), QStringList{"90.00"});
    EXPECT_EQ(held(110, 120), QStringList{"90.00"});

    rates().select("FKZONE", 120).popup("Delete this Zone");
    rates().popup("New Rate");
    desk.type("mf\tw\t70");
    test::SideConnection colleague = desk.databaseAs("ADM", "DBADMIN");
    const QString sameRate = "INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKITEM, ITYPE, RTYPE, RATE) "
                             "VALUES (3030, 120, 100, 'L', 'N', 75)";
    colleague.execute(sameRate);
    desk.press("Ctrl+S").expectDialog("Second Rate").says("in zone WEST on this contract: 75.00.").answer();
    rates().fill("DESCRIPTION", "LN Labour, normal hours");
    desk.press("Ctrl+S").expectNoDialog();
    EXPECT_EQ(held(100, 120), QStringList{"75.00"});
    EXPECT_EQ(held(110, 120), QStringList{"70.00"});

    try {
        colleague.execute(sameRate);
        ADD_FAILURE() << "the server took a second rate";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.constraint(), "UNQ_QVTRATES");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT FKCONTREL, FKZONE, FKITEM FROM QVTRATES GROUP BY 1, 2, 3 "
                    "HAVING COUNT(*) > 1)"),
              0);
}

TEST_F(ContractWindow, ACopyRaisesEveryRateByTheEscalationToTheCentAndKeepsTheHoldsAndTerms) {
    desk.db.execute("UPDATE QVTRATES SET RATE = DECODE(FKITEM, 100, 100.00, 110, 33.50, RATE) WHERE FKCONTREL=3080");
    desk.db.execute("UPDATE QVTCONTRACT SET TERMS = 28, INVTERMS = 30 WHERE ID=:ID",
                    {{"ID", demo::contract::plumbing}});
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::plumbing).popup("Copy Contract (revision)");
    desk.expectWindow("Copy Contract").screenshot("copy-contract");
    EXPECT_EQ(desk.valueOf("Start Date:"),
              desk.db.value("SELECT DATETO FROM QVTCONTRACT WHERE ID=:ID", {{"ID", demo::contract::plumbing}})
                  .date()
                  .toString("dd.MM.yyyy"));
    EXPECT_EQ(desk.valueOf("Escalation:"), "3");
    desk.fill("New Contract Code:", "PL-02").fill("New Contract Name:", "Plumbing Panel 2").click("OK");
    contracts().popup("Save");
    const qint64 copy = count("SELECT ID FROM QVTCONTRACT WHERE CODE='PL-02'").integer();
    const QString ofCopy = QString(" FROM QVTRATES R JOIN QVTCONTRELATIONS L ON L.ID = R.FKCONTREL "
                                   "WHERE L.FKCONTRACT=%1 AND L.FKCONTRACTOR=%2 AND R.FKZONE=100 ")
                               .arg(copy)
                               .arg(demo::contractor::inkerman);
    EXPECT_EQ(desk.db.lines("SELECT R.FKITEM, CAST(R.RATE AS NUMERIC(18,2))" + ofCopy +
                            "AND R.FKITEM IN (100, 110) ORDER BY 1"),
              (QStringList{"100|103.00", "110|34.51"}));
    EXPECT_EQ(count("SELECT ONHOLD FROM QVTCONTRELATIONS WHERE FKCONTRACT=" + QString::number(copy) +
                    " AND FKCONTRACTOR=" + QString::number(demo::contractor::inkerman)),
              "Y");
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM QVTRATES R JOIN QVTCONTRELATIONS L ON L.ID = R.FKCONTREL WHERE L.FKCONTRACT=" +
              QString::number(copy)),
        count("SELECT COUNT(*) FROM QVTRATES R JOIN QVTCONTRELATIONS L ON L.ID = R.FKCONTREL WHERE L.FKCONTRACT=" +
              QString::number(demo::contract::plumbing)));
    EXPECT_EQ(desk.db.lines("SELECT TERMS, INVTERMS FROM QVTCONTRACT WHERE CODE='PL-02'"), QStringList{"28|30"})
        << "the invoice terms are the contract's, not the 14 days of an empty one";
}

TEST_F(ContractWindow, ACopyWhoseContractorsFailLeavesNoContractEvenAfterClose) {
    desk.db.execute(R"(CREATE EXCEPTION QVTNOCOPY 'no copies today')");
    desk.db.execute(R"(CREATE TRIGGER QVTNOCOPY FOR QVTCONTRELATIONS BEFORE INSERT AS
        BEGIN IF (NEW.FKCONTRACT > 5000) THEN EXCEPTION QVTNOCOPY; END)");
    desk.db.execute("GRANT USAGE ON EXCEPTION QVTNOCOPY TO TRIGGER QVTNOCOPY");
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::plumbing).popup("Copy Contract (revision)");
    desk.expectWindow("Copy Contract").fill("New Contract Code:", "PL-02").fill("New Contract Name:", "Broken");
    desk.expectException("no copies today").click("OK").expectDialog().answer();
    desk.press("Esc");
    contracts().popup("Close");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QVTCONTRACT WHERE CODE='PL-02'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QVTCONTRACT"), 6);
}

TEST_F(ContractWindow, HoldsOnAllContractsOrOneAndTheirNotes) {
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::plumbing);
    relations().select("FKCONTRACTOR", demo::contractor::grindle).popup("Toggle Contractor Onhold (this Contract)");
    desk.expectDialog("Place Contractor OnHold").enter("slow").answer("OK");
    // A hold on one contract ends the hold for all work.
    EXPECT_EQ(
        desk.db.lines("SELECT C.FLAG1, L.ONHOLD FROM QVTCONTRACTOR C JOIN QVTCONTRELATIONS L ON L.FKCONTRACTOR=C.ID "
                      "WHERE C.ID=:ID",
                      {{"ID", demo::contractor::grindle}}),
        QStringList{"N|Y"});
    EXPECT_THAT(count("SELECT NOTE FROM QVTCONTRACTOR WHERE ID=" + QString::number(demo::contractor::grindle))
                    .text()
                    .toStdString(),
                testing::EndsWith(": Placed OnHold (contract: Plumbing Panel) by ADM; slow"));

    relations().select("FKCONTRACTOR", demo::contractor::anchor).popup("Toggle Contractor Onhold (all Contracts)");
    desk.expectDialog("Place Contractor OnHold").enter("audit").answer("OK");
    EXPECT_EQ(
        desk.db.lines("SELECT C.FLAG1, L.ONHOLD FROM QVTCONTRACTOR C JOIN QVTCONTRELATIONS L ON L.FKCONTRACTOR=C.ID "
                      "WHERE C.ID=:ID",
                      {{"ID", demo::contractor::anchor}}),
        QStringList{"Y|Y"});
    EXPECT_EQ(relations().look("NAME").bars.size(), 2u);

    rates().select("FKZONE", 110).popup("Toggle ONHOLD this Zone");
    EXPECT_EQ(desk.db.lines("SELECT DISTINCT ONHOLD FROM QVTRATES WHERE FKCONTREL=3000 AND FKZONE=110"),
              QStringList{"Y"});
}

TEST_F(ContractWindow, ThePickerAddsContractorsAndClosesWithTheWindow) {
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::carpentry);
    relations().popup("Add Contractor");
    desk.expectWindow("Select Contractor to Add").screenshot("add-contractor");
    desk.grid("IB_Query1").select("ID", demo::contractor::evenpane).popup("Add Contractor to Contract");
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM QVTCONTRELATIONS WHERE FKCONTRACT=" + QString::number(demo::contract::carpentry) +
              " AND FKCONTRACTOR=" + QString::number(demo::contractor::evenpane)),
        1);
    EXPECT_EQ(desk.grid("IB_Query1").find("ID", demo::contractor::evenpane), -1);
    EXPECT_GE(desk.grid("IB_Query1").find("ID", demo::contractor::marlow), 0) << "deleted contractors are offered too";

    desk.run([] { Main->closeModule(Module::ContractListing); }).settle();
    EXPECT_FALSE(desk.sees("Select Contractor to Add"));
    open();
    contracts().select("ID", demo::contract::carpentry);
    EXPECT_GE(relations().find("FKCONTRACTOR", demo::contractor::evenpane), 0);
}

TEST_F(ContractWindow, ContractsAndRatesChangeOnlyAfterEditAndSubContractItemsKeepTheirType) {
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::carpentry);
    EXPECT_FALSE(desk.fieldState("Name:").enabled);
    contracts().popup("Edit");
    desk.fill("Name:", "Carpentry Panel 2026");
    contracts().popup("Save");
    EXPECT_EQ(count("SELECT NAME FROM QVTCONTRACT WHERE ID=" + QString::number(demo::contract::carpentry)),
              "Carpentry Panel 2026");
    EXPECT_FALSE(desk.fieldState("Name:").enabled);

    rates().select("FKITEM", 130).popup("Toggle Normal/AH Rate");
    desk.expectDialog("Item is Sub-Contract").answer();
    rates().select("FKITEM", 100).popup("Toggle Normal/AH Rate");
    rates().popup("Edit");
    rates().fill("RATE", "85.5");
    rates().popup("Save");
    rates().select("FKZONE", 120).popup("Delete this Zone");
    rates().select("FKITEM", 110).popup("Edit");
    rates().fill("ZONE", "ISLAND").press("Esc");
    EXPECT_FALSE(rates().dataSet().isEditing()) << "the inactive zone is not offered";
    rates().popup("Edit");
    rates().fill("ZONE", "WEST Western Districts");
    rates().popup("Save");
    EXPECT_EQ(rates().dataSet()["ZONE"], "WEST");
    EXPECT_EQ(desk.db.value("SELECT FKZONE FROM QVTRATES WHERE ID=:ID", {{"ID", rates().dataSet().id()}}), 120);
    EXPECT_EQ(
        desk.db.lines("SELECT RTYPE, CAST(RATE AS NUMERIC(9,2)) FROM QVTRATES WHERE FKCONTREL=3030 AND FKITEM=100 "
                      "AND FKZONE=(SELECT MIN(FKZONE) FROM QVTRATES WHERE FKCONTREL=3030 AND FKITEM=100)"),
        QStringList{"A|85.50"});
}

TEST_F(ContractWindow, DeletesTakeExactlyWhatIsMarkedOrTheZoneOrTheNewContract) {
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::carpentry);
    const auto rateIds = [&] { return desk.db.lines("SELECT ID FROM QVTRATES WHERE FKCONTREL=3030 ORDER BY ID"); };
    const QStringList before = rateIds();
    QStringList marked;
    for (const int row : {0, 2, 4}) {
        rates().selectRow(row, Qt::ControlModifier);
        marked << rates().dataSet().row()["ID"].text();
    }
    rates().selectRow(7).popup("Delete (selected) Rate(s)");
    desk.expectDialog("Delete Rate").says("This action cannot be reversed.").answer("DELETE");
    QStringList left = before;
    for (const QString& id : marked)
        left.removeOne(id);
    EXPECT_EQ(rateIds(), left);

    rates().select("FKZONE", 120).popup("Delete this Zone").expectNoDialog();
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTRATES WHERE FKCONTREL=3030 AND FKZONE=120"), 0);

    contracts().popup("New Contract");
    const db::Row made = contracts().dataSet().row();
    EXPECT_EQ(made["DATEFROM"].date(), QDate::currentDate());
    EXPECT_EQ(made["DATETO"].date(), QDate::currentDate());
    contracts().popup("Delete Contract");
    desk.expectDialog("Delete Contract").says("Click DELETE to remove this contract.").answer("DELETE");
    contracts().popup("Save");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTCONTRACT WHERE ID=:ID", {{"ID", made["ID"]}}), 0);
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTCONTRACT"), 6);
}

TEST_F(ContractWindow, ARateIsEnteredByKeysAndShowsWhatWasChosen) {
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", demo::contract::carpentry);
    relations().select("FKCONTRACTOR", demo::contractor::dovetail);
    const auto stored = [&](qint64 rate) {
        return desk.db.lines("SELECT FKITEM, FKZONE, RATE, MARKUP FROM QVTRATES WHERE ID=:ID", {{"ID", rate}});
    };

    // Room for the rates below, as he has one for each item in each zone.
    rates().select("FKZONE", 110).popup("Delete this Zone");
    rates().select("FKZONE", 120).popup("Delete this Zone");

    // Typing picks the entry, blanks and all; Tab takes it and shows it.
    rates().popup("New Rate");
    const qint64 made = rates().dataSet().id();
    desk.type("mf minimum fee");
    desk.screenshot("rate-choosing");
    desk.press("Tab");
    EXPECT_EQ(rates().text("CODE") + '|' + rates().text("DESCRIPTION"), "MF|Minimum fee");
    // Alt+Down drops the list, wide enough to read; typing moves in it, and Tab takes it and goes on.
    desk.press("Alt+Down");
    const QWidget* list = QApplication::activePopupWidget();
    ASSERT_TRUE(list);
    EXPECT_GT(list->width(), list->fontMetrics().horizontalAdvance("WEST Western Districts"));
    const auto* cell = rates().widget().viewport()->findChild<QComboBox*>();
    ASSERT_TRUE(cell);
    // Under its cell, and moved left only as far as a screen 1280 wide needs.
    const QPoint below = cell->mapToGlobal(cell->rect().bottomLeft());
    EXPECT_EQ(list->y(), below.y());
    EXPECT_EQ(list->x(), std::min(below.x(), list->screen()->geometry().right() + 1 - list->width()));
    desk.screenshot("rate-zone-list");
    desk.type("so").press("Tab");
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(rates().text("ZONE"), "SOUTH");
    EXPECT_EQ(rates().widget().focusedColumn(), "RATE");
    desk.type("61.5\t10").press("Ctrl+S");
    EXPECT_EQ(stored(made), QStringList{"100|110|61.5|10"});
    desk.screenshot("rate-chosen");

    // A new rate left without item or zone is finished or deleted, never kept.
    rates().popup("New Rate");
    const qint64 blank = rates().dataSet().id();
    desk.press("Esc").expectDialog("Incomplete Rate").says("no item and no zone").answer("Delete");
    rates().popup("New Rate");
    const qint64 half = rates().dataSet().id();
    desk.type("ln\t").press("Ctrl+S").expectDialog("Incomplete Rate").says("has no zone.").answer("Finish");
    EXPECT_TRUE(rates().dataSet().isEditing());
    EXPECT_EQ(rates().widget().focusedColumn(), "ZONE");
    // F2 opens the cell with its list, and Ctrl+S takes the entry and saves.
    desk.press("F2");
    EXPECT_TRUE(QApplication::activePopupWidget());
    desk.type("w").press("Ctrl+S");
    EXPECT_TRUE(stored(blank).isEmpty());
    EXPECT_EQ(stored(half), QStringList{"110|120||"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM QVTRATES WHERE FKITEM IS NULL OR FKZONE IS NULL"), 0);

    // Nor does closing the window keep one.
    rates().popup("New Rate");
    desk.press("Ctrl+F4").expectDialog("Incomplete Rate").answer("Finish");
    EXPECT_TRUE(rates().dataSet().isEditing()) << "the window stays";
    desk.press("Ctrl+F4").expectDialog("Incomplete Rate").answer("Delete");
    EXPECT_FALSE(desk.hasGrid("IB_Query3"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QVTRATES WHERE FKITEM IS NULL OR FKZONE IS NULL"), 0);

    // The contract's boxes say how they are edited, and F2 in them starts it.
    open();
    contracts().popup("New Contract");
    desk.focusOn("Code:").screenshot("new-contract");
    EXPECT_TRUE(desk.sees("F2 edits the contract"));
    EXPECT_EQ(static_cast<QLineEdit&>(desk.field("Code:")).placeholderText(), "F2");
    desk.type("x").press("F2").type("GL-02").press("Ctrl+S");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QVTCONTRACT WHERE CODE='GL-02'"), 1);
}

// Close All Transactions closes the lists of every module window: the one in front reads its own again at once, and
// each of the others as it comes in front.
TEST_F(ContractWindow, ListsClosedByCloseAllTransactionsShowAgainInFront) {
    const auto closeAll = [&] { desk.menu("File > System Administration > Close All Transactions").expectNoDialog(); };
    desk.login("ADM", "DBADMIN").menu("File > System Administration > Application Lookup Tables");
    const int zones = desk.grid("IB_QZone").rowCount();
    ASSERT_GT(zones, 0);
    desk.menu("Customers > Client Portfolios");
    open();
    contracts().select("ID", 4020);
    const int shown[] = {contracts().rowCount(), relations().rowCount(), rates().rowCount()};
    ASSERT_GT(shown[2], 0);
    const auto showsContracts = [&] {
        EXPECT_EQ(contracts().rowCount(), shown[0]);
        contracts().select("ID", 4020);
        EXPECT_EQ(relations().rowCount(), shown[1]);
        EXPECT_EQ(rates().rowCount(), shown[2]);
    };

    closeAll();
    EXPECT_TRUE(Main->isActive(Module::ContractListing));
    showsContracts();
    desk.tab("Application Administration");
    EXPECT_EQ(desk.grid("IB_QZone").rowCount(), zones);

    closeAll();
    EXPECT_EQ(desk.grid("IB_QZone").rowCount(), zones);
    open();
    showsContracts();
    desk.menu("Customers > Client Portfolios");
    EXPECT_GT(desk.grid("IB_QClientType").rowCount(), 0);
}

// Whatever commits the window's transaction asks first about a new rate that lacks its item or zone: Close All
// Transactions, the view commands that run it, and Save Edits over the board. The timer's save, which nobody asked
// for, leaves the rate uncommitted as it was.
TEST_F(ContractWindow, NoCommitOfTheWindowKeepsAnUnfinishedRate) {
    desk.login("ADM", "DBADMIN");
    open();
    contracts().select("ID", 4020);
    relations().select("FKCONTRACTOR", 3030);
    const auto unfinished = [&] {
        return count("SELECT COUNT(*) FROM QVTRATES WHERE FKITEM IS NULL OR FKZONE IS NULL").integer();
    };
    rates().select("FKZONE", 120).popup("Delete this Zone");
    rates().popup("New Rate");
    const qint64 rate = rates().dataSet().id();
    desk.type("ln\t");
    desk.run([] { Main->TransactionTimerTimer(); }).expectNoDialog();
    EXPECT_TRUE(rates().dataSet().isEditing());

    desk.menu("File > System Administration > Close All Transactions")
        .expectDialog("Incomplete Rate")
        .says("has no zone.")
        .answer("Finish");
    EXPECT_EQ(unfinished(), 0);
    EXPECT_EQ(rates().widget().focusedColumn(), "ZONE");
    desk.menu("Contractors > Contractor Details").expectDialog("Incomplete Rate").answer("Finish");
    EXPECT_TRUE(Main->isActive(Module::ContractListing)) << "the user stays at the rate";
    desk.press("F5").expectDialog("Incomplete Rate").answer("Finish");
    // From another window in front, the question leads back to the rate.
    desk.menu("Customers > Client Portfolios");
    desk.menu("File > System Administration > Close All Transactions").expectDialog("Incomplete Rate").answer("Finish");
    EXPECT_TRUE(Main->isActive(Module::ContractListing));
    EXPECT_EQ(unfinished(), 0);
    desk.press("F2").type("w").press("Tab");
    desk.menu("File > System Administration > Close All Transactions").expectNoDialog();
    EXPECT_EQ(desk.db.lines("SELECT FKITEM, FKZONE FROM QVTRATES WHERE ID=:ID", {{"ID", rate}}),
              QStringList{"110|120"});

    desk.press("Ctrl+F4");
    open();
    contracts().select("ID", 4020);
    relations().select("FKCONTRACTOR", 3030);
    rates().popup("New Rate");
    desk.menu("Jobs > Job Status").expectDialog("Incomplete Rate").says("no item and no zone").answer("Delete");
    EXPECT_TRUE(Main->isShowing(Panel::Board));
    EXPECT_EQ(unfinished(), 0);

    // Nor does closing the program, which stays open when the user goes back to the rate.
    open();
    rates().popup("New Rate");
    desk.closeWindow().expectDialog("Incomplete Rate").answer("Finish");
    EXPECT_FALSE(dmLocalStore->hasEnded()) << "the program stays";
    EXPECT_TRUE(Main->isActive(Module::ContractListing));
    EXPECT_EQ(unfinished(), 0);
}

TEST_F(ContractWindow, ANewContractTakesF2AndItsCodeAtOnceWhereverTheFocusWas) {
    desk.login("ADM", "DBADMIN");
    open();
    rates().focus();
    // A right click opens the list's menu and leaves the focus where it was.
    QTableView& list = contracts().widget();
    desk.click(list.viewport(), list.viewport()->rect().center(), Qt::RightButton).press("Down").press("Return");
    const qint64 made = contracts().dataSet().id();
    desk.press("F2").type("PL-9\tPlumbing Panel 9").press("Ctrl+S");
    EXPECT_EQ(desk.db.lines("SELECT CODE, NAME FROM QVTCONTRACT WHERE ID=:ID", {{"ID", made}}),
              QStringList{"PL-9|Plumbing Panel 9"});
}
