#include "lib/platform/Dialer.h"

#include "tests/support/Profile.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace platform;

namespace {

/// A pseudo-terminal stands on COM4.
struct DialerTest : testing::Test {
    test::Profile profile;
    const int modem = posix_openpt(O_RDWR | O_NOCTTY);
    QStringList events;
    QString status;
    bool answer = true;
    TDialer dialer{[this](TDialer::Message kind, const QString& text) {
        if (kind == TDialer::Message::Information)
            events << receivedLine();
        events << text;
        return answer;
    }};

    DialerTest() {
        unlockpt(modem);
        overrideDeployment("Dialler/COM4", ptsname(modem));
        dialer.ComPort = dpCOM4;
    }
    ~DialerTest() override { close(modem); }

    QString receivedLine() const {
        QByteArray line;
        pollfd input{modem, POLLIN};
        for (char c = 0; c != '\n' && poll(&input, 1, 30'000) > 0 && read(modem, &c, 1) == 1;)
            line += c;
        return line;
    }

    QString dial(const QString& number) {
        dialer.NumberToDial = number;
        dialer.Dial(status);
        return status;
    }
};

TEST_F(DialerTest, TheModemGetsDialCharactersOnlyAndHangsUpAfterThePickUp) {
    dialer.Confirm = false;
    EXPECT_EQ(dial("0,(02) 5550-0100#;\r\nATZ"), "OK");
    events << receivedLine();
    EXPECT_EQ(events, QStringList({"ATDT0,0255500100#\r\n", "Pick up phone", "ATH\r\n"}));
}

TEST_F(DialerTest, DeclinedAndFailedCalls) {
    answer = false;
    EXPECT_EQ(dial("5550 0100"), "");
    dialer.Confirm = false;
    EXPECT_EQ(dial("none"), "DIALERROR");
    overrideDeployment("Dialler/COM4", profile.path("no-such-port"));
    EXPECT_EQ(dial("5550 0100"), "COMOPENERROR");
    EXPECT_EQ(events, QStringList({"About to dial the number 5550 0100. Are you sure?", "Unable to dial number",
                                   "Unable to open COM4"}));
}

TEST_F(DialerTest, TheDesktopIsAskedWithoutAnyMessage) {
    dialer.Mode = mTapi;
    EXPECT_EQ(dial("+61 2 5550 0100#"), "TapiConnected");
    EXPECT_EQ(profile.launches.value(0).arguments, QStringList("tel:+61255500100%23"));
    EXPECT_EQ(dial(QString(80, '1')), "TapiConnected");
    EXPECT_EQ(dial(QString(81, '1')), "TapiInvalidAddress");
    profile.launchError = "no handler";
    EXPECT_EQ(dial("000"), "TapiNotAvailable");
    EXPECT_TRUE(events.isEmpty());
}

} // namespace
