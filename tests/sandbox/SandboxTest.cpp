#include "tests/support/Sandbox.h"
#include "tests/support/Paths.h"

#include <csignal>

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Sandbox, KeepsItsOwnDataThroughAKill) {
    test::Sandbox sandbox;
    const test::Sandbox other;
    sandbox.sql("CREATE TABLE PROBE (NAME VARCHAR(9)); INSERT INTO PROBE VALUES ('Zoë')");

    sandbox.kill();
    EXPECT_THAT([&] { sandbox.sql("SELECT 1 FROM PROBE"); }, ThrowsMessage<std::exception>(HasSubstr("network")));
    sandbox.restart();

    EXPECT_EQ(sandbox.sql("SELECT NAME, 2 FROM PROBE;"), "Zoë 2");
    EXPECT_THAT([&] { other.sql("SELECT 1 FROM PROBE"); }, ThrowsMessage<std::exception>(HasSubstr("Table unknown")));
    EXPECT_EQ(other.sql("SELECT SEC$USER_NAME, SEC$MIDDLE_NAME FROM SEC$USERS", "0Q0OP1"),
              "0Q0OP1 olive.parker@example.com");
}

TEST(Sandbox, ListensOnLoopbackOnly) {
    const test::Sandbox sandbox;
    const auto port = QString::number(sandbox.server().section('/', 1).toInt(), 16).toUpper();
    const QString listener = " 0100007F:" + port + " 00000000:0000 0A ";
    EXPECT_THAT(test::readFile("/proc/net/tcp").toStdString(), HasSubstr(listener.toStdString()));
}

TEST(SandboxScript, KeepsItsDataBetweenRuns) {
    const test::ScratchFolder folder;
    const auto script = [&](const QString& command, const QStringList& rest = {}, const QByteArray& input = {}) {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QVT_PROGRAM", "/usr/bin/printenv");
        return test::run(test::sourcePath("scripts/sandbox"), QStringList{command, folder.path()} + rest, input,
                         environment)
            .toStdString();
    };
    const auto down = qScopeGuard([&] { script("down"); });

    script("up", {"--empty"});
    script("sql", {}, "CREATE EXCEPTION PROBE 'kept';\n");
    // A server that does not heed the request to stop is killed.
    const int server = test::readFile(folder.filePath("run/firebird")).split(' ').first().toInt();
    ASSERT_GT(server, 1);
    kill(server, SIGSTOP);
    script("down");
    EXPECT_THAT([&] { script("sql"); }, ThrowsMessage<std::exception>(HasSubstr("not up")));
    script("up");

    EXPECT_THAT(script("sql", {}, "SHOW EXCEPTION PROBE;\n"), HasSubstr("kept"));
    EXPECT_THAT(script("sql", {"0Q0OP1", "OPERATOR"}, "SELECT USER FROM RDB$DATABASE;\n"), HasSubstr("0Q0OP1"));
    EXPECT_EQ(QFile::permissions(folder.filePath("logins")) & 0xFF, 0) << "for the owner only";
    EXPECT_THAT(script("qvt", {"HOME"}), testing::StartsWith(folder.path().toStdString()));

    // Upgraded, a sandbox of this release keeps its version and gets its rules again, and only those: what is not
    // QVT's goes only once it is set aside.
    EXPECT_THAT([&] { script("upgrade"); }, ThrowsMessage<std::exception>(HasSubstr("\n  exception PROBE\n")));
    EXPECT_THAT(script("upgrade", {"--set-aside", folder.filePath("aside.sql")}), HasSubstr("as it was"));
    EXPECT_THAT(test::readFile(folder.filePath("aside.sql")).toStdString(), HasSubstr("CREATE EXCEPTION PROBE 'kept'"));
    EXPECT_THAT(
        script("sql", {}, "SELECT 'probes: ' || COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME='PROBE';\n"),
        HasSubstr("probes: 0"));
}
