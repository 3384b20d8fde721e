#include "QVT/core/board/BoardData.h"
#include "QVT/core/startup/Release.h"
#include "tests/admin/Admin.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <gmock/gmock.h>

using namespace test;
using namespace testing;

namespace {

Driver& openPreferences(Desk& desk) {
    return desk.menu("File > Preferences").expectWindow("QVT Preferences");
}

QStringList tabsOf(Desk& desk) {
    const QTabWidget* tabs = desk.frontWindow()->findChild<QTabWidget*>();
    QStringList captions;
    for (int index = 0; tabs && index < tabs->count(); ++index)
        captions << tabs->tabText(index);
    return captions;
}

/// Every file of the user's configuration, with a digest of its content.
QStringList configurationFiles(const Desk& desk) {
    QStringList files;
    for (QDirIterator each(desk.profile.path(".config"), QDir::Files, QDirIterator::Subdirectories); each.hasNext();) {
        QFile file(each.next());
        file.open(QIODevice::ReadOnly);
        files << file.fileName() + ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
    files.sort();
    return files;
}

/// Fills in the login prompt of the connection test.
void testConnection(Desk& desk, const QString& code, const QString& role) {
    desk.click("Test Connection").expectDialog("Connection Test Procedure").answer("Yes");
    desk.expectWindow("QVT Test Connection").fill("User Name:", code).choose("Role:", role);
    desk.fill("Password:", desk.site.login(code).password).press("Return");
    desk.expectDialog("Connection Test Success").answer();
}

} // namespace

TEST(Preferences, EachRoleSeesItsTabs) {
    Desk desk;
    const std::vector<std::pair<QString, QString>> logins{{"OP1", "OPERATOR"}, {"AC1", "ACCOUNTS"}, {"ADM", "DBADMIN"}};
    const QStringList common{"Paths && Settings", "Desktop", "Saving && Backup", "Error Reporting"};
    const std::map<QString, QStringList> expected{
        {"OPERATOR", common},
        {"ACCOUNTS", common + QStringList{"Accounts", "Dunning"}},
        {"DBADMIN", common + QStringList{"Server Info"}},
    };
    for (const auto& [code, role] : logins) {
        desk.login(code, role);
        openPreferences(desk);
        EXPECT_EQ(tabsOf(desk), expected.at(role)) << role.toStdString();
        desk.screenshot("preferences-" + role.toLower());
        if (role == "ACCOUNTS") {
            desk.tab("Accounts").screenshot("preferences-accounts-tab");
            desk.tab("Dunning").screenshot("preferences-dunning-tab");
        }
        if (role == "OPERATOR") {
            desk.tab("Desktop").screenshot("preferences-desktop-tab");
            desk.tab("Saving & Backup").screenshot("preferences-saving-tab");
        }
        desk.click("Cancel");
    }
}

TEST(Preferences, ANumberThatIsNoneKeepsTheWindowOpenAndWritesNothing) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    openPreferences(desk).tab("Error Reporting").screenshot("preferences-errors");
    const QStringList before = configurationFiles(desk);
    desk.fill("Idle Timeout:", "abc").fill("SMTP Host:", "changed.example.org").click("Save & Close");
    desk.expectDialog("Invalid Number").says("Idle Timeout").answer();
    desk.expectWindow("QVT Preferences");
    EXPECT_EQ(configurationFiles(desk), before);
    EXPECT_NE(settings.SMTPHost, "changed.example.org");

    desk.fill("Idle Timeout:", "2000").click("Save & Close").expectNoDialog();
    EXPECT_EQ(settings.AntiFreezeIdleTimeout, 2000);
    EXPECT_EQ(settings.SMTPHost, "changed.example.org");
    EXPECT_NE(configurationFiles(desk), before);
}

