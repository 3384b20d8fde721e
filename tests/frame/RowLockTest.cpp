#include "QVT/core/RowLock.h"

#include "QVT/core/Conflicts.h"
#include "QVT/core/LockItem.h"
#include "lib/forms/Layout.h"
#include "tests/desk/Colleague.h"

namespace {

/// The least of a window that edits a job.
struct TJobEditor : TDialog {
    TJobEditor() : TDialog("Job") {
        job.writes("QVTJOB").open();
        forms::Form{forms::edit("Caller:", "CALLERNAME")}.bindTo(job).attachTo(this);
    }
    db::DataSet job{dmLocalStore->IB_TransactionJobDetails, "job", "SELECT ID, CALLERNAME FROM QVTJOB"};
    TRowLock lock{job};
};

class RowLock : public testing::Test {
protected:
    void openEditor(const QString& code, const QString& role) {
        desk.login(code, role).run([] { TJobEditor().showModal(); });
    }

    QString log() { return desk.db.lines("SELECT USERNAME, CONFLICT FROM QVTLOCKTABLE ORDER BY ID").join(' '); }

    test::Desk desk;
    qint64 job = desk.db.insert("QVTJOB", {{"CALLERNAME", "Ann"}});
};

TEST_F(RowLock, IsLoggedFromTheFirstKeyUntilTheWorkEndsInAnyWay) {
    openEditor("SYSDBA", "DBADMIN");
    const std::vector<std::function<void()>> endings{
        [&] { desk.run([] { dmLocalStore->IB_TransactionJobDetails.commit(); }); },
        [&] { desk.run([] { dmLocalStore->IB_TransactionJobDetails.rollback(); }); },
        [&] { desk.closeWindow(); },
    };
    for (const auto& end : endings) {
        desk.type("x");
        EXPECT_EQ(log(), "DBA|0");
        end();
        EXPECT_EQ(log(), "");
    }
}

TEST_F(RowLock, AHeldJobIsRefusedAndShowsWhoHoldsIt) {
    desk.db.held().lock("QVTJOB", job);
    desk.db.insert("QVTLOCKTABLE", {{"TABLENAME", "QVTJOB"}, {"ROWID", job}, {"USERNAME", "OP2"}});
    openEditor("OP1", "OPERATOR");
    QWidget* editor = desk.frontWindow();

    desk.type("x").expectDialog("Record Locked").answer().expectWindow(QString("Locks for %1").arg(job));
    desk.screenshot("lock-list");
    EXPECT_EQ(desk.grid().texts("User"), (QStringList{"OP2", "OP1"}));
    EXPECT_EQ(desk.grid().look("User", 0).bars.size(), 0);
    EXPECT_EQ(desk.grid().look("User", 1).bars.size(), 1);

    const TLockItem* list = TLockItem::current();
    desk.run([&] { static_cast<TJobEditor*>(editor)->job.edit(); }).expectDialog("Record Locked").answer();
    EXPECT_EQ(TLockItem::current(), list);
    desk.run([] { TLockItem::current()->close(); });
    EXPECT_EQ(desk.valueOf("Caller:"), "Ann");

    // His attempts stay in the log until he has saved an edit of the job himself.
    desk.db.held().rollback();
    desk.run([] { dmLocalStore->IB_TransactionJobDetails.commit(); });
    EXPECT_EQ(log(), "OP2|0 OP1|1 OP1|1");
    desk.type("x").run([] { dmLocalStore->IB_TransactionJobDetails.commit(); });
    EXPECT_EQ(log(), "OP2|0");
}

TEST_F(RowLock, AChangedJobIsRefreshedAndCanThenBeEdited) {
    openEditor("OP1", "OPERATOR");
    desk.db.update("QVTJOB", job, {{"CALLERNAME", "Bob"}});
    desk.type("x").expectDialog("Record Changed").answer();
    EXPECT_EQ(desk.valueOf("Caller:"), "Bob");
    EXPECT_EQ(log(), "");
    desk.type("x");
    EXPECT_EQ(log(), "OP1|0");
}

TEST_F(RowLock, AnAllocationTakesItOrIsToldThatTheJobIsBusy) {
    struct TAllocation {
        TRowLock lock{dmLocalStore->IB_TransactionAllocate};
    };
    const auto allocate = [this] {
        try {
            dmLocalStore->group<TAllocation>().lock.take(job);
        } catch (const db::Error& error) {
            AllocationExceptionHandler(error);
        }
    };
    desk.db.held().lock("QVTJOB", job);
    desk.login("OP1", "OPERATOR").run(allocate).expectDialog("Record Busy").answer();
    EXPECT_FALSE(dmLocalStore->IB_TransactionAllocate.isActive());

    desk.db.held().rollback();
    desk.run(allocate);
    EXPECT_EQ(log(), "OP1|0");
    desk.logout();
    EXPECT_EQ(log(), "");
}

TEST(Colleague, WorksBesideUsUntilHeIsKilled) {
    test::Desk desk;
    test::Colleague other(desk, "OP2", "OPERATOR");
    desk.login("OP1", "OPERATOR");
    other.async().press("Ctrl+S").menu("File > Cancel Edits");
    desk.press("Ctrl+S");
    EXPECT_TRUE(other.frontText().contains("Oscar Pham; Operator"));
    EXPECT_THROW(other.menu("File > No Such Command"), test::StepFailed);

    other.kill();
    desk.waitUntil([&] { return desk.db.value("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$USER='0Q0OP2'") == 0; });
}

} // namespace
