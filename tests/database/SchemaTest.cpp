// What takes more than a script to show: installing, every grant at once, query plans, events and races.
#include "lib/db/Events.h"
#include "lib/db/Transaction.h"
#include "tests/support/Demo.h"
#include "tests/support/Paths.h"
#include "tests/support/Sandbox.h"

#include <QThread>

namespace {

using testing::HasSubstr;
using testing::Not;

QByteArray runAsOwner(const test::Sandbox& sandbox, const QString& script, const QStringList& options = {}) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_USER", "SYSDBA");
    environment.insert("ISC_PASSWORD", sandbox.password("SYSDBA"));
    return test::run(test::sourcePath(script), QStringList{sandbox.server() + ':' + sandbox.database()} + options, {},
                     environment);
}

/// Someone logged in, with one transaction.
struct Person {
    Person(const test::Sandbox& sandbox, const QString& login, const QString& role,
           db::Isolation isolation = db::Isolation::ReadCommitted)
        : connection({sandbox.server(), sandbox.database(), login, sandbox.password(login), role}),
          work(connection, "work", isolation) {
        connection.connect();
    }

    db::Connection connection;
    db::Transaction work;
};

TEST(Schema, ScriptsLeaveADatabaseInUseAlone) {
    test::Sandbox sandbox;
    EXPECT_EQ(sandbox.sql("INSERT INTO QVTJOB DEFAULT VALUES RETURNING ID"), demo::text(demo::firstFinished));
    EXPECT_ANY_THROW(runAsOwner(sandbox, "database/install"));
    EXPECT_ANY_THROW(runAsOwner(sandbox, "scripts/grow"));
    EXPECT_EQ(sandbox.sql("SELECT ID FROM QVTJOB"), demo::text(demo::firstFinished));
}

// The server checks the rights of every trigger, view and generator behind a statement, so a grant can be in place and
// still be of no use.
TEST(Schema, EveryGrantCanBeUsed) {
    test::Sandbox sandbox;
    for (const auto& [login, role] :
         {std::pair{"0Q0OP1", "OPERATOR"}, {"0Q0AC1", "ACCOUNTS"}, {"0Q0ADM", "DBADMIN"}, {"0Q0MGR", "MANAGER"}}) {
        const QString statements = sandbox.sql(QString(R"(
            SELECT REPLACE(REPLACE(DECODE(RDB$PRIVILEGE, 'S', 'SELECT * FROM @ WHERE FALSE;',
                'D', 'DELETE FROM @ WHERE FALSE;', 'U', 'UPDATE @ SET # = # WHERE FALSE;',
                'I', 'INSERT INTO @ (ID) SELECT 1 FROM RDB$DATABASE WHERE FALSE;'),
                '@', TRIM(RDB$RELATION_NAME)), '#', COALESCE(TRIM(RDB$FIELD_NAME), 'ID'))
            FROM RDB$USER_PRIVILEGES WHERE RDB$USER = '%1' AND RDB$OBJECT_TYPE = 0)")
                                                   .arg(role));
        EXPECT_GT(statements.count('\n'), 50);
        EXPECT_EQ(sandbox.sql(statements, login, role), "");
    }
}

TEST(Schema, ListsAndLookupsUseIndexes) {
    test::Sandbox sandbox(test::Sandbox::Data::Demo);
    runAsOwner(sandbox, "scripts/grow", {"--jobs", "2000", "--open", "100", "--comments", "5000", "--sites", "100"});
    EXPECT_EQ(sandbox.sql("SELECT COUNT(*), (SELECT COUNT(*) FROM QVTJOBCOMMENTS) FROM QVTJOB"), "2000 5000");

    const QString board = "SELECT * FROM QVTJOBSTATUS WHERE ";
    const QStringList statements{
        board + "FKCONTRACTOR IS NULL AND (CANCELLED = 'N' OR CANCELLED IS NULL)",
        board + "FKCONTRACTOR IS NOT NULL AND CAST(CALLDATE AS DATE) = CAST(CURRENT_TIMESTAMP AS DATE)",
        board + "CALLDATE > CURRENT_TIMESTAMP - 1 OR COMMDATE > CURRENT_TIMESTAMP - 3",
        board + "FINALDATE IS NULL AND FINALISED IS NULL AND CANCELLED <> 'Y' AND COMDATE IS NULL",
        board + "FKJOB = " + QString::number(demo::project) + " OR ID = " + QString::number(demo::project),
        board + "FKCLIENTSITE = " + QString::number(demo::site::ashford),
        "SELECT * FROM QVTJOBSEARCH WHERE UPPER(ORDERNO) STARTING WITH 'ORD4110'",
        "SELECT * FROM QVTJOBSEARCH WHERE UPPER(JNAMESITE) STARTING WITH 'ASH'",
        "SELECT * FROM QVTRPTJOBMAINSMS WHERE ID = " + QString::number(demo::billed[0]),
        "SELECT J.* FROM QVTSURVEYCAST S JOIN QVTRPTJOBMAIN J ON J.ID = S.FKJOB WHERE BROADCAST = 'N'",
        "SELECT * FROM QVTPROJECTS WHERE FKJOB = " + QString::number(demo::project),
        "SELECT * FROM QVTJOBCOMMENTS WHERE FKJOB = " + QString::number(demo::project) + " ORDER BY RCDCREATE DESC",
        "SELECT * FROM QVTCONTRATES WHERE FKZONE = 100 AND TRADE = 'PLUMB'",
    };
    for (const QString& statement : statements) {
        const std::string plan = sandbox.sql("SET PLANONLY; " + statement, "0Q0OP1", "OPERATOR").toStdString();
        EXPECT_THAT(plan, HasSubstr("INDEX"));
        EXPECT_THAT(plan, Not(HasSubstr("NATURAL"))) << statement.toStdString();
    }
}

