#include "QVT/core/Dialog.h"
#include "tests/frame/StandIns.h"

namespace {

struct TJobs {
    static constexpr const char* Select = "SELECT ID, CALLERNAME FROM QVTJOB ORDER BY ID";
    TJobs() {
        details.writes("QVTJOB");
        admin.writes("QVTJOB");
    }
    db::DataSet details{dmLocalStore->IB_TransactionJobDetails, "details", Select};
    db::DataSet admin{dmLocalStore->IB_TransactionAdmin, "admin", Select};
    db::DataSet board{dmLocalStore->IB_TransactionJobsNew, "board", Select};
};

class SaveEdits : public testing::Test {
protected:
    TJobs& jobs() { return dmLocalStore->group<TJobs>(); }

    void rename(db::DataSet& dataSet, qint64 job, const QString& name) {
        dataSet.open();
        dataSet.locate("ID", job);
        dataSet.set("CALLERNAME", name);
    }

    QString callers() { return desk.db.lines("SELECT CALLERNAME FROM QVTJOB ORDER BY ID").join(' '); }

    void tick() {
        desk.run([] { Main->TransactionTimerTimer(); });
    }

    test::Desk desk;
    test::StandIns frame{desk};
    qint64 first = desk.db.insert("QVTJOB", {{"CALLERNAME", "Ann"}});
    qint64 second = desk.db.insert("QVTJOB", {{"CALLERNAME", "Bob"}});
};

TEST_F(SaveEdits, OnTheBoardEndsEveryTransactionButKeepsTheOperatorOnHisJob) {
    desk.login("OP1", "OPERATOR").run([] { Main->openModule(Module::JobInvoicing); });
    jobs().board.open();
    jobs().board.last();
    dmLocalStore->IB_TransactionBatch.update("QVTJOB", second, {{"CALLERNAME", "Cy"}});
    rename(jobs().details, first, "Di");
    desk.press("Ctrl+S");

    EXPECT_EQ(callers(), "Di Cy");
    EXPECT_FALSE(jobs().details.isOpen());
    EXPECT_EQ(jobs().board["CALLERNAME"], "Cy");
    EXPECT_EQ(frame.notes(), "open invoicing, close invoicing");
}

TEST_F(SaveEdits, ForAccountsCommitsOnlyTheAdministrationAndTheWindows) {
    desk.login("AC1", "ACCOUNTS").menu("Customers > Client Portfolios");
    rename(jobs().details, first, "Cy");
    rename(jobs().admin, second, "Di");
    frame.notes();
    frame.onNote = [](const QString&) {
        EXPECT_EQ(Main->status(0), "Saving all edits...");
        Main->BtnSaveAsClick();
        Main->close();
    };
    desk.press("Ctrl+S");
    frame.onNote = {};

    EXPECT_EQ(callers(), "Ann Di");
    EXPECT_EQ(frame.notes(), "save portfolios, save invoicing");
    EXPECT_FALSE(desk.hasEnded());

    desk.menu("File > Cancel Edits");
    EXPECT_EQ(jobs().details["CALLERNAME"], "Ann");
}

TEST_F(SaveEdits, AConflictCanBeWaitedOutOrUndone) {
    desk.login("ADM", "DBADMIN");
    rename(jobs().admin, first, "Cy");
    desk.db.held().lock("QVTJOB", first);
    for (const char* button : {"OK", "Cancel"}) {
        EXPECT_TRUE(jobs().admin.isEditing());
        desk.press("Ctrl+S").expectDialog().says("335544345").answer();
        desk.expectDialog("Save Conflict").says("Someone else is working on this record.").answer(button);
    }
    EXPECT_EQ(jobs().admin["CALLERNAME"], "Ann");
    EXPECT_FALSE(Main->SavingEdits);
}

TEST_F(SaveEdits, AFailureLeavesNeitherTheFlagSetNorTheTimerOff) {
    desk.login("OP1", "OPERATOR").run([] { Main->openModule(Module::JobInvoicing); });
    // The invoicing window is closed in the very first step.
    frame.onNote = [](const QString&) {
        EXPECT_FALSE(forms::guarded(refuseWhileSaving));
        throw std::runtime_error("broken");
    };
    desk.press("Ctrl+S").expectException("broken").expectDialog("Auto Saving").answer();
    desk.expectDialog("Unknown Error").answer("Cancel");

    EXPECT_FALSE(Main->SavingEdits);
    EXPECT_FALSE(dmLocalStore->ReportAllErrors);
    EXPECT_TRUE(Main->TransactionTimer.isActive());
    EXPECT_EQ(Main->status(0), "");
}

TEST_F(SaveEdits, ClosingAllTransactionsReportsOneThatFailsAndGoesOn) {
    const test::MailServer& mail = desk.mail();
    desk.login("OP1", "OPERATOR");
    rename(jobs().details, first, "Cy");
    rename(jobs().admin, second, "Di");
    desk.db.held().lock("QVTJOB", first);
    desk.menu("File > System Administration > Close All Transactions");

    EXPECT_EQ(callers(), "Ann Di");
    EXPECT_FALSE(dmLocalStore->IB_TransactionJobDetails.isActive());
    EXPECT_EQ(mail.mails().size(), 1);
}

TEST_F(SaveEdits, TheTimerSavesOnlyWhenNothingIsInItsWay) {
    desk.configure([](Settings& settings) { settings.MinutesToSaver = 2; }).login("ADM", "DBADMIN");
    EXPECT_EQ(Main->TransactionTimer.interval(), 120'000);
    rename(jobs().admin, first, "Cy");

    desk.run([] { TDialog("Details").showModal(); });
    tick();
    desk.press("Esc").run([] {
        const AutoSaveSuspended outer;
        AutoSaveSuspended();
        EXPECT_FALSE(Main->TransactionTimer.isActive());
        const ModalDetail showing;
        Main->TransactionTimerTimer();
    });
    EXPECT_EQ(callers(), "Ann Bob");

    ASSERT_TRUE(Main->TransactionTimer.isActive());
    Main->TransactionTimer.setInterval(1);
    desk.waitUntil([&] { return callers() == "Cy Bob"; });

    settings.UseAutoSave = false;
    desk.press("Ctrl+S");
    EXPECT_FALSE(Main->TransactionTimer.isActive());
}

} // namespace
