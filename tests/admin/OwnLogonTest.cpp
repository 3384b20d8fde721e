#include "tests/admin/Admin.h"

#include <gmock/gmock.h>

using namespace test;
using namespace testing;

namespace {

Driver& editLogon(Desk& desk) {
    return desk.menu("File > User Administration > Edit Logon").expectWindow("Edit My logon details");
}

QStringList auditRows(Desk& desk) {
    return desk.db.lines("SELECT USER_NAME, LOGINATTEMPTS, IIF(RCDCREATE > DATEADD(HOUR, -1, CURRENT_TIMESTAMP), "
                         "'new', 'old') FROM USERAUDIT WHERE USER_NAME CONTAINING 'OP1' ORDER BY 1, 3");
}

} // namespace

TEST(OwnLogon, ANewPasswordRenewsTheAuditOnceAndEndsTheExpiry) {
    Desk desk;
    agePassword(desk, "0Q0OP1", 61);
    desk.db.execute("UPDATE USERAUDIT SET LOGINATTEMPTS=2 WHERE USER_NAME='0Q0OP1'");
    const QString password = desk.site.login("OP1").password;
    desk.start().enterLogin("OP1", "OPERATOR").expectDialog("Password Expired").answer();
    desk.choose("Phones (Operator)").click("Save & Close");

    // Names alone change no password.
    editLogon(desk).screenshot("edit-logon");
    EXPECT_FALSE(desk.fieldState("User name:").enabled);
    EXPECT_EQ(desk.valueOf("User name:"), "OP1");
    EXPECT_FALSE(desk.fieldState("Group ID:").visible);
    // Nor has the login a twin in the sister product, so nothing there failed.
    desk.fill("First name:", "  Olivia").click("OK");
    desk.expectDialog("Password not Changed").answer();
    EXPECT_THAT(auditRows(desk), ElementsAre("0Q0OP1|3|old"));
    EXPECT_EQ(Main->status(5), "Olivia Parker; Operator");

    // The same password again is no change, and dates nothing.
    editLogon(desk).fill("Password:", password).fill("Confirm:", password).click("OK");
    desk.expectDialog("Password not Changed").answer();
    EXPECT_THAT(auditRows(desk), ElementsAre("0Q0OP1|3|old"));

    editLogon(desk).fill("Password:", "NewSecret42").fill("Confirm:", "NewSecret42").click("OK");
    desk.expectDialog("Password Changed").says("Your system password has now been changed").answer();
    // One fresh row, which the server writes; the sister product has no such login, so it gets none.
    EXPECT_THAT(auditRows(desk), ElementsAre("0Q0OP1|0|new", "0Q0OP1|3|old"));
    EXPECT_EQ(desk.db.value("SELECT FIRSTNAME FROM REPL_USERS WHERE USER_NAME='0Q0OP1'"), "Olivia");
    desk.menu("File > User Administration > Edit Logon").expectDialog("Password Changed").says("already").answer("Ok");
    desk.logout();

    desk.start().enterLogin("OP1", "OPERATOR", "NewSecret42").expectWindow("Kelbo Region - QVT");
    EXPECT_TRUE(dmLocalStore->SessionConnected);
    EXPECT_EQ(Main->status(4), "OPERATOR");
}

TEST(OwnLogon, TheSisterProductsLoginChangesWithIt) {
    Desk desk;
    const QString password = desk.site.login("OP1").password;
    desk.db.execute("CREATE USER \"0V0OP1\" PASSWORD '" + password + "'");
    desk.db.execute("INSERT INTO USERAUDIT (USER_NAME) VALUES ('0V0OP1')");
    agePassword(desk, "0V0OP1", 30);
    agePassword(desk, "0Q0OP1", 30);
    desk.login("OP1", "OPERATOR");
    editLogon(desk).fill("Password:", "Twin-2026").fill("Confirm:", "Twin-2026").click("OK");
    desk.expectDialog("Password Changed").says("now been changed").answer();
    // Each login's own change dates its own password.
    EXPECT_THAT(auditRows(desk), ElementsAre("0Q0OP1|0|new", "0Q0OP1|0|old", "0V0OP1|0|new", "0V0OP1|0|old"));
    EXPECT_TRUE(logsIn(desk, "0Q0OP1", "Twin-2026", "OPERATOR"));
    EXPECT_TRUE(logsIn(desk, "0V0OP1", "Twin-2026", {}));
    desk.db.execute("DROP USER \"0V0OP1\"");
}

