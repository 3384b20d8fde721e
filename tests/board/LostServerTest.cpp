// A desk that only watches its board while the server dies, and comes back.
#include "QVT/core/Main.h"
#include "QVT/core/board/BoardData.h"
#include "tests/desk/Desk.h"
#include "tests/support/Demo.h"

using namespace std::chrono;

namespace {

/// Answers each message in turn, and returns their captions.
QStringList answerAll(test::Desk& desk) {
    QStringList captions;
    while (desk.hasDialog() && captions.size() < 5) {
        captions << desk.frontCaption();
        desk.expectDialog().answer();
    }
    return captions;
}

TEST(LostServer, AWatchingBoardSaysSoOnceWithinSecondsAndIsLiveAgainAfterTheConnectionTest) {
    test::Desk desk{test::Sandbox::Data::Demo};
    // The loss reaches the program's handler, which answers it.
    forms::setExceptionObserver({});
    desk.login("OP1", "OPERATOR");
    const QString live = "D:" + desk.site.server;
    EXPECT_EQ(Main->status(1), live);
    EXPECT_FALSE(desk.sees("these lists are not live"));

    const auto killed = steady_clock::now();
    desk.sandbox().kill();
    desk.waitUntil([&] { return desk.hasDialog(); }, 120s);
    const auto told = duration_cast<milliseconds>(steady_clock::now() - killed);
    std::cout << "A killed server was told after " << told.count() << " ms\n";
    // Well within the auto-save's five minutes, on a loaded machine too.
    EXPECT_LT(told, 60s);
    EXPECT_EQ(Main->status(1), "Not live: " + live);
    desk.screenshot("board-server-lost");
    EXPECT_EQ(answerAll(desk), QStringList{"Server Not Available"});
    EXPECT_TRUE(desk.sees("Server Not Available: these lists are not live until the connection is back"));
    desk.screenshot("board-not-live");
    // Neither the quiet check nor the auto-save tells it again.
    desk.run([] { Main->TransactionTimerTimer(); }).expectNoDialog();

    desk.sandbox().restart();
    desk.menu("File > Preferences").expectWindow("QVT Preferences").click("Test Connection");
    desk.expectDialog("Connection Test Procedure").answer("Yes");
    desk.expectWindow("QVT Test Connection").fill("User Name:", "OP1").choose("Role:", "OPERATOR");
    desk.fill("Password:", desk.site.login("OP1").password).press("Return");
    desk.expectDialog("Connection Test Success").answer();
    desk.click("Save & Close");
    EXPECT_EQ(Main->status(1), live);
    EXPECT_FALSE(desk.sees("these lists are not live"));

    // Its events are heard again: a colleague's call comes up by itself.
    const qint64 job = desk.databaseAs("OP2", "OPERATOR")
                           .insert("QVTJOB", {{"FKJOB", demo::project}, {"CALLDATE", QDateTime::currentDateTime()}});
    auto list = desk.grid("IB_QJobsUnAssigned");
    desk.waitUntil([&] { return list.find("ID", job) >= 0; });
}

TEST(LostServer, SaveEditsThatMeetsTheLossSaysSoInWordsAlone) {
    test::Desk desk{test::Sandbox::Data::Demo};
    forms::setExceptionObserver({});
    // A manager's desk has no board to watch, and finds the loss with its next save.
    desk.login("MGR", "MANAGER");
    desk.sandbox().kill();
    desk.press("Ctrl+S");
    EXPECT_EQ(answerAll(desk), QStringList{"Server Not Available"}) << "and no bare number before it";
}

} // namespace
