// The database server dies at each point of a save in turn.
#include "QVT/jobs/frames/JobDetails.h"
#include "tests/allocation/CallCentre.h"
#include "tests/callout/Calls.h"

using namespace test;
using namespace testing;

namespace {

/// Kills the server at the given one of these points: before a statement that writes, and before and after the
/// commit of `transaction`.
class PowerCut : QObject {
public:
    PowerCut(Sandbox& server, db::Transaction& transaction, int point)
        : server_(server), transaction_(transaction), pointsLeft_(point) {
        transaction.connection().onStatement.connect(this, [this](const QString& sql) {
            if (!sql.trimmed().startsWith("SELECT"))
                reach(sql.simplified().left(60));
        });
        transaction.beforeCommit.connect(this, [this] {
            committing_ = true;
            reach("before the commit");
        });
        transaction.afterCommit.connect(this, [this] { reach("after the commit"); });
    }

    QString where;          ///< empty while the server lives
    bool committed = false; ///< while it lived

private:
    void reach(const QString& point) {
        if (!where.isEmpty())
            return;
        committed |= committing_ && !transaction_.isActive();
        if (pointsLeft_-- > 0)
            return;
        where = point;
        server_.kill();
    }

    Sandbox& server_;
    db::Transaction& transaction_;
    int pointsLeft_;
    bool committing_ = false;
};

class ServerKilled : public Test {
protected:
    struct Save {
        /// Each round has a job of its own.
        std::function<void(qint64 job)> prepare;
        std::function<void()> save;
        /// One row that tells of everything the save writes for :JOB.
        QString query, absent, whole;
        /// The message that a cut after the commit must bring: what the save still had to do by then.
        QString unfinished;
    };

    void killAtEveryPoint(const Save& save) {
        // How many exceptions there are differs from point to point; what counts is the messages.
        forms::setExceptionObserver({});
        for (int point = 0;; ++point) {
            const qint64 job = lastJob_ += 10;
            desk.login("OP1", "OPERATOR");
            save.prepare(job);
            const PowerCut cut(desk.sandbox(), pendingWork(), point);
            save.save();
            if (cut.where.isEmpty()) {
                EXPECT_GT(point, 2);
                desk.expectNoDialog();
                return;
            }
            SCOPED_TRACE("killed at: " + cut.where.toStdString());
            const QString told = readMessages();
            ASSERT_FALSE(save.unfinished.isEmpty());
            EXPECT_THAT(told.toStdString(),
                        HasSubstr((cut.committed ? save.unfinished : "Server Not Available").toStdString()));
            leave();

            desk.sandbox().restart();
            EXPECT_EQ(admin().lines(save.query, {{"JOB", job}}).value(0), cut.committed ? save.whole : save.absent);
        }
    }

    db::Transaction& pendingWork() {
        for (const auto& transaction : dmLocalStore->IB_Connection1.transactions())
            if (transaction->hasPendingWork())
                return *transaction;
        desk.fail("There is nothing to save.");
    }

    /// Answers OK to all, and returns their captions.
    QString readMessages() {
        QStringList captions;
        while (desk.hasDialog()) {
            if (captions.size() == 5)
                desk.fail("The messages do not end: " + captions.join(", "));
            captions << desk.frontCaption();
            desk.expectDialog().answer();
        }
        return captions.join(", ");
    }

    /// Nothing may keep the operator from starting afresh.
    void leave() {
        for (int attempt = 0; attempt < 3 && !desk.hasEnded(); ++attempt) {
            desk.closeWindow();
            readMessages();
        }
        if (!desk.hasEnded())
            desk.fail("The program cannot be closed.");
    }

    /// The desk's own connection goes with the first server.
    SideConnection admin() const { return SideConnection(desk.site.login("SYSDBA")); }

    void addJob(qint64 job) {
        const QString columns = "FKCLIENT, FKCLIENTSITE, NAMESITE, NAMECLIENT, CALLDATE, INCDATE, CALLERNAME, "
                                "CALLERPHONE, TRADE, WORKTYPE, JOBCAT, WORKORDER, DEBTORTYPE, JOBSTATUS, URGENT, "
                                "PROBLEM, LOCATION, CONTACTSITE, CONTACTPHONE, OPERATOR";
        admin().execute(QString("INSERT INTO QVTJOB (ID, %1) SELECT CAST(:JOB AS INTEGER), %1 FROM QVTJOB"
                                " WHERE ID = 413000")
                            .arg(columns),
                        {{"JOB", job}});
    }

    CallCentre desk;

private:
    qint64 lastJob_ = 500000;
};

} // namespace

TEST_F(ServerKilled, ACalloutIsWholeOrAbsent) {
    killAtEveryPoint({
        .prepare =
            [&](qint64 job) {
                admin().execute(QString("SET GENERATOR GEN_QVTJOB_ID TO %1").arg(job - 10));
                Calls::fillIn(desk.press("F6"));
                desk.press("F9");
            },
        .save = [&] { desk.expectDialog("Job Number Creation").answer("Close"); },
        .query = "SELECT FKCLIENTSITE, TRADE, PROBLEM, LOCATION FROM QVTJOB WHERE ID = :JOB",
        .absent = "",
        .whole = "2000|PLUMB|Burst pipe|Foyer",
        .unfinished = "Server Not Available",
    });
}

TEST_F(ServerKilled, AnAllocationIsWholeOrAbsent) {
    killAtEveryPoint({
        .prepare =
            [&](qint64 job) {
                addJob(job);
                desk.offer(job, 3000).fill("LOCATION", "Attic").press("F9");
            },
        .save = [&] { desk.expectDialog("Job Allocation").answer("Print"); },
        .query = "SELECT J.FKCONTRACTOR, (SELECT COUNT(*) FROM QVTCONTRACTORRESP WHERE FKJOB = J.ID),"
                 " (SELECT COUNT(*) FROM QVTJOBCOMMENTS WHERE FKJOB = J.ID), IIF(J.LOCATION = 'Attic', 1, 0)"
                 " FROM QVTJOB J WHERE J.ID = :JOB",
        .absent = "|0|0|0",
        .whole = "3000|1|1|1",
        .unfinished = "Order Not Sent",
    });
}

TEST_F(ServerKilled, TheEditsOfAJobWindowAreWholeOrAbsent) {
    const std::function<void()> ways[]{[&] { desk.press("Ctrl+S"); },
                                       [&] { desk.run([] { Main->BtnSaveAsClick(); }); }};
    for (const auto& way : ways)
        killAtEveryPoint({
            .prepare =
                [&](qint64 job) {
                    addJob(job);
                    desk.run([job] { ViewJobDetails(job); }).fill("Caller:", "Zed").fill("PROBLEM", "Smoke");
                },
            .save = way,
            .query = "SELECT IIF(CALLERNAME = 'Zed', 1, 0), IIF(PROBLEM = 'Smoke', 1, 0) FROM QVTJOB WHERE ID = :JOB",
            .absent = "0|0",
            .whole = "1|1",
            .unfinished = "Server Not Available",
        });
    desk.closeWindow();
}