TEST(OwnLogon, ATwinThatRefusesIsToldAndOnesOwnChangeStands) {
    Desk desk;
    desk.db.execute("CREATE USER \"0V0OP1\" PASSWORD 'Elsewhere-1'");
    desk.db.execute("INSERT INTO USERAUDIT (USER_NAME) VALUES ('0V0OP1')");
    agePassword(desk, "0V0OP1", 30);
    agePassword(desk, "0Q0OP1", 30);
    desk.login("OP1", "OPERATOR");
    editLogon(desk).fill("Password:", "Twin-2027").fill("Confirm:", "Twin-2027").click("OK");
    desk.expectDialog("Password Changed").says("for VQX could not be changed").answer();
    desk.expectDialog("Password Changed").says("now been changed").answer();
    EXPECT_THAT(auditRows(desk), ElementsAre("0Q0OP1|0|new", "0Q0OP1|0|old", "0V0OP1|0|old"));
    EXPECT_TRUE(logsIn(desk, "0V0OP1", "Elsewhere-1", {}));
    desk.db.execute("DROP USER \"0V0OP1\"");
}

TEST(OwnLogon, TheServerLetsALoginOnAPasswordThatAnAdministratorGaveItInOnlyAsManagerUntilItSetsItsOwn) {
    Desk desk;
    // As an upgraded database, which has not been told the initial password: adding a user tells it.
    desk.db.execute("DELETE FROM QVTINITIALPASSWORD");
    desk.login("ADM", "RDB$ADMIN").menu("File > User Administration > User List").expectWindow("User List");
    desk.click("Add User").expectWindow("Add user").fill("User name:", "NEW1").fill("Last Name:", "Newman");
    desk.click("OK").expectDialog("Confirm").says("Confirm add new user?").answer("Yes");
    desk.grid("IB_QPrivileges").select("RDB$ROLE_NAME", "ACCOUNTS").popup("Grant this Role");
    desk.click("Close");
    desk.logout();

    // Whoever knows the initial password gets in from any SQL client, but only as MANAGER, who checks no invoice.
    EXPECT_EQ(connectsAs(desk, "0Q0NEW1", "tarvex", "ACCOUNTS"), "PASSWORD_NOT_OWN");
    EXPECT_EQ(connectsAs(desk, "0Q0NEW1", "tarvex", "MANAGER"), "MANAGER");

    // The README's first login: told once that he is downgraded, as nothing of his has expired, and his own password
    // typed where Edit Logon starts, from MANAGER. The server refuses the initial password as his own.
    desk.start().enterLogin("NEW1", "ACCOUNTS", "tarvex").expectDialog("Login Downgraded").answer();
    EXPECT_EQ(Main->status(4), "MANAGER");
    EXPECT_TRUE(editLogon(desk).isFocused("Password:"));
    desk.type("Own5ecret").press("Tab").type("Own5ecret").click("OK");
    desk.expectDialog("Password Changed").says("Your system password has now been changed").answer();
    desk.logout();
    EXPECT_EQ(connectsAs(desk, "0Q0NEW1", "Own5ecret", "ACCOUNTS"), "ACCOUNTS");
    // The login dialog offers the role that he asked for, not the one that he was given.
    desk.start().expectWindow("QVT Login");
    EXPECT_EQ(desk.valueOf("Role:"), "ACCOUNTS");
    desk.enterLogin("NEW1", "ACCOUNTS", "Own5ecret").expectWindow("Kelbo Region - QVT");
    EXPECT_EQ(Main->status(4), "ACCOUNTS");
    desk.logout();

    // A reset is the administrator's password again.
    desk.login("ADM", "RDB$ADMIN").menu("File > User Administration > User List").expectWindow("User List");
    desk.grid("IB_QUsers").select("USER_NAME", "0Q0NEW1").popup("Reset Password");
    Prompt shown = desk.expectDialog("Password Reset");
    const QString reset = shown.lines().value(1).section(": ", 1);
    shown.answer();
    EXPECT_EQ(connectsAs(desk, "0Q0NEW1", reset, "ACCOUNTS"), "PASSWORD_NOT_OWN");
    EXPECT_EQ(connectsAs(desk, "0Q0NEW1", reset, "MANAGER"), "MANAGER");
    desk.logout();

    // Nor may he take the initial password for his own; the server says so, and nothing is dated.
    desk.start().enterLogin("NEW1", "ACCOUNTS", reset).expectDialog("Login Downgraded").answer();
    editLogon(desk).fill("Password:", "tarvex").fill("Confirm:", "tarvex").click("OK");
    desk.expectDialog("Password not Changed").says("choose a password of your own").answer();
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM USERAUDIT WHERE USER_NAME='0Q0NEW1'"), 0);
    EXPECT_TRUE(logsIn(desk, "0Q0NEW1", reset));
}

