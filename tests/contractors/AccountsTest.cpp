#include "QVT/core/board/JobMarks.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

#include <gtest/gtest.h>

using forms::Edge;
using Bars = std::vector<forms::CellLook::Bar>;

TEST(AccountsContractors, HoldsDeletesAndInsertsThroughTheirOwnListAndShowTheInvoices) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.db.execute("UPDATE QVTCONTRACTOR SET CRCODE=NULL WHERE ID=:ID", {{"ID", demo::contractor::oriel}});
    const qint64 docket = desk.db.insert("QVTINVOICE", {{"FKJOB", demo::firstDocket},
                                                        {"INVNUMBER", "A-7"},
                                                        {"INVAMOUNT", 100},
                                                        {"SUBINVAMOUNT", 100},
                                                        {"USERCHECK", "AC2"}});
    desk.db.insert("QVTJOBITEMS", {{"FKINVOICE", docket}, {"FKJOB", demo::firstDocket}, {"QTY", 2}, {"RATE", 50}});
    desk.login("AC1", "ACCOUNTS").menu("Contractors > Contractor Details");
    auto list = desk.grid("IB_QContractors");
    EXPECT_EQ(list.look("ID", list.find("ID", demo::contractor::oriel)).bars,
              (Bars{{Edge::Left, 0, Qt::red}, {Edge::Left, 1, Qt::red}}));

    list.select("ID", demo::contractor::brightwire);
    auto invoices = desk.grid("IB_QJobInvoices");
    const int row = invoices.find("ID", docket);
    ASSERT_GE(row, 0);
    EXPECT_EQ(invoices.text("SJOBNO", row), "411080-411090");
    EXPECT_EQ(invoices.look("SUBINVAMOUNT", row).text, marks::Green) << "equal to the items to the cent";
    EXPECT_EQ(invoices.look("INVNUMBER", row).bars, (Bars{{Edge::Right, 2, QColor(255, 128, 64)}}));
    desk.screenshot("accounts-contractors");

    // An edit of the same contractor in the frame is saved first, not met as a conflict.
    desk.fill("Trading As", "Brightwire Pty");
    list.popup("Toggle ONHOLD");
    desk.expectDialog("Place Contractor OnHold").enter("no insurance").answer("OK");
    EXPECT_EQ(
        desk.db.value("SELECT TRADINGNAME FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::brightwire}}),
        "Brightwire Pty");
    list.popup("Delete Contractor");
    desk.expectDialog("Delete Contractor").says("Reason:").enter("gone").answer("OK");
    EXPECT_EQ(
        desk.db.value("SELECT FLAG1 || FLAG3 FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::brightwire}}),
        "YY");
    EXPECT_THAT(desk.db.value("SELECT NOTE FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::brightwire}})
                    .text()
                    .toStdString(),
                testing::EndsWith(": Placed OnHold by AC1; no insurance\r\n" +
                                  QDate::currentDate().toString("dd.MM.yyyy").toStdString() +
                                  ": Deleted by AC1; gone"));
    EXPECT_EQ(list.find("ID", demo::contractor::brightwire), -1) << "deleted";

    list.popup("View Deleted Contractors");
    list.select("ID", demo::contractor::brightwire).popup("UnDelete Contractor");
    desk.expectDialog("UnDelete Contractor").says("Comment:").enter("back").answer("OK");
    list.popup("View ONHOLD Contractors");
    EXPECT_EQ(list.texts("ID"), demo::texts({demo::contractor::brightwire, demo::contractor::grindle}))
        << "on hold and not deleted";

    list.popup("Insert Contractor").expectNoDialog();
    const qint64 made = desk.db.value("SELECT MAX(ID) FROM QVTCONTRACTOR").integer();
    EXPECT_EQ(desk.db.value("SELECT FLAG1 FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", made}}), "Y");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTCONTINS WHERE FKCONTRACTOR=:ID", {{"ID", made}}), 4);
}
