// The database server falls silent in the middle of the work: its packets are lost, and nothing says why.
#include "QVT/jobs/frames/JobDetails.h"
#include "lib/platform/net/Network.h"
#include "tests/allocation/CallCentre.h"
#include "tests/desk/Colleague.h"
#include "tests/outages/Ledgers.h"
#include "tests/support/Demo.h"
#include "tests/support/PrivateNetwork.h"

#include <atomic>
#include <thread>

using namespace test;
using namespace testing;
using namespace std::chrono;

namespace {

/// Answers each message in turn, and returns their captions. A call that the server leaves unanswered long enough
/// for the wait window to show, as on a slow machine, is waited for until the loss is noticed.
QStringList answerAll(Desk& desk) {
    const QDeadlineTimer waiting(60s);
    QStringList captions;
    while (desk.hasDialog() && captions.size() < 6) {
        if (desk.frontCaption() == "Waiting for the Server") {
            if (waiting.hasExpired())
                desk.fail("The wait for the server does not end.");
            QThread::msleep(5);
            continue;
        }
        captions << desk.frontCaption();
        desk.expectDialog().answer();
    }
    return captions;
}

milliseconds timed(const std::function<void()>& work) {
    const auto start = steady_clock::now();
    work();
    return duration_cast<milliseconds>(steady_clock::now() - start);
}

TEST(SilentLink, TheDeskSaysSoWithinSecondsSavesNothingAndCloses) {
    QVT_NEEDS_PRIVATE_NETWORK();
    PrivateNetwork network;
    CallCentre desk;
    forms::setExceptionObserver({});
    const QString query = "SELECT CALLERNAME, PROBLEM FROM QVTJOB WHERE ID = " + QString::number(demo::unallocated[0]);
    const QStringList before = desk.db.lines(query);
    desk.login("OP1", "OPERATOR");
    desk.run([] { ViewJobDetails(demo::unallocated[0]); }).fill("Caller:", "Zed").fill("PROBLEM", "Smoke");
    network.silence();

    const milliseconds saving = timed([&] { desk.press("Ctrl+S"); });
    EXPECT_EQ(answerAll(desk).count("Server Not Available"), 1);
    desk.closeWindow();
    EXPECT_EQ(answerAll(desk).count("Server Not Available"), 1) << "the window's work given up, and the board";
    const milliseconds searching = timed([&] { desk.press("F3"); });
    EXPECT_THAT(answerAll(desk), Contains("Server Not Available")) << "the board's search";
    std::cout << "A silent server was told after " << saving.count() << " ms, and then at once: " << searching.count()
              << " ms\n";
    EXPECT_LT(saving, 15s);
    EXPECT_LT(searching, 2s);

    for (int attempt = 0; attempt < 3 && !desk.hasEnded(); ++attempt) {
        desk.closeWindow();
        answerAll(desk);
    }
    EXPECT_TRUE(desk.hasEnded()) << "The program cannot be closed.";
    network.restore();
    SideConnection admin(desk.site.login("SYSDBA"));
    EXPECT_EQ(admin.lines(query), before);
}

TEST(SilentLink, AWatchingBoardSaysSoOnceWithinSeconds) {
    QVT_NEEDS_PRIVATE_NETWORK();
    PrivateNetwork network;
    CallCentre desk;
    forms::setExceptionObserver({});
    desk.login("OP1", "OPERATOR");
    network.silence();
    // Nothing that the desk does meets the silence: its quiet check does, or its events' own link.
    const milliseconds told = timed([&] {
        const QDeadlineTimer deadline(2min);
        while (!desk.hasDialog() || desk.frontCaption() == "Waiting for the Server") {
            if (deadline.hasExpired())
                desk.fail("The board never told of its silent server.");
            desk.settle();
            QThread::msleep(5);
        }
    });
    std::cout << "A silent server under a watching board was told after " << told.count() << " ms\n";
    EXPECT_THAT(answerAll(desk), ElementsAre("Server Not Available"));
    EXPECT_LT(told, 60s);
    EXPECT_THAT(Main->status(1).toStdString(), StartsWith("Not live: "));
    network.restore();
}

/// Whether someone holds a queue row of the run, which he does while he sends its document. It is only read: a probe
/// that locked the rows, however briefly, would have the run pass over the rows it meets, and on a slow machine hold
/// a later document.
bool aRowIsHeld(Desk& desk, int type) {
    db::Transaction probe(desk.db.connection(), "Probe", db::Isolation::ReadCommittedNoRecordVersion,
                          db::Access::ReadOnly);
    try {
        probe.value("SELECT COUNT(*) FROM QVTBATCHES WHERE BTYPE=:BTYPE", {{"BTYPE", type}});
        probe.rollbackAndClose();
        return false;
    } catch (const db::Error& error) {
        probe.rollbackAndClose();
        if (!error.isConflict())
            throw;
        return true;
    }
}

/// AC1's run waits for the mail server at its first mail, with that document's rows held, when his desk falls silent.
/// The server keeps his rows held, as it never hears of his end. AC2's runs send the rest, say what they could not
/// send, and leave it queued.
void expectAColleaguesSilentDeskNamed(const DueRun& due, int type, const QString& books) {
    PrivateNetwork network;
    AccountsDesk desk;
    const auto usual = platform::networkTimeout();
    platform::setNetworkTimeout(1s);
    const auto restore = qScopeGuard([usual] { platform::setNetworkTimeout(usual); });
    desk.login("AC2", "ACCOUNTS");
    Colleague other(desk, "AC1", "ACCOUNTS");
    other.shareOutput(desk);
    desk.mail().hang();
    other.menu(due.command).async().answer(due.confirmation, "OK");
    desk.waitUntil([&] { return aRowIsHeld(desk, type); });
    network.silence(other.processId());
    desk.mail().resume();

    for (int run = 0; run < 2; ++run) {
        Prompt incomplete = desk.repeat(due)
                                .expectDialog(due.initials + " Broadcast Incomplete")
                                .says("1 record is held by another session and was not sent.");
        desk.screenshot(due.initials + "-broadcast-incomplete");
        incomplete.answer();
        EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM QVTBATCHES WHERE BTYPE=:BTYPE", {{"BTYPE", type}}), 1);
        EXPECT_EQ(desk.db.lines(due.booksSql).value(0), books);
    }
    other.kill();
    network.restore();
}

TEST(SilentLink, TheRowsOfAColleaguesSilentApRunAreNamedAndStayQueued) {
    QVT_NEEDS_PRIVATE_NETWORK();
    expectAColleaguesSilentDeskNamed(payable, 2, "N|N|7|7");
}

TEST(SilentLink, TheRowsOfAColleaguesSilentArRunAreNamedAndStayQueued) {
    QVT_NEEDS_PRIVATE_NETWORK();
    expectAColleaguesSilentDeskNamed(receivable, 3, "404000|I||");
}

/// The link falls silent once the run's first mail has arrived, with the installation's own time-outs: the mail that
/// follows waits the longest, and the run's calls and its tidying up meet the loss. The user is told once.
void expectARunThatLosesItsServerToSaySoOnce(const DueRun& due) {
    PrivateNetwork network;
    AccountsDesk desk;
    forms::setExceptionObserver({});
    desk.login("AC2", "ACCOUNTS");
    // On a thread of its own, as the run's mail may hold this one; it ends on every path, as the run does.
    std::atomic_bool silenced = false;
    std::jthread link([&](const std::stop_token& runOver) {
        while (!runOver.stop_requested() && desk.mail().mails().isEmpty())
            QThread::msleep(3);
        if (!runOver.stop_requested()) {
            network.silence();
            silenced = true;
        }
    });
    desk.menu(due.command).expectDialog(due.confirmation).answer("OK");
    link.request_stop();
    link.join();
    ASSERT_TRUE(silenced) << "No mail arrived";
    EXPECT_THAT(answerAll(desk), ElementsAre("Server Not Available"));
    network.restore();
}

TEST(SilentLink, AnApRunThatLosesItsServerSaysSoOnce) {
    QVT_NEEDS_PRIVATE_NETWORK();
    expectARunThatLosesItsServerToSaySoOnce(payable);
}

TEST(SilentLink, AnArRunThatLosesItsServerSaysSoOnce) {
    QVT_NEEDS_PRIVATE_NETWORK();
    expectARunThatLosesItsServerToSaySoOnce(receivable);
}

} // namespace