TEST(OwnLogon, AnExpiredPasswordHasThreeGraceLoginsInAllCountedByTheServerWhateverTheClient) {
    Desk desk;
    agePassword(desk, "0Q0OP1", 70);
    const QString password = desk.site.login("OP1").password;
    const auto attempts = [&] { return desk.db.value("SELECT LOGINATTEMPTS FROM USERAUDIT WHERE USER_NAME='0Q0OP1'"); };
    // Two from a SQL client, then the program's: each counts once, the program's own count adds nothing.
    EXPECT_EQ(connectsAs(desk, "0Q0OP1", password, "OPERATOR"), "OPERATOR");
    EXPECT_EQ(connectsAs(desk, "0Q0OP1", password, "OPERATOR"), "OPERATOR");
    desk.start().enterLogin("OP1", "OPERATOR").expectDialog("Password Expired").answer();
    desk.choose("Phones (Operator)").click("Save & Close");
    EXPECT_EQ(attempts(), 3);
    // The last grace session's further connections belong to it, and count nothing.
    EXPECT_EQ(connectsAs(desk, "0Q0OP1", password, "OPERATOR"), "OPERATOR");
    EXPECT_EQ(attempts(), 3);
    desk.logout();

    // Past them no client gets more than MANAGER, nor vouches for itself with the mark of a session let in.
    db::Connection manager({desk.site.server, desk.site.database, "0Q0OP1", password, "MANAGER"});
    manager.connect();
    db::Transaction marking(manager, "Marking");
    marking.execute("SELECT RDB$SET_CONTEXT('USER_SESSION', 'QVTSIGNEDON', 'OPERATOR') FROM RDB$DATABASE");
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(connectsAs(desk, "0Q0OP1", password, "OPERATOR"), "PASSWORD_EXPIRED");
    EXPECT_THROW(marking.execute("UPDATE USERAUDIT SET LOGINATTEMPTS=0 WHERE USER_NAME='0Q0OP1'"), db::Error);
    marking.rollbackAndClose();
    manager.disconnect();
    EXPECT_EQ(attempts(), 3);

    desk.start().enterLogin("OP1", "OPERATOR").expectDialog("Password Expired").answer();
    desk.expectDialog("Login Downgraded").answer();
    EXPECT_EQ(Main->status(4), "MANAGER");
    EXPECT_EQ(attempts(), 3);
}
