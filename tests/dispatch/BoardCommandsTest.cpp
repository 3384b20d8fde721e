#include "tests/dispatch/Office.h"

using namespace test;
using namespace testing;

namespace {

struct BoardCommands : Test {
    Driver& popup(const QString& item, const QString& grid = "IB_QJobsAll") {
        return desk.grid(grid).select("ID", desk.job).popup(item);
    }
    /// JOBPRINTED and the newest comment.
    QString record() {
        return desk.db
            .lines("SELECT FIRST 1 J.JOBPRINTED, C.COMMENT FROM QVTJOB J LEFT JOIN QVTJOBCOMMENTS C ON C.FKJOB=J.ID "
                   "WHERE J.ID=:ID ORDER BY C.ID DESC",
                   {{"ID", desk.job}})
            .value(0);
    }

    Office desk;
};

} // namespace

TEST_F(BoardCommands, FaxRecordsWhatHappened) {
    QVT_NEEDS_FAX_SERVER();
    desk.mail();
    desk.fax();
    if (!desk.login("OP1", "OPERATOR").hasGrid("IB_QJobsAll"))
        GTEST_SKIP() << "The board has no job lists";
    const auto fax = [&]() -> Driver& {
        return popup("Fax Order to Contractor").expectDialog("Fax contractor...").answer("OK");
    };

    desk.fax().stop();
    fax().expectDialog("Fax Server Error").answer();
    EXPECT_EQ(record(), "Y|Purchase Order fax attempt to test recipient failed:\r\nNo Answer");
    desk.fax().start();
    fax();
    EXPECT_EQ(record(), "N|Purchase Order faxed to test recipient.");
    EXPECT_EQ(desk.fax().jobs().size(), 1);
    desk.waitForMail();
    EXPECT_EQ(desk.mailed().size(), 4);
}

TEST_F(BoardCommands, EmailPrintAndToggleMoveTheFaxStatus) {
    desk.mail();
    desk.configure([](Settings& s) { s.UseFax = false, s.UseAutoSave = true; });
    if (!desk.login("OP1", "OPERATOR").hasGrid("IB_QJobsAll"))
        GTEST_SKIP() << "The board has no job lists";
    const auto email = [&](const QString& answer) {
        popup("Email Order to Contractor").expectDialog("Email contractor...").answer(answer);
        desk.waitForMail();
        return record();
    };

    popup("Fax Order to Contractor").expectDialog("No Fax in Use.").answer();
    EXPECT_EQ(email("Cancel"), "Y|");
    EXPECT_EQ(email("OK"), "N|Purchase Order emailed.");

    settings.UseFax = true;
    popup("Print Purchase Order");
    EXPECT_EQ(record(), "Y|Purchase Order printed");
    EXPECT_EQ(desk.printed().size(), 1);
    EXPECT_TRUE(settings.UseFax && Main->TransactionTimer.isActive());

    desk.db.update("QVTCONTRACTOR", desk.contractor, {{"EMAIL", nullptr}});
    desk.db.execute("DELETE FROM QVTCONTACTCONT");
    EXPECT_EQ(email("OK"), "Y|Purchase Order email attempt failed:\r\nNo email addresses supplied for Pipe & Sons.");

    popup("Toggle Fax Status", "IB_QJobsToday");
    EXPECT_EQ(record().left(1), "N");
    popup("Toggle Fax Status", "IB_QJobsToday");
    EXPECT_EQ(record().left(1), "Y");

    const QScopedValueRollback lost(settings.DataDir, QString("/nowhere"));
    popup("Email Order to Contractor").expectDialog("Document Directory Invalid").answer("Ok");
}

TEST_F(BoardCommands, TheReportsMenuFollowsTheFocus) {
    const qint64 unallocated = desk.addJob({{"FKCONTRACTOR", nullptr}, {"COMMDATE", nullptr}, {"FKJOB", desk.job}});
    if (!desk.login("OP1", "OPERATOR").hasGrid("IB_QJobsAll"))
        GTEST_SKIP() << "The board has no job lists";

    desk.grid("IB_QJobsUnAssigned").select("ID", unallocated);
    desk.menu("Reports > Print Purchase Order").expectDialog("Purchase Order Print Error").answer();
    desk.menu("Reports > Job Comments").expectWindow(Main->windowTitle());
    desk.grid("IB_QJobsAll").select("ID", desk.job);
    desk.menu("Reports > Job Comments").expectWindow("Report Preview : Job Comment Report").press("Esc");
    desk.menu("Reports > Print Purchase Order").expectWindow("Report Preview : Purchase Order");
    desk.click("Print").click("Close");
    EXPECT_THAT(wordsOf(desk.printed().value(0)), Says(QString("Project Job No: %1").arg(desk.job)));
    EXPECT_FALSE(QFile::exists(desk.orderFile(desk.job)));

    settings.DirectPrint = true;
    desk.grid("IB_QJobsUnAssigned").focus();
    desk.menu("Reports > Job Details");
    EXPECT_THAT(wordsOf(desk.printed().value(1)), Says(QString("Call Details Report|Job No: %1").arg(unallocated)));
}

TEST_F(BoardCommands, TheReportsMenuServesTheAccountsWindows) {
    struct Window : TModuleWindow {
        explicit Window(qint64 job) : TModuleWindow("Accounts"), job(job) {}
        qint64 currentJob() const override { return job; }
        qint64 job;
    };
    const qint64 checked = desk.addJob();
    desk.afterInstall = [&] {
        Main->registerModule(Module::JobInvoicing, [&] { return new Window(desk.job); });
        Main->registerModule(Module::InvoiceChecking, [&] { return new Window(checked); });
    };
    desk.configure([](Settings& s) { s.DirectPrint = true; }).login("AC1", "ACCOUNTS");
    desk.run([] { Main->openModule(Module::JobInvoicing), Main->openModule(Module::InvoiceChecking); });

    desk.menu("Reports > Print Purchase Order").menu("Reports > Job Comments");
    QList<qint64> jobs;
    for (const QString& file : desk.printed())
        jobs << wordsOf(file).section("Job No: ", 1).section(' ', 0, 0).toLongLong();
    EXPECT_THAT(jobs, ElementsAre(checked, checked, desk.job));

    desk.run([] { Main->closeModule(Module::JobInvoicing), Main->closeModule(Module::InvoiceChecking); });
    desk.menu("Reports > Print Purchase Order").expectDialog().says("No Job Selected").answer();
}
