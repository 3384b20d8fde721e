#include "QVT/jobs/details/DetailWindows.h"

#include "QVT/core/Settings.h"
#include "lib/forms/Menu.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using forms::Edge;

namespace {

struct FullFrame : testing::Test {
    test::Desk desk{test::Sandbox::Data::Demo};

    FullFrame() {
        desk.db.execute("UPDATE QVTJOB SET BSEMCLOSED=NULL WHERE ID=:ID", {{"ID", demo::completed[1]}});
        desk.login("ADM", "DBADMIN").menu("Contractors > Contractor Details");
        desk.grid("IB_QContractorListing").select("ID", demo::contractor::brightwire);
    }
    db::Value closed() {
        return desk.db.value("SELECT BSEMCLOSED FROM QVTJOB WHERE ID=:ID", {{"ID", demo::completed[1]}});
    }
};

} // namespace

TEST_F(FullFrame, ATabsAccessKeyLeadsToItsFirstBoxForEveryContractor) {
    auto contractors = desk.grid("IB_QContractorListing");
    QStringList reached;
    for (const qint64 contractor : {demo::contractor::brightwire, demo::contractor::anchor}) {
        contractors.select("ID", contractor);
        desk.press("Alt+A");
        reached << desk.focused();
        desk.tab("Contact").focusOn("Name").press("Alt+A");
        reached << desk.focused();
        desk.tab("Contact");
    }
    EXPECT_EQ(reached.count(reached.front()), 4) << reached.join(", ").toStdString();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << reached.front().toStdString();
}

TEST_F(FullFrame, ANewContractorsAddressesTakeTypingAndLookIt) {
    desk.grid("IB_QContractorListing").popup("Insert Contractor");
    desk.expectDialog("Create Contractor").answer("Ok");
    const qint64 made = desk.grid("IB_QContractorListing").dataSet().id();
    desk.tab("Addresses");
    const auto base = [&](const QString& box) { return desk.field(box).palette().color(QPalette::Base); };
    EXPECT_EQ(base("IB_QTPAddress.STREET1"), base("Email:"));
    desk.fill("IB_QTPAddress.STREET1", "PO Box 12").fill("IB_QTSAddress.SUBURB", "Kelbo").click("Save Edits");
    EXPECT_EQ(desk.db.lines("SELECT FKATYPE, COALESCE(STREET1, ''), COALESCE(SUBURB, '') FROM QVTCONTADDRESS WHERE "
                            "FKCONTRACTOR=:ID ORDER BY FKATYPE",
                            {{"ID", made}}),
              (QStringList{"10||Kelbo", "20|PO Box 12|"}));
}

TEST_F(FullFrame, ToggleDodeStatusClosesAndReopensAJobButNotWhileSaving) {
    desk.tab("Current Work").grid("IB_QCompleteJobs").select("ID", demo::completed[1]).popup("Toggle DODE Status");
    desk.expectDialog("Confirm Job DODE Toggle").says("Toggle Job Closed status?").answer("OK");
    EXPECT_EQ(closed(), "Y");
    EXPECT_EQ(desk.grid("IB_QCompleteJobs").select("ID", demo::completed[1]).look("DESCRIPTION").bars.back(),
              (forms::CellLook::Bar{Edge::Right, 6, QColor(128, 128, 0)}));
    desk.grid("IB_QCompleteJobs").popup("Toggle DODE Status");
    desk.expectDialog("Confirm Job DODE Toggle").answer("Cancel");
    EXPECT_EQ(closed(), "Y");
    desk.grid("IB_QCompleteJobs").select("ID", demo::completed[1]).popup("Toggle DODE Status");
    desk.expectDialog("Confirm Job DODE Toggle").answer("OK");
    EXPECT_EQ(closed(), "N");

    Main->SavingEdits = true;
    desk.grid("IB_QCompleteJobs").popup("Toggle DODE Status");
    desk.expectDialog("Auto Saving").says("Auto-saving, please try again").answer();
    Main->SavingEdits = false;
    EXPECT_EQ(closed(), "N");
}

