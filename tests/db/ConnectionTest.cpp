#include "lib/db/Events.h"
#include "lib/db/Users.h"
#include "lib/db/Waiting.h"
#include "tests/db/Shop.h"

#include <fcntl.h>
#include <unistd.h>

using namespace db;
using testing::HasSubstr;

using Connections = Shop;

#ifdef __SANITIZE_ADDRESS__
constexpr bool runsUnderAddressSanitizer = true;
#else
constexpr bool runsUnderAddressSanitizer = false;
#endif

TEST_F(Connections, RefuseARoleThatWasNotGranted) {
    Connection intruder(sandbox.login("0Q0OP2", "VISITOR"));
    EXPECT_THAT(ERROR_OF(intruder.connect()), HasSubstr("ISC ERROR CODE:335544472"));
    EXPECT_FALSE(intruder.isConnected());
    intruder.login = sandbox.login("SYSDBA", "VISITOR");
    intruder.connect();
}

TEST_F(Connections, SurviveTheLossOfTheServer) {
    addOrders(5000);
    DataSet orders(work, "orders", "SELECT * FROM ORDERS");
    Events events(connection, {"NEWS"});
    const auto getBusy = [&] {
        connection.connect();
        events.listen();
        orders.open();
        work.lock("ORDERS", 1);
    };

    getBusy();
    sandbox.sql("DELETE FROM MON$ATTACHMENTS WHERE MON$USER = '0Q0OP1'");
    EXPECT_THAT(ERROR_OF(work.commit()), HasSubstr("connection shutdown"));
    EXPECT_THAT(ERROR_OF(orders.count()), HasSubstr("connection shutdown"));
    EXPECT_FALSE(connection.isConnected());

    // The events hear of a killed server by themselves, before any statement; letting go of them says nothing.
    int lost = 0;
    events.onLost.connect([&] { ++lost; });
    connection.disconnect();
    getBusy();
    sandbox.kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lost > 0; }, 60000));
    EXPECT_FALSE(events.isListening());
    EXPECT_THAT(ERROR_OF(orders.count()), HasSubstr("ISC ERROR CODE:335544721"));
    connection.disconnect();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(orders.isOpen());
    EXPECT_THAT(ERROR_OF(connection.connect()), HasSubstr("ISC ERROR CODE:335544721"));

    sandbox.restart();
    getBusy();
    sandbox.kill();
}

TEST_F(Connections, OutliveServersThatDieJustAfterEventsWereAskedFor) {
    // The client library's thread that notices the loss calls back whatever is still asked for, at the same moment as
    // the listeners stop and the connection goes. Under load this crashed one round in a few hundred; raise the
    // rounds to hunt for it.
    const int rounds = std::max(20, qEnvironmentVariableIntValue("QVT_LOSS_ROUNDS"));
    addOrders(2000);
    connection.disconnect();
    for (int round = 0; round < rounds; ++round, sandbox.restart()) {
        SCOPED_TRACE(round);
        // All of it goes the moment the server has.
        Connection own(connection.login);
        Transaction ownWork(own, "own");
        DataSet orders(ownWork, "orders", "SELECT * FROM ORDERS");
        Events events(own, {"NEWS"});
        Events more(own, {"NEWS", "MORE"});
        const auto getBusy = [&] {
            own.connect();
            events.listen();
            more.listen();
            orders.open();
            ownWork.lock("ORDERS", 1);
        };
        getBusy();
        sandbox.kill();
        EXPECT_THROW(orders.count(), Error);
        own.disconnect();
        sandbox.restart();
        getBusy();
        sandbox.kill();
    }

    int heard = 0;
    Events events(connection, {"NEWS"});
    events.onAlert.connect([&](const QString&, int count) { heard += count; });
    connection.connect();
    events.listen();
    other.execute("EXECUTE BLOCK AS BEGIN POST_EVENT 'NEWS'; END");
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == 1; }, 20000));
}

TEST_F(Connections, MayDieBeforeWhatUsesThem) {
    auto own = std::make_unique<Connection>(connection.login);
    own->connect();
    auto transaction = std::make_unique<Transaction>(*own, "own");
    DataSet orders(*transaction, "orders", "SELECT * FROM ORDERS");
    Events events(*own, {"NEWS"});
    events.listen();
    orders.writes("ORDERS").lockOnEdit().open();
    orders.set("QTY", 9);

    own.reset();
    EXPECT_THROW(orders.open(), Error);
    transaction.reset();
    EXPECT_THROW(orders.open(), Error);
    EXPECT_EQ(other.execute("UPDATE ORDERS SET QTY = 0 WHERE QTY = 1"), 1);
}

