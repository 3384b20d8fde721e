#include "tests/admin/Admin.h"
#include "tests/support/Pdf.h"

#include <gmock/gmock.h>

using namespace test;
using namespace testing;

namespace {

Driver& openUserList(Desk& desk) {
    return desk.menu("File > User Administration > User List").expectWindow("User List");
}

Driver& addUser(Desk& desk, const QString& code) {
    desk.click("Add User").expectWindow("Add user").fill("User name:", code);
    return desk;
}

} // namespace

TEST(Users, OnlyTheServersAdministratorsMayManageUsers) {
    Desk desk;
    for (const auto& [code, role] : {std::pair{"OP1", "OPERATOR"}, {"ADM", "DBADMIN"}}) {
        desk.login(code, role).menu("File > User Administration > User List");
        desk.expectDialog("No Access").says("Your login does not permit User Management.").answer("Ok");
    }
}

TEST(Users, AnAddedUserLogsInWithTheInitialPasswordAsManagerAndAnExistingOneKeepsHis) {
    Desk desk;
    desk.login("ADM", "RDB$ADMIN");
    openUserList(desk).screenshot("user-list");
    EXPECT_THAT(desk.grid("IB_QUsers").texts("CAPTION"),
                ElementsAre("AC1 : Chen, Alice", "AC2 : Cole, Arthur", "ADM : Moreno, Ada", "MGR : Grant, Morgan",
                            "OP1 : Parker, Olive", "OP2 : Pham, Oscar"));

    addUser(desk, "TEST1").fill("First name:", "Tess").fill("Last Name:", "Tester").fill("Email:", "tess.t");
    desk.fill("Group ID:", "7");
    desk.screenshot("add-user");
    desk.click("OK").expectDialog("Confirm").says("Confirm add new user?").answer("Yes");
    EXPECT_TRUE(logsIn(desk, "0Q0TEST1", "tarvex"));
    EXPECT_THAT(grantsOf(desk, "0Q0TEST1"), ElementsAre("MANAGER"));
    EXPECT_EQ(desk.db.value("SELECT FULLNAME FROM QVTOPERATOR WHERE USERNAME='TEST1'"), "Tess Tester");
    EXPECT_EQ(desk.grid("IB_QUsers").text("CAPTION"), "TEST1 : Tester, Tess");
    // The server keeps no groups; the user's tag stands in.
    EXPECT_EQ(desk.grid("IB_QUsers").text("GRP"), "7");
    EXPECT_TRUE(desk.sees("Never updated"));

    // The initial password in the boxes is not typed over, so it is no change of OP1's own.
    addUser(desk, "OP1").click("OK").expectDialog("Confirm").says("Confirm modify existing user?").answer("Yes");
    EXPECT_TRUE(logsIn(desk, "0Q0OP1", desk.site.login("OP1").password, "OPERATOR"));
    EXPECT_FALSE(logsIn(desk, "0Q0OP1", "tarvex"));

    addUser(desk, "X\"Y").click("OK").expectDialog("Error!").says("only the letters A to Z").answer();
    desk.expectWindow("Add user").click("Cancel");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME CONTAINING '\"'"), 0);
}

TEST(Users, PastedControlCharactersAreRefusedAndAnAddressThatIsNoneKeepsTheDialogOpen) {
    Desk desk;
    desk.login("ADM", "RDB$ADMIN");
    openUserList(desk);
    addUser(desk, "TEST2").focusOn("First name:");
    // A NUL would have cut the account's statement short; a line break has no place in a name.
    for (const QString& pasted :
         {QString("Tess") + QChar(0) + "Tester", QString("Tess\r\nTester"), QString("Tess\t")}) {
        desk.paste(pasted);
        EXPECT_EQ(desk.valueOf("First name:"), "") << pasted.toStdString();
    }
    desk.paste("O'Brien").focusOn("Last Name:").paste("\"; DROP TABLE QVTJOB; --");
    for (const char* address : {"tess@t@example.org", "tess t", "tess@example..org"}) {
        desk.fill("Email:", address).click("OK").expectDialog("Error!").says("is not a valid e-mail address.").answer();
        desk.expectWindow("Add user");
        EXPECT_TRUE(desk.isFocused("Email:"));
        EXPECT_EQ(desk.valueOf("First name:"), "O'Brien"); // the entries stay
    }
    desk.fill("Email:", "tess.t").click("OK").expectDialog("Confirm").says("Confirm add new user?").answer("Yes");
    EXPECT_EQ(desk.db.value("SELECT TRIM(SEC$FIRST_NAME) || '|' || TRIM(SEC$LAST_NAME) || '|' || TRIM(SEC$MIDDLE_NAME) "
                            "FROM SEC$USERS WHERE SEC$USER_NAME='0Q0TEST2'"),
              "O'Brien|\"; DROP TABLE QVTJOB; --|tess.t");
}

