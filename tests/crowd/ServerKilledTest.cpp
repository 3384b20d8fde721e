// The database server dies at each point of a save in turn.
#include "QVT/admin/users/UserList.h"
#include "QVT/contractors/ContractAdmin.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "tests/allocation/CallCentre.h"
#include "tests/callout/Calls.h"
#include "tests/support/Demo.h"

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
        QString login = "OP1", role = "OPERATOR";
        /// The one whose commit counts; without it, the one that holds pending work.
        std::function<db::Transaction&()> transaction;
        /// Where the server cannot make the save one, what a cut between its halves must say, and how the next try
        /// finishes it.
        QString halfDone;
        std::function<void(qint64 job)> finish;
    };

    void killAtEveryPoint(const Save& save) {
        // How many exceptions there are differs from point to point; what counts is the messages.
        forms::setExceptionObserver({});
        for (int point = 0;; ++point) {
            const qint64 job = lastJob_ += 10;
            desk.login(save.login, save.role);
            save.prepare(job);
            const PowerCut cut(desk.sandbox(), save.transaction ? save.transaction() : pendingWork(), point);
            save.save();
            if (cut.where.isEmpty()) {
                EXPECT_GT(point, 2);
                desk.expectNoDialog();
                return;
            }
            SCOPED_TRACE("killed at: " + cut.where.toStdString());
            std::cout << "killed at: " << cut.where.toStdString() << '\n';
            const QString told = readMessages();
            ASSERT_FALSE(save.unfinished.isEmpty());
            leave();

            desk.sandbox().restart();
            const QString found = admin().lines(save.query, {{"JOB", job}}).value(0);
            if (!cut.committed && found != save.absent && save.finish) {
                EXPECT_THAT(told.toStdString(), HasSubstr(save.halfDone.toStdString()));
                desk.login(save.login, save.role);
                save.finish(job);
                leave();
                EXPECT_EQ(admin().lines(save.query, {{"JOB", job}}).value(0), save.whole) << "finished";
                continue;
            }
            EXPECT_THAT(told.toStdString(),
                        HasSubstr((cut.committed ? save.unfinished : "Server Not Available").toStdString()));
            EXPECT_EQ(found, cut.committed ? save.whole : save.absent);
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

    /// Nothing may keep the operator from starting afresh. A call that could not be saved is asked about, and given up.
    void leave() {
        for (int attempt = 0; attempt < 3 && !desk.hasEnded(); ++attempt) {
            desk.closeWindow();
            if (desk.hasDialog() && desk.frontCaption() == "Job Callout")
                desk.expectDialog().answer("Cancel Job");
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
                                " WHERE ID = " +
                                QString::number(demo::unallocated[0]))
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
                desk.offer(job, demo::contractor::anchor).fill("LOCATION", "Attic").press("F9");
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

namespace {

template <class Window>
Window& shown(Desk& desk) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
            return *window;
    desk.fail("The window is not open.");
}

void openContracts(Desk& desk, qint64 contract) {
    desk.menu("File > System Administration > Contract Administration").grid("IB_Query1").select("ID", contract);
}

} // namespace

TEST_F(ServerKilled, AContractCopyIsWholeOrAbsent) {
    const auto count = [&](const QString& of) {
        return admin()
            .value("SELECT COUNT(*) " + of + " L.FKCONTRACT = " + QString::number(demo::contract::plumbing))
            .text();
    };
    const QString relations = count("FROM QVTCONTRELATIONS L WHERE"),
                  rates = count("FROM QVTRATES R JOIN QVTCONTRELATIONS L ON L.ID = R.FKCONTREL WHERE");
    killAtEveryPoint({
        .prepare =
            [&](qint64 job) {
                openContracts(desk, demo::contract::plumbing);
                desk.grid("IB_Query1").popup("Copy Contract (revision)");
                desk.expectWindow("Copy Contract").fill("New Contract Code:", "K" + QString::number(job));
                desk.fill("New Contract Name:", "Cut short");
            },
        .save =
            [&] {
                desk.click("OK");
                if (!desk.hasDialog())
                    desk.grid("IB_Query1").popup("Save");
            },
        .query = "SELECT COUNT(DISTINCT C.ID), COUNT(DISTINCT L.ID), COUNT(R.ID) FROM QVTCONTRACT C"
                 " LEFT JOIN QVTCONTRELATIONS L ON L.FKCONTRACT = C.ID LEFT JOIN QVTRATES R ON R.FKCONTREL = L.ID"
                 " WHERE C.CODE = 'K' || CAST(:JOB AS VARCHAR(12))",
        .absent = "0|0|0",
        .whole = "1|" + relations + '|' + rates,
        .unfinished = "Server Not Available",
        .login = "ADM",
        .role = "DBADMIN",
        .transaction = [&]() -> db::Transaction& { return shown<TContractListing>(desk).IB_Transaction1; },
    });
}

TEST_F(ServerKilled, ARateBulkLoadIsWholeOrAbsent) {
    admin().execute("INSERT INTO QVTSCHEDITEMS (CODE, DESCRIPTION, ITYPE, RTYPE) VALUES ('X1', 'Extra', 'X', 'N')");
    const QString zones = admin().value("SELECT COUNT(*) FROM QVTZONE WHERE ZACTIVE = 'Y'").text();
    killAtEveryPoint({
        .prepare =
            [&](qint64) {
                admin().execute("DELETE FROM QVTRATES WHERE FKCONTREL = 3030 AND ITYPE = 'X'");
                openContracts(desk, demo::contract::carpentry);
                desk.grid("IB_Query2").select("FKCONTRACTOR", demo::contractor::dovetail);
                desk.grid("IB_Query3").popup("Bulk-load schedule items");
                desk.expectWindow("Insert Rate Items Wizard").choose("Item Type:", "X");
                desk.setChecked("All Zones Available", true).click("OK");
            },
        .save = [&] { desk.expectDialog("Schedule Items Creation").answer("OK"); },
        .query = "SELECT COUNT(*) FROM QVTRATES WHERE FKCONTREL = 3030 AND ITYPE = 'X' AND :JOB > 0",
        .absent = "0",
        .whole = zones,
        .unfinished = "Server Not Available",
        .login = "ADM",
        .role = "DBADMIN",
        .transaction = [&]() -> db::Transaction& { return shown<TContractListing>(desk).IB_Transaction1; },
    });
}

TEST_F(ServerKilled, AnAddedUserIsWholeOrAbsentOrFinishedByTheNextTry) {
    const auto addUser = [&](qint64 job) {
        desk.menu("File > User Administration > User List").expectWindow("User List").click("Add User");
        desk.expectWindow("Add user").fill("User name:", "KILL" + QString::number(job));
        desk.fill("First name:", "Kim").fill("Last Name:", "Cutter").click("OK");
    };
    killAtEveryPoint({
        .prepare = addUser,
        .save = [&] { desk.expectDialog("Confirm").says("Confirm add new user?").answer("Yes"); },
        .query = "SELECT COUNT(DISTINCT U.SEC$USER_NAME), COUNT(DISTINCT P.RDB$RELATION_NAME),"
                 " COUNT(DISTINCT R.FIRSTNAME) FROM RDB$DATABASE"
                 " LEFT JOIN SEC$USERS U ON U.SEC$USER_NAME = '0Q0KILL' || CAST(:JOB AS VARCHAR(12))"
                 " LEFT JOIN RDB$USER_PRIVILEGES P ON P.RDB$USER = '0Q0KILL' || CAST(:JOB AS VARCHAR(12))"
                 " AND P.RDB$PRIVILEGE = 'M' AND P.RDB$RELATION_NAME = 'MANAGER'"
                 " LEFT JOIN REPL_USERS R ON R.USER_NAME = '0Q0KILL' || CAST(:JOB AS VARCHAR(12))",
        .absent = "0|0|0",
        .whole = "1|1|1",
        .unfinished = "Server Not Available",
        .login = "ADM",
        .role = "RDB$ADMIN",
        .transaction = [&]() -> db::Transaction& { return shown<TUserList2>(desk).admin().transaction(); },
        .halfDone = "User Not Finished",
        .finish =
            [&](qint64 job) {
                addUser(job);
                desk.expectDialog("Confirm").says("Confirm modify existing user?").answer("Yes");
            },
    });
}
