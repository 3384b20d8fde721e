#include "QVT/core/startup/CommandLine.h"
#include "QVT/core/startup/Splash.h"
#include "tests/desk/Desk.h"
#include "tests/support/Paths.h"

#include <csignal>

using test::Desk;

namespace {

QStringList sessionStatus() {
    return {Main->status(1), Main->status(2), Main->status(3), Main->status(4), Main->status(5)};
}

void agePassword(Desk& desk, const QString& login, const db::Decimal& days) {
    desk.db.execute("UPDATE USERAUDIT SET RCDCREATE=DATEADD(HOUR, CAST(:HOURS AS INTEGER), CURRENT_TIMESTAMP) "
                    "WHERE USER_NAME=:LOGIN",
                    {{"HOURS", days * -24}, {"LOGIN", login}});
}

TEST(CommandLine, SwitchesReplaceSettings) {
    const Settings before{
        .ServerName = "old", .LastLogin = "0Q0OLD", .SMTPHost = "mail", .SMTPUserID = "user", .UseFax = true};
    const std::vector<std::pair<QStringList, std::function<void(Settings&)>>> cases{
        {{"/s=", "/r=", "/es=", "/x=1", "s=new", "/sx=1"}, [](Settings&) {}},
        {{"/S=Db=1", "/DB=Vqx", "/fs=fax"},
         [](Settings& s) { s.ServerName = "Db=1", s.DBName = "Vqx", s.FaxServerName = "fax"; }},
        {{"/r=accounts"}, [](Settings& s) { s.LastRole = "ACCOUNTS"; }},
        {{"/u=SYSDBA"}, [](Settings& s) { s.LastLogin = "SYSDBA"; }},
        {{"/u=sysdba"}, [](Settings& s) { s.LastLogin = "0Q0SYSDBA"; }},
        {{"/u=", "/us="}, [](Settings& s) { s.LastLogin = s.SMTPUserID = ""; }},
        {{"/f="}, [](Settings& s) { s.UseFax = false, s.UseTestFax = true; }},
        {{"/f=0", "/f=1"}, [](Settings&) {}},
        {{"/es=smtp", "/ps=Pw"}, [](Settings& s) { s.SMTPHost = "smtp", s.ZuvideEmail = 2, s.SMTPPWord = "Pw"; }},
    };
    for (const auto& [arguments, change] : cases) {
        Settings expected = before, actual = before;
        change(expected);
        readCommandLine(arguments, actual);
        EXPECT_TRUE(actual == expected) << arguments.join(' ').toStdString();
    }

    Settings unused;
    EXPECT_FALSE(readCommandLine({"/p=Secret"}, unused).loginPrompt);
    EXPECT_TRUE(readCommandLine({"/p=Secret", "/l=1"}, unused).loginPrompt);
    EXPECT_TRUE(readCommandLine({"/p=Secret", "/p="}, unused).loginPrompt);
    EXPECT_FALSE(readCommandLine({"/c=1", "/c=0"}, unused).forceSmtpCrashReports);
    EXPECT_TRUE(readCommandLine({"/N"}, unused).newCallout);
    EXPECT_FALSE(readCommandLine({"/new"}, unused).newCallout);
}

TEST(StartUp, AsksForTheRoleOfTheDayOnceAndRemembersTheLogin) {
    Desk desk;
    desk.start().screenshot("login");
    desk.enterLogin("op1", "OPERATOR").expectWindow("Role for the Day").screenshot("role-of-the-day");
    EXPECT_TRUE(desk.isFocused("Phones (Operator)")) << desk.focused().toStdString();
    desk.press("Esc").closeWindow().click("Save & Close");
    desk.expectDialog().says("Role for the day must be selected before continuing.").answer();
    desk.choose("Administration Officer").click("Save & Close").expectWindow("Kelbo Region - QVT");
    const QStringList status{"D:" + desk.site.server, "Fax not in use", "OP1", "OPERATOR",
                             "Olive Parker; Administrations"};
    EXPECT_EQ(sessionStatus(), status);
    EXPECT_EQ(desk.db.lines("SELECT USERCREATE, DAYROLE, DAYROLEIDX FROM QVTROLELOGS"),
              QStringList{"OP1|Administrations|1"});

    desk.start({"/p=" + desk.site.login("OP1").password, "/n"}).expectWindow("QVT [New Callout]");
    EXPECT_EQ(sessionStatus(), status);
}

TEST(StartUp, AWrongPasswordOrUngrantedRoleCostsAnAttemptAndTheThirdLeavesItUnconnected) {
    Desk desk;
    desk.start().enterLogin("OP1", "DBADMIN");
    EXPECT_TRUE(desk.sees("was not accepted"));
    desk.enterLogin("OP1", "OPERATOR", "wrong").enterLogin("OP1", "ACCOUNTS").expectWindow("Kelbo Region - QVT");

    EXPECT_FALSE(dmLocalStore->SessionConnected);
    EXPECT_EQ(settings.LastLogin, "");
    EXPECT_FALSE(desk.menuCaptions().contains("Reports"));
    desk.press("F9").expectDialog("No Connection").answer("Ok");
}

TEST(StartUp, GivingUpTheLoginEndsTheProgram) {
    Desk desk;
    desk.start().press("Esc");
    EXPECT_TRUE(desk.hasEnded());
    EXPECT_EQ(Main, nullptr);
}

TEST(StartUp, AnUnadvisedServerIsQueriedAndOneThatIsDownGivesAnUnconnectedProgram) {
    Desk desk;
    const test::ReservedPort dead;
    const QString other = QString("127.0.0.1/%1").arg(dead.number());
    desk.start({"/s=" + other}).expectDialog("Server Selection").says("unchanged to " + other).answer("Cancel");
    desk.expectDialog().says("Default Server set to " + other).answer();
    desk.enterLogin("OP1", "OPERATOR").expectWindow("Kelbo Region - QVT");
    EXPECT_FALSE(dmLocalStore->SessionConnected);
    EXPECT_TRUE(Main->isShowing(Panel::None));
    desk.press("Ctrl+S");

    desk.start({"/s=" + other}).expectDialog("Server Selection").answer("OK").expectDialog().answer();
    desk.enterLogin("MGR", "MANAGER");
    EXPECT_TRUE(dmLocalStore->SessionConnected);
}

TEST(StartUp, AnExpiredPasswordGivesThreeGraceLoginsAndThenAManagerWhoCannotWrite) {
    Desk desk;
    agePassword(desk, "0Q0AC1", 60.75_dec);
    desk.login("AC1", "ACCOUNTS").logout();

    agePassword(desk, "0Q0OP1", 61.25_dec);
    for (int login = 1; login <= 3; ++login) {
        desk.start().enterLogin("OP1", "OPERATOR").expectDialog("Password Expired").answer();
        if (login == 1)
            desk.choose("Team Leader").click("Save & Close");
        EXPECT_EQ(Main->status(4), "OPERATOR");
    }
    desk.db.execute("DELETE FROM QVTROLELOGS");
    desk.start().enterLogin("OP1", "OPERATOR").expectDialog("Password Expired").answer();
    desk.expectDialog("Login Downgraded").answer().expectWindow("Kelbo Region - QVT");

    EXPECT_EQ(Main->status(4), "MANAGER");
    EXPECT_EQ(dmLocalStore->IB_Transaction1.value("SELECT CURRENT_ROLE FROM RDB$DATABASE"), "MANAGER");
    // The server counted the three grace logins as it let them in, and no more; nobody else writes the count.
    EXPECT_EQ(desk.db.value("SELECT LOGINATTEMPTS FROM USERAUDIT WHERE USER_NAME='0Q0OP1'"), 3);
    EXPECT_THROW(dmLocalStore->IB_Transaction3.execute("UPDATE USERAUDIT SET LOGINATTEMPTS=0"), db::Error);
}

TEST(StartUp, SysdbaKeepsItsNameAndRoleAndIsNotAged) {
    Desk desk;
    desk.db.execute("DELETE FROM USERAUDIT");
    desk.start().enterLogin("SYSDBA", "DBADMIN").expectWindow("Kelbo Region - QVT");
    EXPECT_EQ(Main->status(3), "SYSDBA");
    EXPECT_TRUE(dmLocalStore->isAdmin());
    EXPECT_TRUE(desk.menuItem("Help > Server Status").visible);
}

TEST(StartUp, ASecondSessionLogsInWithAPasswordThatNoCommandLineShows) {
    Desk desk;
    desk.login("MGR", "MANAGER").menu("File > Open QVT Session");
    ASSERT_EQ(desk.profile.launches.size(), 1);
    const platform::Launch launch = desk.profile.launches[0];
    EXPECT_FALSE(launch.arguments.join(' ').contains(desk.site.login("MGR").password));

    QProcess second;
    test::startServer(second, test::buildPath("bin/qvt"), launch.arguments, SIGKILL);
    second.write(launch.input);
    second.closeWriteChannel();
    const QString sessions = "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$USER='0Q0MGR' AND MON$ROLE='MANAGER'";
    desk.waitUntil([&] { return desk.db.value(sessions) == 2; });
    second.kill();
    second.waitForFinished();
}

} // namespace

TEST(StartUp, TheSplashGivesWayToTheLoginPrompt) {
    TSplash splash;
    splash.show();
    forms::Dialog login("QVT Login");
    login.show();
    EXPECT_FALSE(splash.isVisible());
}
