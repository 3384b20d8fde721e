// The database server falls silent in the middle of the work: its packets are lost, and nothing says why.
#include "QVT/jobs/frames/JobDetails.h"
#include "tests/allocation/CallCentre.h"
#include "tests/support/Demo.h"
#include "tests/support/PrivateNetwork.h"

using namespace test;
using namespace testing;
using namespace std::chrono;

namespace {

/// Answers each message in turn, and returns their captions.
QStringList answerAll(Desk& desk) {
    QStringList captions;
    while (desk.hasDialog() && captions.size() < 6) {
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
    EXPECT_THAT(answerAll(desk), Contains("Server Not Available"));
    desk.closeWindow();
    answerAll(desk);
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

} // namespace
