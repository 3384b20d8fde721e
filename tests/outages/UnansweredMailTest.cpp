// A mail server that takes a run's mail in and then says nothing more: the run waits for it once.
#include "lib/platform/net/Network.h"
#include "tests/outages/Ledgers.h"

using namespace test;
using namespace std::chrono_literals;

namespace {

TEST(UnansweredMail, ARunIsToldOfTheSilenceAfterOneTimeOutNotAfterTwo) {
    AccountsDesk desk;
    const auto usual = platform::networkTimeout();
    platform::setNetworkTimeout(4s);
    const auto restore = qScopeGuard([usual] { platform::setNetworkTimeout(usual); });
    desk.login("AC2", "ACCOUNTS");
    desk.mail().leaveUnanswered(1);
    QElapsedTimer running;
    running.start();
    desk.menu(payable.command).expectDialog(payable.confirmation).answer("OK");
    desk.expectDialog("AP Broadcast Error").says("The server 127.0.0.1 does not answer").answer();
    EXPECT_GE(running.elapsed(), 4000);
    EXPECT_LT(running.elapsed(), 7000) << "twice the time-out would be 8 s";
}

} // namespace
