// The server works on one statement for longer than a user can wait without a word.
#include "QVT/core/LocalStore.h"
#include "QVT/core/Main.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "tests/allocation/CallCentre.h"
#include "tests/support/Demo.h"

using namespace test;
using namespace std::chrono;

namespace {

TEST(BusyServer, SaysThatItWaitsAndCancelsTheSaveOnRequestAndTheNextOneGoesThrough) {
    CallCentre desk;
    const QString caller = desk.job(demo::unallocated[0], "CALLERNAME");
    desk.db.execute("CREATE TRIGGER SLOW_CALLER FOR QVTJOB BEFORE UPDATE POSITION 99 AS DECLARE ENDS TIMESTAMP; BEGIN"
                    " IF (NEW.CALLERNAME = 'Slow') THEN BEGIN ENDS = DATEADD(15 SECOND TO CAST('NOW' AS TIMESTAMP));"
                    " WHILE (CAST('NOW' AS TIMESTAMP) < ENDS) DO ENDS = ENDS; END END");
    desk.login("OP1", "OPERATOR");
    desk.run([] { ViewJobDetails(demo::unallocated[0]); }).fill("Caller:", "Slow");

    const auto start = steady_clock::now();
    desk.press("Ctrl+S");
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
    EXPECT_EQ(desk.job(demo::unallocated[0], "CALLERNAME"), caller);

    desk.fill("Caller:", "Quick").press("Ctrl+S").expectNoDialog();
    EXPECT_EQ(desk.job(demo::unallocated[0], "CALLERNAME"), "Quick");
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