TEST_F(Connections, LeaveNoSocketToAChildAndNoPasswordToTheMonitor) {
    Events events(connection, {"NEWS"});
    events.listen();
    for (const QFileInfo& file : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files)) {
        if (const int number = file.fileName().toInt(); number > 2 && file.symLinkTarget().contains("socket:")) {
            EXPECT_TRUE(fcntl(number, F_GETFD) & FD_CLOEXEC);
        }
    }

    QString shown;
    connection.onStatement.connect([&](const QString& sql) { shown = sql; });
    // This database refuses a login's own password outside its procedure, after the monitor has seen the statement.
    EXPECT_THAT(ERROR_OF(work.execute("ALTER CURRENT USER SET PASSWORD 'it''s mine'")), HasSubstr("OWN_PASSWORD"));
    EXPECT_EQ(shown, "ALTER CURRENT USER SET PASSWORD '***'");
}

TEST_F(Connections, DeliverEventsPostedWhileListeningUnlessPaused) {
    const auto post = [&](const QString& name) {
        other.execute("EXECUTE BLOCK AS BEGIN POST_EVENT '" + name + "'; END");
    };
    Events events(connection, {"ONE", "TWO"});
    Events witness(connection, {"ONE"});
    QString heard;
    int witnessed = 0;
    events.onAlert.connect([&](const QString& name, int count) { heard += (name + ' ').repeated(count); });
    witness.onAlert.connect([&](const QString&, int count) { witnessed += count; });

    witness.listen();
    post("ONE");
    events.listen();
    post("TWO");
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard == "TWO "; }, 60000)) << heard.toStdString();

    events.pause();
    post("ONE");
    post("ONE");
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed == 3; }, 60000));
    EXPECT_EQ(heard, "TWO ");
    events.resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == "TWO ONE ONE "; }, 60000));

    connection.disconnect();
    EXPECT_FALSE(events.isListening());
}

TEST(Users, AreKeptByAnAdministratorAndEachByHimself) {
    const test::Sandbox sandbox;
    sandbox.sql(R"(GRANT RDB$ADMIN TO "0Q0ADM")");
    Users administrator(sandbox.login("0Q0ADM", "RDB$ADMIN"));
    administrator.add({"0q0new", "Zoë", "-", "O'Neil"}, "-pä'ss");

    Login login = sandbox.login();
    login.user = "0q0new";
    login.password = "-pä'ss";
    Users own(login);
    EXPECT_EQ(own.find("0Q0NEW").value().firstName, "Zoë");
    EXPECT_FALSE(own.find("0Q0ADM"));
    EXPECT_THROW(own.modify({"0Q0ADM"}, "mine"), Error);
    own.modify({"0Q0NEW", "Zoe", "", "O'Neil"});
    // This database takes a login's own new password only through its procedure, which dates it.
    EXPECT_THAT(ERROR_OF(own.modify({"0Q0NEW", "Zoe", "", "O'Neil"}, "second")), HasSubstr("OWN_PASSWORD"));
    administrator.modify({"0Q0NEW", "Zoe", "", "O'Neil"}, "second");
    EXPECT_THAT(ERROR_OF(own.list()), HasSubstr("ISC ERROR CODE:335544472"));
    login.password = "second";
    EXPECT_EQ(Users(login).list().at(0).middleName, "");

    administrator.remove("0Q0NEW");
    EXPECT_FALSE(administrator.find("0Q0NEW"));
    EXPECT_THROW(administrator.remove("0Q0NEW"), Error);
}

TEST_F(Connections, WaitForAServerThatIsBusyForLongerThanSilenceIsBorne) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    // The server works, and the link is quiet, until it answers.
    const Value loops = work.value("EXECUTE BLOCK RETURNS (N BIGINT) AS DECLARE ENDS TIMESTAMP; BEGIN"
                                   " ENDS = DATEADD(14 SECOND TO CAST('NOW' AS TIMESTAMP)); N = 0;"
                                   " WHILE (CAST('NOW' AS TIMESTAMP) < ENDS) DO N = N + 1; SUSPEND; END");
    const auto waited = steady_clock::now() - start;
    std::cout << "A busy server answered after " << duration_cast<milliseconds>(waited).count() << " ms\n";
    EXPECT_GT(loops.integer(), 0);
    // Its 14 seconds are counted on the server's clock, whose grain differs from ours. A second less is still well
    // past the 10 seconds of silence after which a link counts as lost.
    EXPECT_GE(waited, 13s);
    EXPECT_TRUE(connection.isConnected());
}

