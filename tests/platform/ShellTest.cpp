#include "lib/platform/Shell.h"

#include "tests/support/Profile.h"

#include <fcntl.h>
#include <unistd.h>

using namespace platform;

namespace {

struct ShellTest : testing::Test {
    test::Profile profile;

    /// Really starts programs, with a script standing in for the desktop's tool of this name.
    void install(const QString& tool, const QByteArray& script) {
        QFile::setPermissions(profile.write("bin/" + tool, "#!/bin/sh\n" + script), QFile::ReadOwner | QFile::ExeOwner);
        profile.setVariable("PATH", profile.path("bin") + ':' + qEnvironmentVariable("PATH"));
        setLauncher([](Launch launch) {
            launch.wait = Launch::Wait::ToTheEnd;
            return spawn(launch);
        });
    }
};

TEST_F(ShellTest, ASecondCopyGetsThePasswordThroughAPipeAndNoOtherDescriptor) {
    startSecondCopy("pä ss\"word", {"/n"});
    Launch launch = profile.launches.value(0);
    EXPECT_EQ(launch.arguments, QStringList({"/pipe", "/n"}));

    // The copy is this program, running the case below.
    const int inheritable = fcntl(STDERR_FILENO, F_DUPFD, 200);
    profile.setVariable("QVT_TEST_PARENT_DESCRIPTOR", QString::number(inheritable));
    launch.arguments << "--gtest_filter=SecondCopy.*"
                     << "--gtest_output=xml:" + profile.path("copy.xml");
    launch.wait = Launch::Wait::ToTheEnd;
    EXPECT_EQ(spawn(launch).error, "");
    EXPECT_TRUE(profile.read("copy.xml").contains("handedOver"));
    close(inheritable);
}

TEST(SecondCopy, ReadsAPasswordOnlyWhenOneWasHandedOver) {
    const auto password = handedOverPassword(QCoreApplication::arguments());
    const int descriptor = qEnvironmentVariableIntValue("QVT_TEST_PARENT_DESCRIPTOR");
    if (descriptor == 0) {
        EXPECT_FALSE(password);
        return;
    }
    EXPECT_EQ(password.value_or(""), "pä ss\"word");
    EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
    RecordProperty("handedOver", true);
}

TEST_F(ShellTest, TheMailClientGetsTheDraftAsArguments) {
    install("xdg-email", "printf '%s\\n' \"$@\" > \"$HOME/arguments\"");
    const QString report = profile.write("a report; $(rm).pdf");
    EXPECT_TRUE(composeMail({{"a@example.org"}, "QVT\nReport", "`id`", {report}}));
    EXPECT_EQ(QString(profile.read("arguments")),
              "--utf8\n--subject\nQVT Report\n--body\n`id`\n--attach\n" + report + "\na@example.org\n");
}

TEST_F(ShellTest, FailuresAreReported) {
    install("xdg-email", "exit 3");
    install("pkexec", "exit 126");
    EXPECT_EQ(composeMail({.subject = "QVT Report"}).error, "xdg-email failed with code 3");
    EXPECT_EQ(composeMail({.attachments = {"/no/such.pdf"}}).error, "Cannot find /no/such.pdf");
    EXPECT_EQ(composeMail({.to = {"--attach"}}).error, "Not a valid address: --attach");
    EXPECT_EQ(runElevated("/bin/true", {}).error, "pkexec failed with code 126");
    EXPECT_FALSE(startProgram("/no/such/program"));
    EXPECT_FALSE(exploreFolder(profile.write("a file")));
}

} // namespace
