#include "lib/platform/net/CrashReporter.h"
#include "lib/platform/Shell.h"
#include "tests/platform/net/Support.h"

using namespace platform;
using testing::HasSubstr;
using testing::Not;
using Outcome = CrashReporter::Outcome;

namespace {

[[gnu::noinline]] void failDeepInside(const char* message) {
    throw std::logic_error(message);
}

std::string unpacked(const QByteArray& file) {
    return test::run("gzip", {"-d"}, file).toStdString();
}

struct CrashReports : testing::Test {
    test::MailServer server;
    test::ScratchFolder folder;
    QStringList failures;
    CrashReporter reporter{.sendMode = CrashReporter::SendMode::Smtp,
                           .smtp = {server.host(), "qvt", "mailSecret"},
                           .from = {"qvt@example.org"},
                           .to = {"support@example.org"},
                           .outputFolder = folder.filePath("not/there/yet"),
                           .failed = [this](const QString& reason) { failures << reason; }};

    Outcome crash(const char* message = "Out of order") {
        try {
            failDeepInside(message);
        } catch (const std::exception& error) {
            EXPECT_ANY_THROW(throw 1) << "a later exception must not take this one's trace";
            return reporter.report(error);
        }
        return {};
    }

    int savedReports() const { return QDir(reporter.outputFolder, "*.gz").count(); }
};

TEST_F(CrashReports, MailTheTraceOfTheThrowAndNoPassword) {
    reporter.passwords = [] { return QStringList{"", "dbSecret"}; };
    ASSERT_EQ(crash("Out of order: dbSecret mailSecret"), Outcome::Sent);

    const auto mail = server.mails().value(0);
    EXPECT_EQ(mail.recipients, QStringList{"support@example.org"});
    const std::string report = unpacked(mail.attachments.value(0).bytes);
    EXPECT_THAT(report, HasSubstr("(std::logic_error):\nOut of order"));
    EXPECT_THAT(report, HasSubstr("Stack trace:\n(anonymous namespace)::failDeepInside(char const*)"));
    EXPECT_THAT(report + (mail.subject() + mail.text).toStdString(), Not(HasSubstr("Secret")));
}

TEST_F(CrashReports, LeaveOnlyWhenFilterUserAndModeAgree) {
    reporter.filter = [](const std::exception& error) { return !QString(error.what()).contains("Login failed"); };
    reporter.dialog = [](const CrashReport& report) { return report.message == "Send me"; };
    reporter.useDialog = true;
    EXPECT_EQ(crash("Login failed"), Outcome::Filtered);
    EXPECT_EQ(savedReports(), 0);
    EXPECT_EQ(crash(), Outcome::Saved);
    EXPECT_EQ(crash("Send me"), Outcome::Sent);
    reporter.useDialog = false;
    EXPECT_EQ(crash(), Outcome::Sent);
    reporter.sendMode = CrashReporter::SendMode::None;
    EXPECT_EQ(crash(), Outcome::Saved);
    EXPECT_EQ(server.mails().size(), 2);
    EXPECT_EQ(savedReports(), 4);
    EXPECT_EQ(failures, QStringList());
}

TEST_F(CrashReports, TellOfAFailedSend) {
    server.stop();
    EXPECT_EQ(crash(), Outcome::Failed);

    reporter.sendMode = CrashReporter::SendMode::MailClient;
    QString attached;
    setLauncher([&](const Launch& launch) {
        attached = launch.arguments.value(launch.arguments.indexOf("--attach") + 1);
        return Launched{"No mail client"};
    });
    EXPECT_EQ(crash(), Outcome::Failed);
    setLauncher({});

    EXPECT_THAT(unpacked(test::readFile(attached)), HasSubstr("Out of order"));
    ASSERT_EQ(failures.size(), 2);
    EXPECT_THAT(failures[0].toStdString(), HasSubstr("connect"));
    EXPECT_EQ(failures[1], "No mail client");
}

TEST(Passwords, AreMaskedWhereverTheyAreIntroduced) {
    const std::pair<const char*, const char*> cases[] = {
        {"ALTER USER X PASSWORD 'it''s' FIRSTNAME 'Al'", "ALTER USER X PASSWORD '********' FIRSTNAME 'Al'"},
        {"http://h/a?sap-password=x%26y&sap-client=400", "http://h/a?sap-password=********&sap-client=400"},
        {"ftp://qvt:hidden@host:21/in", "ftp://qvt:********@host:21/in"},
        {"qvt /P=one /ps=two /n", "qvt /P=******** /ps=******** /n"},
        {"a&b, a&b&c and a%26b", "********, ******** and ********"},
        {"Your user name and password are not defined", "Your user name and password are not defined"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(withoutPasswords(text, {"a&b", "a&b&c"}), masked);
}

} // namespace