namespace {

/// Statements that keep the server at work for 14 seconds: one in its execute and one in its first row. Each changes
/// order 1 first.
const QStringList busyStatements{
    "EXECUTE BLOCK AS DECLARE ENDS TIMESTAMP; BEGIN UPDATE ORDERS SET QTY = 99 WHERE ID = 1;"
    " ENDS = DATEADD(14 SECOND TO CAST('NOW' AS TIMESTAMP)); WHILE (CAST('NOW' AS TIMESTAMP) < ENDS) DO ENDS = ENDS; END",
    "EXECUTE BLOCK RETURNS (N BIGINT) AS DECLARE ENDS TIMESTAMP; BEGIN UPDATE ORDERS SET QTY = 99 WHERE ID = 1;"
    " ENDS = DATEADD(14 SECOND TO CAST('NOW' AS TIMESTAMP)); N = 0;"
    " WHILE (CAST('NOW' AS TIMESTAMP) < ENDS) DO N = N + 1; SUSPEND; END",
};

} // namespace

TEST_F(Connections, LetAWaiterCancelALongStatementAndKeepTheConnection) {
    using namespace std::chrono;
    int waits = 0;
    steady_clock::time_point cancelled;
    const auto stopWaiting = qScopeGuard([] { setWaiter({}); });
    setWaiter([&](PendingCall& call) {
        ++waits;
        for (const auto start = steady_clock::now(); !call.waitFor(milliseconds(25));)
            if (!call.isCancelled() && steady_clock::now() - start > seconds(1)) {
                cancelled = steady_clock::now();
                call.cancel();
            }
    });

    for (const QString& sql : busyStatements) {
        SCOPED_TRACE(sql.toStdString());
        waits = 0;
        EXPECT_THROW(work.value(sql), Abort);
        const auto ended = steady_clock::now() - cancelled;
        std::cout << "A cancelled statement ended " << duration_cast<milliseconds>(ended).count() << " ms later\n";
        EXPECT_LT(ended, seconds(1));
        EXPECT_EQ(waits, 1);
        EXPECT_TRUE(connection.isConnected());
        EXPECT_EQ(work.value("SELECT QTY FROM ORDERS WHERE ID = 1").integer(), 1) << "undone";
        work.commit();
        EXPECT_EQ(other.value("SELECT QTY FROM ORDERS WHERE ID = 1").integer(), 1);
    }
}

TEST_F(Connections, HoldBackServerEventsUntilALongCallIsBack) {
    using namespace std::chrono;
    Events events(connection, {"NEWS"});
    events.listen();
    int heard = 0;
    int heardDuringTheWait = -1;
    events.onAlert.connect([&](const QString&, int count) { heard += count; });
    const auto stopWaiting = qScopeGuard([] { setWaiter({}); });
    setWaiter([&](PendingCall& call) {
        other.execute("EXECUTE BLOCK AS BEGIN POST_EVENT 'NEWS'; END");
        for (const auto start = steady_clock::now(); !call.waitFor(milliseconds(10));) {
            QCoreApplication::processEvents();
            if (!call.isCancelled() && steady_clock::now() - start > seconds(1))
                call.cancel();
        }
        heardDuringTheWait = heard;
    });
    EXPECT_THROW(work.value(busyStatements[0]), Abort);
    EXPECT_EQ(heardDuringTheWait, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == 1; }, 10000));
}

TEST_F(Connections, HearEventsAllDayWithoutGrowing) {
    // Each answer comes in an object of the client library's, about 200 bytes, kept until it is let go of. Letting go
    // of it at the wrong moment cancels the next request, of this listener or of another on the same connection.
    Events one(connection, {"ONE"});
    Events both(connection, {"ONE", "TWO"});
    int heardOne = 0, heardBoth = 0;
    one.onAlert.connect([&](const QString&, int count) { heardOne += count; });
    both.onAlert.connect([&](const QString&, int count) { heardBoth += count; });
    one.listen();
    both.listen();
    const auto postAndHear = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            const int before = heardBoth;
            other.execute(round % 2 ? "EXECUTE BLOCK AS BEGIN POST_EVENT 'ONE'; END"
                                    : "EXECUTE BLOCK AS BEGIN POST_EVENT 'TWO'; END");
            ASSERT_TRUE(QTest::qWaitFor([&] { return heardBoth > before; }, 20000)) << round;
        }
    };
    const auto resident = [] {
        QFile status("/proc/self/statm");
        EXPECT_TRUE(status.open(QIODevice::ReadOnly));
        return status.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE));
    };

    postAndHear(200);
    const double before = resident();
    postAndHear(1000);
    const double grown = resident() - before;
    EXPECT_TRUE(QTest::qWaitFor([&] { return heardOne == 600; }, 20000)) << heardOne;
    EXPECT_EQ(heardBoth, 1200);
    // The address sanitizer's quarantine keeps what is freed.
    if (!runsUnderAddressSanitizer) {
        EXPECT_LT(grown / 1000, 100) << "bytes a round, of 1.5 answers"; // 287 before
    }
}