TEST(Users, PasswordsCountWholeAndAResetShowsItsNewOneOnce) {
    Desk desk;
    desk.login("ADM", "RDB$ADMIN");
    openUserList(desk).grid("IB_QUsers").select("USER_NAME", "0Q0OP2");
    desk.click("Edit Details").expectWindow("Modify user");
    EXPECT_FALSE(desk.fieldState("User name:").enabled);
    desk.fill("Password:", "Abcdef1234").fill("Confirm:", "Abcdef1299").click("OK");
    desk.expectDialog("Error!").says("Error password confirmation!").answer();
    desk.expectWindow("Modify user").fill("Confirm:", "Abcdef1234").click("OK");
    EXPECT_TRUE(logsIn(desk, "0Q0OP2", "Abcdef1234"));
    EXPECT_FALSE(logsIn(desk, "0Q0OP2", "Abcdef12"));

    desk.grid("IB_QUsers").select("USER_NAME", "0Q0OP2").popup("Reset Password");
    Prompt shown = desk.expectDialog("Password Reset");
    const QStringList lines = shown.lines();
    shown.answer();
    ASSERT_THAT(lines, SizeIs(2));
    const QString password = lines[1].section(": ", 1);
    EXPECT_THAT(lines[1].toStdString(), MatchesRegex("OP2: [0-9a-f]{8}"));
    EXPECT_TRUE(logsIn(desk, "0Q0OP2", password));
    EXPECT_FALSE(logsIn(desk, "0Q0OP2", "Abcdef1234"));

    // Ticked rows come before the selected one.
    desk.grid("IB_QUsers").tick(0).selectRow(1, Qt::ControlModifier).selectRow(3);
    EXPECT_EQ(desk.grid("IB_QUsers").look("Users", 0).ticked, true);
    EXPECT_EQ(desk.grid("IB_QUsers").look("Users", 1).ticked, true);
    EXPECT_EQ(desk.grid("IB_QUsers").look("Users", 3).ticked, false);
    desk.screenshot("user-list-ticked");
    desk.grid("IB_QUsers").popup("Reset Password").expectDialog("Multiple Operation").answer("OK");
    Prompt both = desk.expectDialog("Password Reset");
    const QStringList reset = both.lines();
    both.answer();
    ASSERT_THAT(reset, SizeIs(3));
    EXPECT_TRUE(reset[1].startsWith("AC1: ") && reset[2].startsWith("AC2: ")) << reset.join('|').toStdString();
    EXPECT_TRUE(logsIn(desk, "0Q0MGR", desk.site.login("MGR").password));
    EXPECT_FALSE(logsIn(desk, "0Q0AC1", desk.site.login("AC1").password));

    // Dropped behind the window's back.
    desk.db.execute("DROP USER \"0Q0OP2\"");
    desk.grid("IB_QUsers").select("USER_NAME", "0Q0OP2").popup("Reset Password");
    desk.expectDialog("Password Reset Failed").says("OP2: There is no user 0Q0OP2.").answer();
}

TEST(Users, DeletingAUserTakesAllHisRolesWithHim) {
    Desk desk;
    desk.login("ADM", "RDB$ADMIN");
    openUserList(desk);
    addUser(desk, "TEST1").click("OK").expectDialog("Confirm").answer("Yes");
    desk.grid("IB_QPrivileges").popup("Grant All Roles");
    EXPECT_THAT(grantsOf(desk, "0Q0TEST1"), ElementsAre("ACCOUNTS", "DBADMIN", "MANAGER", "OPERATOR", "RDB$ADMIN"));
    EXPECT_EQ(desk.db.value("SELECT IIF(SEC$ADMIN, 'Y', 'N') FROM SEC$USERS WHERE SEC$USER_NAME='0Q0TEST1'"), "Y");
    desk.screenshot("user-roles");

    desk.click("Delete User").expectDialog("Confirm").says("Confirm delete User: 0Q0TEST1... continue?").answer("Yes");
    EXPECT_THAT(grantsOf(desk, "0Q0TEST1"), IsEmpty());
    EXPECT_EQ(desk.db.value("SELECT OP FROM REPL_USERS WHERE USER_NAME='0Q0TEST1'"), "D");
    EXPECT_THAT(desk.grid("IB_QUsers").texts("USER_NAME"), Not(Contains("0Q0TEST1")));

    // A new login of the same name starts afresh.
    addUser(desk, "TEST1").click("OK").expectDialog("Confirm").says("add new").answer("Yes");
    EXPECT_THAT(grantsOf(desk, "0Q0TEST1"), ElementsAre("MANAGER"));

    desk.click("Close");
    openUserList(desk);
    EXPECT_THAT(desk.grid("IB_QUsers").texts("USER_NAME"), Contains("0Q0TEST1"));
}