TEST(Schema, BoardHearsOfNewAllocatedAndRecalledJobs) {
    test::Sandbox sandbox(test::Sandbox::Data::Demo);
    Person listener(sandbox, "0Q0OP1", "OPERATOR");
    Person caller(sandbox, "0Q0OP2", "OPERATOR");
    db::Events events(listener.connection, {"QVTNEWJOB", "QVTJOB_ALLOCATE", "QVTJOB_RECALL"});
    QStringList heard;
    events.onAlert.connect([&](const QString& name, int) { heard << name; });
    events.listen();

    const auto hearsOnly = [&](const QString& statement, const QString& event) {
        heard.clear();
        caller.work.execute("UPDATE QVTJOB SET URGENT = '1H' WHERE ID IN (:ID, :ID2)",
                            {{"ID", demo::allocatedToday[0]}, {"ID2", demo::unallocated[1]}});
        caller.work.execute(statement);
        caller.work.commit();
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard.contains(event); }, 60'000));
        EXPECT_EQ(heard, QStringList{event});
    };
    hearsOnly("INSERT INTO QVTJOB DEFAULT VALUES", "QVTNEWJOB");
    hearsOnly("UPDATE QVTJOB SET FKCONTRACTOR = " + QString::number(demo::contractor::anchor) +
                  " WHERE ID = " + QString::number(demo::unallocated[0]),
              "QVTJOB_ALLOCATE");
    hearsOnly("UPDATE QVTJOB SET FKCONTRACTOR = NULL WHERE ID = " + QString::number(demo::unallocated[0]),
              "QVTJOB_RECALL");
}

TEST(Schema, TwoPeopleCannotQueueTheSameJobs) {
    test::Sandbox sandbox(test::Sandbox::Data::Demo);
    Person first(sandbox, "0Q0AC1", "ACCOUNTS");
    Person second(sandbox, "0Q0AC2", "ACCOUNTS");
    for (const char* fill : {"SELECT * FROM QVTVOUCHERPROCESSINSERT", "SELECT * FROM QVTARPROCESSINSERT"}) {
        first.work.value(fill);
        EXPECT_THAT([&] { second.work.value(fill); },
                    testing::ThrowsMessage<db::Error>(HasSubstr("Batch records exist")));
    }
    second.work.commit();
    first.work.commit();
    EXPECT_EQ(sandbox.sql("SELECT COUNT(*), MAX(USERCREATE) FROM QVTBATCHES"), "15 AC1");
}