TEST(Preferences, AnAccountsAddressThatIsNoneKeepsTheWindowOpenAndWritesNothing) {
    Desk desk;
    desk.login("AC1", "ACCOUNTS");
    openPreferences(desk).tab("Dunning");
    const QStringList before = configurationFiles(desk);
    desk.focusOn("Accounts Email").press("Ctrl+A").paste("accounts@example.org\r\nBcc: x@y.z");
    EXPECT_EQ(desk.valueOf("Accounts Email"), settings.ACEmail);
    desk.fill("Accounts Email", "accounts@example.org Bcc: x@y.z").click("Save & Close");
    desk.expectDialog("Invalid Data")
        .says("Accounts Email: \"accounts@example.org Bcc: x@y.z\" is not a valid e-mail address.")
        .answer();
    desk.expectWindow("QVT Preferences");
    EXPECT_TRUE(desk.isFocused("Accounts Email"));
    EXPECT_EQ(configurationFiles(desk), before);
    desk.fill("Accounts Email", "ledger@example.org").click("Save & Close").expectNoDialog();
    EXPECT_EQ(settings.ACEmail, "ledger@example.org");
}

TEST(Preferences, ADeskWhoseServerWasDownConnectsThroughTheTestAsAtStartUp) {
    Desk desk;
    const ReservedPort dead;
    const QString down = QString("127.0.0.1/%1").arg(dead.number());
    desk.start({"/s=" + down}).expectDialog("Server Selection").answer("Cancel").expectDialog().answer();
    desk.enterLogin("OP1", "OPERATOR").expectWindow("Kelbo Region - QVT");
    EXPECT_EQ(Main->status(3), "Not connected");
    EXPECT_FALSE(desk.menuCaptions().contains("Reports"));

    openPreferences(desk).fill("Server Name:", desk.site.server).fill("Remote Database Path & Filename:", "vqx");
    testConnection(desk, "OP1", "OPERATOR");
    desk.expectWindow("Role for the Day").choose("Team Leader").click("Save & Close");
    desk.click("Save & Close");

    EXPECT_TRUE(dmLocalStore->SessionConnected);
    EXPECT_TRUE(Main->isShowing(Panel::Board));
    EXPECT_TRUE(boardData().IB_QJobsUnAssigned.isOpen());
    EXPECT_TRUE(desk.menuCaptions().contains("Reports"));
    EXPECT_EQ(Main->status(3), "OP1");
    EXPECT_EQ(Main->status(5), "Olive Parker; Team Leader");
    EXPECT_EQ(settings.ServerName, desk.site.server);
    EXPECT_EQ(settings.DBName, "vqx");
    EXPECT_EQ(desk.db.value("SELECT DAYROLE FROM QVTROLELOGS"), "Team Leader");
}

TEST(Preferences, ATestThatLogsInAsManagerLeavesTheSessionReadOnlyAndAged) {
    Desk desk;
    agePassword(desk, "0Q0MGR", 61);
    desk.login("OP1", "OPERATOR");
    openPreferences(desk);
    testConnection(desk, "MGR", "MANAGER");
    desk.expectDialog("Password Expired").answer().click("Save & Close");

    EXPECT_EQ(Main->status(4), "MANAGER");
    EXPECT_FALSE(Main->isShowing(Panel::Board));
    EXPECT_THROW(dmLocalStore->IB_TransactionAdmin.execute("UPDATE QVTJOB SET ID=ID"), db::Error);
    // A session as MANAGER is no grace login: it has nothing more to lose.
    EXPECT_EQ(desk.db.value("SELECT LOGINATTEMPTS FROM USERAUDIT WHERE USER_NAME='0Q0MGR'"), 0);
    EXPECT_EQ(desk.menuItem("Jobs > Invoice Entry").visible, false);
}

TEST(Preferences, KillEndsTheSessionsOfTheLoginOfTheRowOnly) {
    Desk desk;
    for (const char* login : {"ABC", "0Q0ABC"})
        desk.db.execute(QString("CREATE USER \"%1\" PASSWORD 'Abc-2026'").arg(login));
    db::Connection plain({desk.site.server, desk.site.database, "ABC", "Abc-2026", {}});
    db::Connection prefixed({desk.site.server, desk.site.database, "0Q0ABC", "Abc-2026", {}});
    plain.connect();
    prefixed.connect();

    desk.login("ADM", "RDB$ADMIN");
    openPreferences(desk).tab("Server Info");
    EXPECT_EQ(desk.grid("IB_QAttachments").texts("USERNAME").count("ABC"), 2);
    desk.screenshot("preferences-server-info");
    desk.grid("IB_QAttachments").select("MON$USER", "ABC").popup("Kill this connection");
    desk.expectDialog("Session Kill").says("Kill session: ABC").answer("Yes");
    EXPECT_THAT(desk.db.lines("SELECT TRIM(MON$USER) FROM MON$ATTACHMENTS WHERE MON$USER IN ('ABC', '0Q0ABC')"),
                ElementsAre("0Q0ABC"));
    desk.click("Cancel");
}

