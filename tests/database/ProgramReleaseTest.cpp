// Which programs the database lets in: those of its release, plain SQL clients, and any connection without a role.
#include "tests/support/Sandbox.h"
#include "tests/support/SideConnection.h"

#include <QScopeGuard>
#include <gmock/gmock.h>

using namespace testing;

TEST(ProgramRelease, TheDatabaseRefusesUnderARoleAProgramOfAnEarlierReleaseInWordsAndLetsTheOthersIn) {
    const test::Sandbox sandbox;
    const int release =
        test::SideConnection{sandbox.login()}.value("SELECT MAX(VERSION) FROM QVTSCHEMA WHERE STEP IS NULL").integer();
    const QString of = " (release %1)";
    const auto named = qScopeGuard([] { db::nameProgram({}); });
    const std::vector<std::tuple<QString, QString, QString, bool>> cases{
        {"/opt/qvt/qvt", "0Q0OP1", "OPERATOR", false}, // a release from before programs named theirs
        {"qvt", "0Q0AC1", "ACCOUNTS", false},
        {"/opt/qvt/qvt" + of.arg(release - 1), "0Q0MGR", "MANAGER", false},
        {"/opt/qvt/qvt" + of.arg(release), "0Q0OP1", "OPERATOR", true},
        {"/opt/qvt/qvt" + of.arg(release + 1), "0Q0OP1", "OPERATOR", true}, // which refuses the database itself
        {"/usr/bin/isql-fb", "0Q0OP1", "OPERATOR", true},
        {"/opt/qvt/qvtsh", "0Q0OP1", "OPERATOR", true},
        {"/opt/qvt/qvt", "0Q0OP1", "", true}, // as the program connects to change a password
    };
    for (const auto& [program, user, role, admitted] : cases) {
        SCOPED_TRACE((program + " as " + role).toStdString());
        db::nameProgram(program);
        db::Connection connection(sandbox.login(user, role));
        if (admitted) {
            EXPECT_NO_THROW(connection.connect());
            continue;
        }
        try {
            connection.connect();
            ADD_FAILURE() << "let in";
        } catch (const db::Error& error) {
            EXPECT_EQ(error.exceptionName(), "PROGRAM_OF_ANOTHER_RELEASE");
            EXPECT_THAT(error.message().toStdString(),
                        HasSubstr("This database is of release " + std::to_string(release) +
                                  ", and this program of an "
                                  "earlier one. Install the program of the database's release on this desk"));
        }
    }
}