TEST(Schema, OpenWorkDoesNotBlockItsNeighbours) {
    test::Sandbox sandbox(test::Sandbox::Data::Demo);
    Person first(sandbox, "0Q0OP1", "OPERATOR", db::Isolation::Concurrency);
    Person second(sandbox, "0Q0OP2", "OPERATOR", db::Isolation::Concurrency);
    Person clerk(sandbox, "0Q0AC1", "ACCOUNTS");

    // Two allocations ring the same contractor, in a zone where it has had a turn and in one where it has not;
    // each one's turn counts at once, before either allocation ends.
    const auto turns = [&] {
        return sandbox.sql("SELECT FKZONE || ' ' || ALLOCATION FROM QVTZONEROTATOR WHERE FKCONTRACTOR = " +
                           QString::number(demo::contractor::anchor) +
                           " AND TRADE = 'PLUMB' AND FKZONE IN (0, 100) ORDER BY FKZONE");
    };
    QStringList before;
    for (Person* person : {&first, &second}) {
        QThread::msleep(5);
        person->work.execute("EXECUTE PROCEDURE QVTZONEROTATOR_IU(:ID, 100, 'PLUMB')",
                             {{"ID", demo::contractor::anchor}});
        person->work.execute("EXECUTE PROCEDURE QVTZONEROTATOR_IU(:ID, 0, 'PLUMB')",
                             {{"ID", demo::contractor::anchor}});
        const QStringList after = turns().split('\n');
        ASSERT_EQ(after.size(), 2);
        for (int zone = 0; zone < 2; ++zone)
            EXPECT_GT(after[zone], before.value(zone));
        before = after;
    }
    // A job that someone holds still takes comments and invoice lines.
    first.work.lock("QVTJOB", demo::invoiced[0]);
    clerk.work.execute("INSERT INTO QVTJOBCOMMENTS (FKJOB) VALUES (:JOB)", {{"JOB", demo::invoiced[0]}});
    clerk.work.execute("INSERT INTO QVTJOBITEMS (FKINVOICE, RATE) VALUES (9000, 100)");
    for (Person* person : {&first, &second, &clerk})
        person->work.commit();

    EXPECT_EQ(sandbox.sql("SELECT JOBCOST FROM QVTJOB WHERE ID = " + QString::number(demo::invoiced[0])), "345.40");
    EXPECT_EQ(sandbox.sql("SELECT FKZONE FROM QVTZONEROTATOR WHERE ALLOCATION > CURRENT_TIMESTAMP - 1 ORDER BY 1"),
              "0\n100");
}

} // namespace

// A database of the previous release may hold two rates for one item in one zone of a contractor's contract; the
// upgrade keeps the one with a rate, then the most used, gives it the others' uses and hold, and notes the others.
TEST(Schema, TheUpgradeKeepsOneRateOfEachItemAndZone) {
    test::Sandbox sandbox(test::Sandbox::Data::Demo);
    sandbox.sql("DROP INDEX UNQ_QVTRATES;");
    sandbox.sql(
        R"(INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKITEM, ITYPE, RTYPE, RATE, USECOUNT) VALUES (3030, 100, 120, 'L', 'A', 140, 9);
        INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKITEM, ITYPE, RTYPE, ONHOLD) VALUES (3030, 100, 110, 'L', 'N', 'Y');
        INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKITEM, ITYPE, RTYPE, RATE, USECOUNT) VALUES (3030, 100, 110, 'L', 'N', 0, 50);
        INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKITEM, ITYPE, RTYPE) VALUES (3030, 100, NULL, 'L', 'N');
        INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKITEM, ITYPE, RTYPE) VALUES (3030, 100, NULL, 'L', 'N');)");
    const QString before = sandbox.sql("SELECT COUNT(*) FROM QVTRATES");

    sandbox.sql(
        QString::fromUtf8(test::readFile(test::sourcePath("database/upgrades/31-one-rate-per-item-and-zone.sql"))));
    EXPECT_EQ(sandbox.sql("SELECT FKITEM, CAST(RATE AS NUMERIC(9,2)), USECOUNT, ONHOLD FROM QVTRATES "
                          "WHERE FKCONTREL = 3030 AND FKZONE = 100 ORDER BY FKITEM NULLS FIRST, ID"),
              "<null> <null> 0 N\n<null> <null> 0 N\n100 80.00 4 N\n110 90.00 53 Y\n120 140.00 11 N\n130 40.00 1 N\n"
              "140 150.00 0 N");
    EXPECT_EQ(sandbox.sql("SELECT COUNT(*) FROM QVTRATES").toInt(), before.toInt() - 3) << "rates without an item stay";
    EXPECT_THAT(sandbox.sql("SELECT NOTE FROM QVTCONTRACTOR WHERE ID = 3030").toStdString(),
                testing::AllOf(HasSubstr(": Second rate removed by the upgrade; LA in zone NORTH of contract CA-01 at "
                                         "135.00, kept 140.00"),
                               HasSubstr("LN in zone NORTH of contract CA-01 at no rate, kept 90.00"),
                               HasSubstr("LN in zone NORTH of contract CA-01 at 0.00, kept 90.00")));
    try {
        sandbox.sql("INSERT INTO QVTRATES (FKCONTREL, FKZONE, FKITEM) VALUES (3030, 100, 100)");
        ADD_FAILURE() << "a second rate after the upgrade";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("UNQ_QVTRATES"));
    }
}
