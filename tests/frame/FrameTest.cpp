#include "QVT/core/Dialog.h"
#include "tests/frame/StandIns.h"

#include <QMenuBar>
#include <QToolBar>

using test::Desk;
using test::StandIns;

namespace {

TEST(Frame, TheRoleDecidesWhichCommandsAreOffered) {
    const QString administration = "File > System Administration > ";
    // The roles that have each, by their initials.
    const struct {
        QString path;
        Cmd command;
        QString roles;
    } cases[] = {
        {"Jobs > New Callout", cmd::acnNewCalloutExecute, "ODMR"},
        {"Jobs > Search", cmd::Search1Click, "ODMR"},
        {"Customers > Customer Details", cmd::ViewCustomersClick, "ODMR"},
        {"Customers > Client Portfolios", cmd::ClientPortfolios1Click, "ADMR"},
        {"Contractors > Create AP Batch Voucher", cmd::CreateBatchVoucher1Click, "ADMR"},
        {"Reports > Batch Transmissions > View Survey Summary", cmd::ViewSurveySummary1Click, "ODR"},
        {administration + "Purchase Order Notes", cmd::PurchaseOrderNotes1Click, "DR"},
        {administration + "Edit GL Codes", cmd::EditGLCodes1Click, "ADR"},
        {administration + "Role Audit", cmd::RoleAudit1Click, "R"},
        {"Help > SQL Monitor", cmd::SQLMonitor1Click, ""},
    };
    Desk desk;
    QString ran;
    desk.afterInstall = [&] {
        for (const auto& each : cases)
            Main->serve(each.command, [] {});
        for (const Cmd name :
             {cmd::JobComment1Click, cmd::AccntsComment1Click, cmd::acnAllocateJobExecute, cmd::InvoiceChecking1Click})
            Main->serve(name, [&ran, name] { ran = name.text(); });
        Main->serve(cmd::AboutClick, {});
    };
    for (const auto& [code, role] : std::vector<std::pair<QString, QString>>{
             {"OP1", "OPERATOR"}, {"AC1", "ACCOUNTS"}, {"ADM", "DBADMIN"}, {"MGR", "MANAGER"}, {"ADM", "RDB$ADMIN"}}) {
        SCOPED_TRACE(role.toStdString());
        desk.login(code, role).screenshot("frame-" + role.toLower().remove('$'));
        for (const auto& each : cases)
            EXPECT_EQ(desk.menuItem(each.path).enabled, each.roles.contains(role[0])) << each.path.toStdString();
        EXPECT_FALSE(desk.menuItem("Help > About QVT").enabled) << "nobody serves it";
        EXPECT_EQ(desk.menuItem("Jobs > Invoice Entry").visible, role == "ACCOUNTS");
        EXPECT_EQ(Main->action(cmd::DeleteActionExecute)->isVisible(), code == "ADM");
        desk.press("F7");
        EXPECT_EQ(ran,
                  (role == "OPERATOR" || role == "DBADMIN" ? cmd::JobComment1Click : cmd::AccntsComment1Click).text());
        desk.press("F8");
        EXPECT_EQ(ran, cmd::acnAllocateJobExecute.text());
    }
}

TEST(Frame, AnOperatorMovesBetweenPanels) {
    Desk desk;
    StandIns frame(desk);
    desk.login("OP1", "OPERATOR");
    EXPECT_TRUE(Main->isShowing(Panel::Board));

    desk.run([] { Main->ShowWorkPanel(Panel::Callout); }).press("F9");
    for (const char* path : {"Customers > Customer Details", "Contractors > Contractor Details", "Jobs > Job Audits"})
        desk.menu(path).expectDialog("Job Callout").answer("Ok");
    EXPECT_EQ(frame.notes(), "show 1, save 1");

    desk.run([] { Main->ShowWorkPanel(Panel::Allocation); }).menu("Contractors > Contractor Details").press("F1");
    desk.menu("Customers > Customer Details").menu("Jobs > Job Audits").press("F1");
    EXPECT_EQ(frame.notes(), "show 2, leave 2, show 4, show 3, open audits");
    ASSERT_EQ(desk.profile.launches.size(), 2);
    EXPECT_TRUE(desk.profile.launches[0].arguments.last().endsWith("/apphelp/qvt/index.html?contractor_details.htm"));
    EXPECT_TRUE(desk.profile.launches[1].arguments.last().endsWith("?audits.htm"));
    desk.profile.launchError = "no handler for the address";
    desk.press("F1").expectDialog("Help").says("?audits.htm").says(desk.profile.launchError).answer();
    desk.profile.launchError.clear();

    desk.run([] { Main->ShowWorkPanel(Panel::Customers); }).menu("Jobs > Job Audits");
    EXPECT_TRUE(Main->isShowing(Panel::Customers)) << "the audit window is open already";
}

TEST(Frame, AccountsStaffMoveBetweenModuleWindows) {
    Desk desk;
    StandIns frame(desk);
    desk.login("AC1", "ACCOUNTS");
    EXPECT_EQ(frame.openWindows(), "[invoicing]");

    desk.menu("Contractors > Invoice Checking").menu("Contractors > Contractor Details");
    desk.menu("Customers > Client Portfolios").menu("Contractors > Invoice Entry").screenshot("module-windows");
    EXPECT_EQ(frame.openWindows(), "portfolios contractors checking [invoicing]");
    desk.run([] { Main->CloseModuleForms(); });
    EXPECT_EQ(frame.openWindows(), "checking [invoicing]");
    desk.menu("Jobs > Job Audits");
    EXPECT_EQ(frame.openWindows(), "[audits]");

    // As the audit window does when it closes.
    frame.notes();
    frame.onNote = [](const QString&) { Main->CloseModuleForms(); };
    desk.press("Ctrl+F4");
    EXPECT_EQ(frame.notes(), "close audits");
    EXPECT_EQ(frame.openWindows(), "");
}

TEST(Frame, WorkPanelsShowInTheLargeStyleAndModuleWindowsInTheCompact) {
    Desk desk;
    StandIns frame(desk);
    const auto style = [] {
        QStringList fonts;
        for (const QWidget* bar : std::initializer_list<const QWidget*>{Main->menuBar(), Main->findChild<QToolBar*>()})
            fonts << QString::number(bar->font().pointSize()) + (bar->font().bold() ? " bold" : "");
        return fonts.join(", ").toStdString();
    };
    desk.login("ADM", "DBADMIN");
    EXPECT_EQ(style(), "8, 8");
    desk.menu("Contractors > Contractor Details");
    EXPECT_EQ(style(), "10 bold, 10 bold") << "the contractor panel";
    desk.menu("Customers > Client Portfolios");
    EXPECT_EQ(style(), "8, 8");
    desk.logout().login("AC1", "ACCOUNTS").menu("Contractors > Contractor Details");
    EXPECT_EQ(style(), "8, 8") << "the contractor window";
}

TEST(Frame, ClosingAsksAboutMailAndSavesTheWorkFirst) {
    Desk desk;
    StandIns frame(desk);
    const qint64 job = desk.db.insert("QVTJOB", {{"CALLERNAME", "Ann"}});
    desk.login("ADM", "DBADMIN").menu("Contractors > Contractor Details").menu("Contractors > Invoice Checking");
    dmLocalStore->IB_TransactionAdmin.update("QVTJOB", job, {{"CALLERNAME", "Bob"}});

    Main->emailThreadStarted();
    EXPECT_EQ(Main->status(0), "Email Threads: 1");
    desk.closeWindow().expectDialog("Email Processing").answer("Cancel");
    Main->emailThreadEnded();

    frame.onNote = [](const QString&) { throw db::Abort{}; };
    desk.closeWindow();
    EXPECT_FALSE(desk.hasEnded()) << "a window could not save its work";

    frame.onNote = {};
    desk.menu("File > Exit");
    EXPECT_TRUE(desk.hasEnded());
    EXPECT_EQ(frame.openWindows(), "");
    EXPECT_EQ(desk.db.value("SELECT CALLERNAME FROM QVTJOB"), "Bob");
}

TEST(Frame, ClosesEvenWhenTheServerHasGone) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    dmLocalStore->IB_TransactionJobDetails.start();
    desk.sandbox().kill();
    // The board hears of it first, and says so; Exit, a command of its own, meets it again.
    desk.expectException("ISC ERROR CODE").waitUntil([&] { return desk.hasDialog(); }, std::chrono::seconds(120));
    desk.expectDialog("Server Not Available").answer("OK");
    desk.expectException("ISC ERROR CODE").menu("File > Exit").expectDialog().answer("OK");
    EXPECT_TRUE(desk.hasEnded());
}

TEST(Frame, ADialogOpensWhereItWasClosed) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    const auto open = [] { TDialog("Picker", "Site_Picker").showModal(); };
    desk.run(open).frontWindow()->setGeometry(40, 50, 321, 234);
    desk.press("F1").press("Esc").run(open);
    EXPECT_EQ(desk.frontWindow()->size(), QSize(321, 234));
    EXPECT_TRUE(desk.profile.launches.value(0).arguments.value(0).endsWith("?site_picker.htm"));
}

} // namespace