TEST(Preferences, TestSendMailsTheSupportWithTheInlineLogo) {
    Desk desk;
    MailServer& mail = desk.mail();
    const Certificates certificates;
    mail.requireTls(certificates.certificate(), certificates.key());
    platform::overrideDeployment("Tls/CaFile", certificates.authority());
    desk.login("OP1", "OPERATOR");
    openPreferences(desk).tab("Error Reporting").fill("SMTP Host:", mail.host()).fill("User ID:", "");
    desk.click("Test Send").expectDialog("SMTP Email Test Success").says("via " + mail.host()).answer();
    ASSERT_THAT(mail.mails(), SizeIs(1));
    const ReceivedMail sent = mail.mails()[0];
    EXPECT_EQ(sent.subject(), "QVT Call Centre Test Message");
    EXPECT_THAT(sent.recipients, ElementsAre("support@example.org"));
    EXPECT_EQ(sent.login, "");
    EXPECT_TRUE(sent.secure);
    ASSERT_THAT(sent.images, SizeIs(1));
    EXPECT_EQ(sent.images[0].contentId, "<imageLogo>");
    EXPECT_EQ(sent.images[0].name, "QVTLogo.gif");
    EXPECT_THAT(sent.html.toStdString(), HasSubstr("cid:imageLogo"));
    EXPECT_THAT(sent.text.toStdString(), HasSubstr("Test email from QVT Call Centre"));

    mail.stop();
    desk.click("Test Send").expectDialog().says("Error connecting to SMTP server: ").answer();
    desk.expectDialog("SMTP Email Test Failure").answer().click("Cancel");
}

TEST(Preferences, GivingUpTheTestsLoginLeavesTheSessionUnconnectedUntilATestSucceeds) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    openPreferences(desk).fill("Server Name:", "localhost/1");
    desk.click("Test Connection").expectDialog("Connection Test Procedure").answer("Cancel");
    EXPECT_TRUE(dmLocalStore->SessionConnected);

    desk.click("Test Connection").expectDialog("Connection Test Procedure").answer("Yes");
    desk.expectWindow("QVT Test Connection").press("Esc");
    desk.expectDialog("Connection Test Error").says("Please ensure your settings are correct.").answer();
    EXPECT_FALSE(dmLocalStore->SessionConnected);
    EXPECT_EQ(Main->status(3), "Not connected");
    desk.click("Save & Close").expectDialog("Server Setting Changed").answer();

    desk.fill("Server Name:", desk.site.server);
    testConnection(desk, "OP1", "OPERATOR");
    desk.click("Save & Close").expectNoDialog();
    EXPECT_TRUE(dmLocalStore->SessionConnected);
    EXPECT_TRUE(Main->isShowing(Panel::Board));
}

TEST(Preferences, TheAccountsTestsSayWhatTheyFound) {
    Desk desk;
    FtpServer& ftp = desk.ftp();
    desk.login("AC1", "ACCOUNTS");
    openPreferences(desk).tab("Accounts");
    const QString folder = desk.profile.path("export");
    QDir().mkpath(folder);
    const std::vector<std::pair<QString, QString>> folders{{folder, "OK"},
                                                           {folder + "/missing", "Error writing test file: "}};
    for (const auto& [path, answer] : folders) {
        desk.fill("SAP Export Folder", path).click("Test Export Folder").expectDialog().says(answer).answer();
        EXPECT_EQ(settings.SAPExportDir, path);
    }
    EXPECT_THAT(QDir(folder).entryList(QDir::Files), IsEmpty());

    desk.fill("Host:", ftp.host()).click("Test FTP Settings").expectDialog().says("Settings appear correct.").answer();
    ftp.refuse({"accounts_receivable"});
    desk.click("Test FTP Settings").expectDialog().says("Settings Error:").answer().click("Cancel");
}

