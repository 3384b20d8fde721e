// The server works on one statement for longer than a user can wait without a word.
#include "QVT/core/LocalStore.h"
#include "QVT/core/Main.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "tests/allocation/CallCentre.h"

using namespace test;
using namespace std::chrono;

namespace {

/// Changes job 413000 and then keeps the server at work for 15 seconds.
const QString busyStatement = "EXECUTE BLOCK AS DECLARE ENDS TIMESTAMP; BEGIN"
                              " UPDATE QVTJOB SET CALLERNAME = 'Half' WHERE ID = 413000;"
                              " ENDS = DATEADD(15 SECOND TO CAST('NOW' AS TIMESTAMP));"
                              " WHILE (CAST('NOW' AS TIMESTAMP) < ENDS) DO ENDS = ENDS; END";

TEST(BusyServer, SaysThatItWaitsAndCancelsTheStatementOnRequestKeepingTheConnection) {
    CallCentre desk;
    const QString caller = desk.job(413000, "CALLERNAME");
    desk.login("OP1", "OPERATOR");

    const auto start = steady_clock::now();
    desk.run([] { dmLocalStore->IB_Transaction1.execute(busyStatement); });
    const auto shown = steady_clock::now() - start;
    auto waiting = desk.expectDialog("Waiting for the Server").says("still working");
    desk.screenshot("waiting-for-the-server");
    const auto cancelling = steady_clock::now();
    waiting.answer("Cancel").expectNoDialog();
    const auto cancelled = steady_clock::now() - cancelling;
    std::cout << "The wait was shown after " << duration_cast<milliseconds>(shown).count()
              << " ms, and the statement cancelled in " << duration_cast<milliseconds>(cancelled).count() << " ms\n";
    EXPECT_GE(shown, 3s);
    EXPECT_LT(shown, 6s);
    EXPECT_LT(cancelled, 1s);

    desk.press("Ctrl+S");
    desk.run([] { ViewJobDetails(413000); }).expectWindow("Job Details");
    EXPECT_EQ(desk.valueOf("Caller:"), caller);
    EXPECT_EQ(desk.job(413000, "CALLERNAME"), caller) << "nothing of the statement is kept";
}

TEST(BusyServer, RunsNothingElseInTheMiddleOfAShorterWait) {
    CallCentre desk;
    desk.login("OP1", "OPERATOR");
    bool ran = false;
    bool ranDuringTheWait = true;
    desk.run([&] {
        forms::later(Main, [&] { ran = true; });
        dmLocalStore->IB_Transaction1.value("EXECUTE BLOCK RETURNS (N INT) AS DECLARE ENDS TIMESTAMP; BEGIN N = 0;"
                                            " ENDS = DATEADD(1 SECOND TO CAST('NOW' AS TIMESTAMP));"
                                            " WHILE (CAST('NOW' AS TIMESTAMP) < ENDS) DO N = N + 1; SUSPEND; END");
        ranDuringTheWait = ran;
    });
    EXPECT_FALSE(ranDuringTheWait) << "a queued call ran in the middle of the command";
    EXPECT_TRUE(ran);
}

} // namespace
