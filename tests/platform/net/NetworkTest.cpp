#include "lib/platform/net/Ftp.h"
#include "lib/platform/net/Http.h"
#include "lib/platform/net/Mail.h"
#include "lib/platform/net/Ping.h"
#include "tests/platform/net/Support.h"

#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

struct Network : testing::Test {
    ~Network() override {
        setIdleTimeout(1s);
        setNetworkTimeout(30s);
    }
};

TEST_F(Network, EveryCallGivesUpOnASilentServer) {
    test::AdapterServer server;
    server.hang();
    setNetworkTimeout(1s);
    const Mail mail{.from = {"a@example.org"}, .to = {{"b@example.org"}}};
    const std::function<void()> calls[] = {
        [&] { sendMail({server.host()}, mail); },
        [&] { checkFtpFolder({server.host()}, "/"); },
        [&] { httpPost(QUrl(server.address()), "x", "text/xml"); },
    };
    for (const auto& call : calls)
        EXPECT_THAT(call, testing::ThrowsMessage<NetworkError>(testing::ContainsRegex("time|slow")));
}

// One time-out of silence ends a call: not one more for the farewell that follows, nor a speed averaged over seconds.
TEST_F(Network, ASilentServerIsGivenUpOnAfterOneTimeOut) {
    constexpr auto timeout = 3s;
    setNetworkTimeout(timeout);
    test::MailServer mailServer;
    mailServer.leaveUnanswered(1);
    test::AdapterServer adapter;
    adapter.hang();
    const Mail mail{.from = {"a@example.org"}, .to = {{"b@example.org"}}};
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"a mail whose end is not answered", [&] { sendMail({mailServer.host()}, mail); }},
        {"a post to a server that says nothing", [&] { httpPost(QUrl(adapter.address()), "x", "text/xml"); }},
    };
    for (const auto& [what, call] : calls) {
        QElapsedTimer waited;
        waited.start();
        EXPECT_THAT(call, test::failsWith("does not answer")) << what;
        EXPECT_GE(waited.elapsed(), 2900) << what;
        EXPECT_LT(waited.elapsed(), 5000) << what << ": twice the time-out would be 6 s";
    }
}

TEST_F(Network, WindowsPaintDuringACallButTimersWait) {
    struct Window : QWidget {
        std::function<void()> painted = [] {};
        void paintEvent(QPaintEvent*) override { painted(); }
    } window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60'000));
    test::AdapterServer server;
    server.hang();
    window.painted = [&] { server.resume(); };
    window.update();
    QTimer autoSave;
    autoSave.setSingleShot(true);
    autoSave.start(0);
    setIdleTimeout(10ms);

    EXPECT_EQ(httpPost(QUrl(server.address()), "x", "text/xml"), "Message accepted");
    EXPECT_TRUE(autoSave.isActive());
}

TEST_F(Network, PingWorksWithAndWithoutRoot) {
    const auto check = [] {
        EXPECT_TRUE(Ping("127.0.0.1"));
        EXPECT_TRUE(Ping("localhost:1"));
        EXPECT_FALSE(Ping(""));
        EXPECT_FALSE(Ping("255.255.255.255"));
        EXPECT_FALSE(Ping("no such host"));
    };
    check();
    // The bare system call drops the rights of this thread alone, and of those it starts.
    std::jthread([&] {
        syscall(SYS_setresuid, 65534, 65534, 65534);
        check();
    });
}

} // namespace