TEST_F(FullFrame, CommentCommandsActOnlyOnTheirPageAndANewSessionGetsNoPasswordOnItsCommandLine) {
    desk.tab("Contact").grid("IB_QContactContractor").select("ID", 3010).popup("Toggle Primary Contact");
    desk.press("Ctrl+S");
    EXPECT_EQ(desk.db.value("SELECT ISPRIMARY FROM QVTCONTACTCONT WHERE ID=3010"), "N");

    desk.tab("Comments").grid("IB_QContComments").popup("New Session Callout");
    ASSERT_EQ(desk.profile.launches.size(), 1);
    const platform::Launch& started = desk.profile.launches.front();
    EXPECT_TRUE(started.arguments.contains("/n"));
    const QString password = dmLocalStore->IB_Connection1.login.password;
    ASSERT_FALSE(password.isEmpty());
    EXPECT_FALSE(started.arguments.join(' ').contains(password));
    EXPECT_EQ(started.input, password.toUtf8());

    const qint64 fax = desk.db.insert("QVTJOBCOMMENTS", {{"FKJOB", demo::attended[1]},
                                                         {"FKCONTRACTOR", demo::contractor::brightwire},
                                                         {"FKTYPE", 2},
                                                         {"DIRECTTO", 1},
                                                         {"FAX", "02 7010 3010"},
                                                         {"COMMENT", "Call"}});
    desk.configure([](Settings& s) { s.UseFax = true; });
    desk.grid("IB_QContractorListing")
        .select("ID", demo::contractor::anchor)
        .select("ID", demo::contractor::brightwire);
    desk.tab("Comments").grid("IB_QContComments").select("ID", fax).popup("Print Fax Now");
    desk.expectWindow("Report Preview : Facsimile Transmission").press("Esc");
    EXPECT_TRUE(settings.UseFax);
    desk.grid("IB_QContComments").select("FKTYPE", 1).popup("Fax Comment Now");
    desk.expectDialog("No a Fax").answer();
    desk.grid("IB_QContComments").focus();
    desk.press("F2").expectDialog().says("Select Job first").answer();
    desk.tab("Current Work").grid("IB_QIncompleteJobs").select("ID", demo::attended[1]).press("F2");
    desk.expectWindow("Job Details").press("Esc");
    EXPECT_TRUE(forms::hasFocus(&desk.grid("IB_QIncompleteJobs").widget()));
    desk.tab("Site Bans");
    desk.press("F9").expectNoDialog();
    desk.screenshot("contractor-frame-bans");
}

TEST_F(FullFrame, AContractorsAddressTakesNoPastedHeaderAndIsSavedOnlyWhenItIsOne) {
    desk.tab("Addresses").focusOn("Email:").paste("a@b.c\r\nBcc: x@y.z");
    EXPECT_EQ(desk.valueOf("Email:"), "");
    desk.fill("Email:", "a@b.c Bcc: x@y.z").press("Ctrl+S");
    desk.expectDialog("Invalid Data").says("Email:").says("is not a valid e-mail address.").answer();
    EXPECT_TRUE(desk.isFocused("Email:"));
    desk.fill("Email:", "office@brightwire.example.net").press("Ctrl+S");
    EXPECT_EQ(desk.db.value("SELECT EMAIL FROM QVTCONTRACTOR WHERE ID=:ID", {{"ID", demo::contractor::brightwire}}),
              "office@brightwire.example.net");

    // A contact's address, typed into the grid.
    auto contacts = desk.tab("Contact").grid("IB_QContactContractor");
    contacts.select("ID", 3010).fill("EMAIL", "frank@@example.net");
    desk.expectDialog("Invalid Data").says("is not a valid e-mail address.").answer();
    desk.press("Esc").press("Esc");
    contacts.fill("EMAIL", "frank@brightwire.example.net");
    desk.press("Ctrl+S");
    EXPECT_EQ(desk.db.value("SELECT EMAIL FROM QVTCONTACTCONT WHERE ID=3010"), "frank@brightwire.example.net");
}

TEST(ContractorDetailsWindow, SaveAndCloseClosesTheWindowAndNotThePanel) {
    test::Desk desk(test::Sandbox::Data::Demo);
    desk.login("OP1", "OPERATOR").run([] {
        ViewContractorDetails(demo::contractor::kettle, ContractorPage::SiteBans);
    });
    desk.expectWindow("Contractor Details");
    EXPECT_EQ(desk.grid("IB_QContBans").rowCount(), 1);
    desk.screenshot("contractor-details-full");
    desk.tab("Comments").grid("IB_QContComments").popup("Save && Close");
    EXPECT_FALSE(desk.sees("Contractor Details"));
}

// Close All Transactions closes every list: the panel in front reads its own again at once, as a module window does.
TEST_F(FullFrame, CloseAllTransactionsLeavesThePanelInFrontShowingItsRows) {
    struct Case {
        QString command, grid, field, column;
    };
    for (const Case& each : {Case{"Contractors > Contractor Details", "IB_QContractorListing", "Trading As",
                                  "SELECT TRADINGNAME FROM QVTCONTRACTOR WHERE ID=:ID"},
                             Case{"Customers > Customer Details", "IB_QClients", {}, {}}}) {
        desk.menu(each.command);
        auto rows = desk.grid(each.grid);
        const int shown = rows.rowCount();
        ASSERT_GT(shown, 1) << each.grid.toStdString();
        rows.focus();
        desk.menu("File > System Administration > Close All Transactions").expectNoDialog();
        EXPECT_EQ(rows.rowCount(), shown) << each.grid.toStdString();
        EXPECT_TRUE(desk.isFocused(each.grid)) << each.grid.toStdString();
        if (!each.field.isEmpty()) {
            EXPECT_EQ(desk.valueOf(each.field), desk.db.value(each.column, {{"ID", rows.dataSet().id()}}).text());
        }
    }
}