TEST(Preferences, ANewFaxServerThatDoesNotAnswerKeepsTheWindowOpen) {
    Desk desk;
    desk.login("OP1", "OPERATOR");
    const QString before = settings.FaxServerName;
    openPreferences(desk).setChecked("Use Fax", true).fill("Fax Server Name:", "127.0.0.1:1");
    desk.click("Save & Close").expectDialog("Fax Server Warning").says("[127.0.0.1:1] is not available").answer();
    desk.expectWindow("QVT Preferences");
    EXPECT_EQ(settings.FaxServerName, before);
    desk.click("Cancel");
    EXPECT_EQ(Main->status(2), "Fax not in use");
}

TEST(Preferences, ATestInAnAccountsSessionClosesItsWindowsAndStartsNoBoard) {
    Desk desk;
    desk.login("AC1", "ACCOUNTS");
    ASSERT_NE(Main->moduleWindow(Module::JobInvoicing), nullptr);
    openPreferences(desk);
    testConnection(desk, "AC1", "ACCOUNTS");
    desk.click("Save & Close");
    EXPECT_EQ(Main->moduleWindow(Module::JobInvoicing), nullptr);
    EXPECT_FALSE(Main->isShowing(Panel::Board));
    EXPECT_FALSE(boardData().IB_QJobsUnAssigned.isOpen());
    EXPECT_EQ(Main->status(4), "ACCOUNTS");
    EXPECT_TRUE(desk.menuItem("Jobs > Invoice Entry").enabled);
}

TEST(Preferences, ADatabaseOfAnotherSchemaVersionIsRefusedAtLoginAndInTheTestInWordsThatSayWhatToRun) {
    Desk desk;
    const QString mine = QString::number(SchemaVersion);
    const QString older = QString::number(SchemaVersion - 1);
    const QString newer = QString::number(SchemaVersion + 1);
    // An earlier database is the program's to refuse; a later one refuses the program itself, in its words.
    const std::vector<std::tuple<QString, QString, QString, QString>> others{
        {"UPDATE QVTSCHEMA SET VERSION = " + older, "Database Version",
         "has schema version " + older + ", and this program needs version " + mine, "database/upgrade"},
        {"UPDATE QVTSCHEMA SET VERSION = " + newer, "Program Release",
         "This database is of release " + newer + ", and this program of an earlier one", "Open zorv Updater"},
        // The last release before versions had no version of its own, nor the rule that reads it.
        {"DROP TRIGGER QVTPROGRAM_RELEASE; DROP TABLE QVTSCHEMA", "Database Version",
         "has no schema version: it is of release 30 or an earlier one", "database/upgrade"},
    };
    // The same database in the test of a session that logged in before it changed: only the reason is said, as the
    // settings are right.
    desk.login("OP1", "OPERATOR");
    openPreferences(desk);
    for (int version = 0; version < 2; ++version) {
        const auto& [change, caption, words, remedy] = others[version];
        desk.db.execute(change);
        desk.click("Test Connection").expectDialog("Connection Test Procedure").answer("Yes");
        desk.expectWindow("QVT Test Connection").fill("Password:", desk.site.login("OP1").password);
        desk.press("Return").expectDialog(caption).says(words).says(remedy).answer();
        EXPECT_FALSE(dmLocalStore->SessionConnected);
    }
    desk.click("Cancel");
    desk.logout();

    for (const auto& [change, caption, words, remedy] : others) {
        // The table is in use for as long as a connection has read it.
        desk.db.connection().disconnect();
        for (const QString& statement : change.split("; "))
            desk.db.execute(statement);
        desk.start().enterLogin("OP1", "OPERATOR");
        Prompt refusal = desk.expectDialog(caption).says(words).says(remedy);
        desk.screenshot(caption == "Program Release" ? "program-release" : "database-version");
        refusal.answer();
        EXPECT_FALSE(dmLocalStore->SessionConnected) << change.toStdString();
        EXPECT_FALSE(dmLocalStore->IB_Connection1.isConnected());
        desk.logout();
    }
}