TEST(Users, RevokeAllRolesTakesManagerTooWhichAnExpiredPasswordThenNeeds) {
    Desk desk;
    desk.login("ADM", "RDB$ADMIN");
    openUserList(desk).grid("IB_QUsers").select("USER_NAME", "0Q0OP2");
    desk.grid("IB_QPrivileges").select("RDB$ROLE_NAME", "MANAGER").popup("Revoke this Role");
    desk.expectDialog("Minimum Role required").says("The minimum role required is MANAGER.").answer();
    desk.grid("IB_QPrivileges").popup("Revoke All Roles");
    EXPECT_THAT(grantsOf(desk, "0Q0OP2"), IsEmpty());
    desk.grid("IB_QPrivileges").select("RDB$ROLE_NAME", "OPERATOR").popup("Grant this Role");
    EXPECT_THAT(grantsOf(desk, "0Q0OP2"), ElementsAre("OPERATOR"));
    // A role that is set shows the lamp, and one that is not shows nothing.
    GridView roles = desk.grid("IB_QPrivileges");
    for (const auto& [role, lit] : {std::pair{"OPERATOR", true}, {"MANAGER", false}})
        EXPECT_EQ(!roles.look("Set", roles.find("RDB$ROLE_NAME", role)).picture.isNull(), lit) << role;
    desk.screenshot("user-roles-set");
    desk.click("Close");
    desk.logout();

    agePassword(desk, "0Q0OP2", 90);
    desk.db.execute("UPDATE USERAUDIT SET LOGINATTEMPTS=3 WHERE USER_NAME='0Q0OP2'");
    // The server would let him in as MANAGER alone, which he no longer holds.
    desk.start().enterLogin("OP2", "OPERATOR").expectDialog("Login Refused").says("expired past its grace").answer();
    EXPECT_FALSE(dmLocalStore->IB_Connection1.isConnected());
}

TEST(Users, TheReportListsTheUsersByLastNameWithTheirRoles) {
    Desk desk;
    desk.configure([](Settings& settings) { settings.DirectPrint = true; });
    desk.login("ADM", "RDB$ADMIN");
    openUserList(desk).click("Report All");
    desk.grid("IB_QPrivileges").select("RDB$ROLE_NAME", "ACCOUNTS").popup("Report this Role");
    ASSERT_THAT(desk.printed(), SizeIs(2));

    const QString all = Pdf(desk.printed()[0]).text();
    EXPECT_THAT(all.toStdString(), HasSubstr("QVT System Users and DB Roles"));
    // Chen, Cole, Grant, Moreno, Parker, Pham
    const QStringList order{"AC1", "AC2", "MGR", "ADM", "OP1", "OP2"};
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_LT(all.indexOf(order[i - 1] + ' '), all.indexOf(order[i] + ' ')) << order[i].toStdString();
    EXPECT_THAT(all.toStdString(), Not(HasSubstr("SYSDBA")));
    // The list comes from the database server, whichever computer prints it.
    EXPECT_EQ(all.section("Source:", 1).section('\n', 0, 0).trimmed(), desk.site.server);

    const QString accounts = Pdf(desk.printed()[1]).text();
    EXPECT_THAT(accounts.toStdString(), HasSubstr("Filtered on Role: ACCOUNTS"));
    EXPECT_THAT(accounts.toStdString(), AllOf(HasSubstr("AC1"), HasSubstr("AC2"), Not(HasSubstr("OP1"))));
}

TEST(Users, WhatTheServerRefusesIsToldAndKeepsTheDialogOpenWithNothingHalfMade) {
    Desk desk;
    desk.login("ADM", "RDB$ADMIN");
    openUserList(desk);
    const auto loginsNamed = [&](const QString& login) {
        return desk.db.value("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = :LOGIN", {{"LOGIN", login}})
            .integer();
    };
    // The security database keeps a name in 32 bytes, and a character of these takes two.
    const QString tooLong(32, QChar(0xE4));
    addUser(desk, "TEST3").fill("Last Name:", "Tester").fill("Email:", "tess.t");
    const struct {
        const char* password;
        QString firstName;
        const char* caption;
        const char* says;
    } refusals[]{
        {"", "Tess", "Error!", "Password should not be empty string"},
        {"tarvex", tooLong, "Error!", "string right truncation"},
    };
    for (const auto& refused : refusals) {
        desk.fill("Password:", refused.password).fill("Confirm:", refused.password);
        desk.fill("First name:", refused.firstName).click("OK");
        desk.expectDialog("Confirm").says("Confirm add new user?").answer("Yes");
        desk.expectDialog(refused.caption).says(refused.says);
        desk.screenshot(QString("add-user-refused-%1").arg(&refused - refusals));
        desk.expectDialog().answer();
        desk.expectWindow("Add user");
        EXPECT_EQ(desk.valueOf("User name:"), "TEST3");
        EXPECT_EQ(desk.valueOf("First name:"), refused.firstName);
        EXPECT_EQ(desk.valueOf("Last Name:"), "Tester");
        EXPECT_EQ(desk.valueOf("Email:"), "tess.t");
        EXPECT_EQ(loginsNamed("0Q0TEST3"), 0) << refused.says;
    }
    // Mended, the same OK makes him whole.
    desk.fill("First name:", "Tess").click("OK").expectDialog("Confirm").says("Confirm add new user?").answer("Yes");
    EXPECT_TRUE(logsIn(desk, "0Q0TEST3", "tarvex"));
    EXPECT_THAT(grantsOf(desk, "0Q0TEST3"), ElementsAre("MANAGER"));
    EXPECT_EQ(desk.grid("IB_QUsers").text("CAPTION"), "TEST3 : Tester, Tess");

    desk.grid("IB_QUsers").select("USER_NAME", "0Q0OP2");
    desk.click("Edit Details").expectWindow("Modify user").fill("First name:", tooLong).click("OK");
    desk.expectDialog("Error!").says("User admininstration error! The text is too long").answer();
    desk.expectWindow("Modify user").fill("Last Name:", "Pham-Nguyen").fill("First name:", "Oskar").click("OK");
    EXPECT_EQ(desk.db.value("SELECT TRIM(SEC$FIRST_NAME) || ' ' || TRIM(SEC$LAST_NAME) FROM SEC$USERS "
                            "WHERE SEC$USER_NAME = '0Q0OP2'"),
              "Oskar Pham-Nguyen");

    // A server lost on OK: told as a lost server, and the entries wait for it.
    addUser(desk, "TEST4").fill("First name:", "Lou");
    desk.sandbox().kill();
    desk.expectException("Unable to complete network request").click("OK");
    desk.expectDialog("Server Not Available").answer("OK");
    desk.expectWindow("Add user");
    EXPECT_EQ(desk.valueOf("First name:"), "Lou");
    desk.click("Cancel");
    desk.sandbox().restart();
    EXPECT_EQ(loginsNamed("0Q0TEST4"), 0);
}

TEST(Users, ALoginThatCannotBeGivenHisRoleAndNamesIsTakenBackUntilTheNextOK) {
    Desk desk;
    desk.login("ADM", "RDB$ADMIN");
    openUserList(desk);
    // A colleague's open transaction holds the row that the new login's names go to.
    desk.db.held().execute("INSERT INTO REPL_USERS (USER_NAME, OP) VALUES ('0Q0TEST5', 'I')");
    addUser(desk, "TEST5").fill("First name:", "Tess").click("OK");
    desk.expectDialog("Confirm").says("Confirm add new user?").answer("Yes");
    desk.expectDialog("Error!").says("UNQ_REPL_USERS").answer();
    desk.expectWindow("Add user");
    EXPECT_EQ(desk.valueOf("First name:"), "Tess");
    EXPECT_EQ(desk.db.value("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = '0Q0TEST5'").integer(), 0);
    EXPECT_THAT(grantsOf(desk, "0Q0TEST5"), IsEmpty());

    desk.db.held().rollback();
    desk.click("OK").expectDialog("Confirm").says("Confirm add new user?").answer("Yes");
    EXPECT_TRUE(logsIn(desk, "0Q0TEST5", "tarvex"));
    EXPECT_THAT(grantsOf(desk, "0Q0TEST5"), ElementsAre("MANAGER"));
    EXPECT_EQ(desk.db.value("SELECT FIRSTNAME FROM REPL_USERS WHERE USER_NAME = '0Q0TEST5'"), "Tess");
}
