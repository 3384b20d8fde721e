// The tests of the preferences, and the server information.
#include "QVT/admin/preferences/Preferences.h"

#include "QVT/core/Main.h"
#include "QVT/core/startup/Login.h"
#include "QVT/core/startup/Release.h"
#include "QVT/core/startup/StartUp.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Html.h"
#include "lib/platform/Paths.h"
#include "lib/platform/net/FaxServer.h"
#include "lib/platform/net/Ftp.h"
#include "lib/platform/net/Mail.h"

using namespace forms;
using platform::deployment;

namespace {

/// Every module window, for each works on the connection that is about to change.
void closeModuleWindows() {
    using enum Module;
    for (const Module id : {ClientTypes, JobInvoicing, ContractListing, InvoiceChecking, ApplicationAdmin,
                            AccntContractorDetails, JobAudits})
        Main->closeModule(id);
}

void loseSession() {
    TdmLocalStore& store = *dmLocalStore;
    store.SessionConnected = store.ConnectionUsable = false;
    store.IB_Connection1.disconnect();
    Main->startSession();
}

} // namespace

void TPreferences::BitBtn1Click() {
    TdmLocalStore& store = *dmLocalStore;
    closeModuleWindows();
    if (forms::show(
            {"Connection Test Procedure",
             Kind::Information,
             {"This procedure will test the connection", "to the nominated database.", "Confirm to proceed........"},
             {{mrYes, "Yes"}, {mrCancel, "Cancel"}}}) != mrYes)
        return;
    if (store.SessionConnected) {
        Main->run(cmd::acnViewJobStatusExecute);
        Main->CloseAllTransactions1Click();
    }
    closeModuleWindows();
    Main->ShowWorkPanel(Panel::None);

    db::Connection test(
        {ServerName->text().trimmed(), DBName->text().trimmed(), store.loginName(), {}, settings.LastRole});
    bool connected = false;
    QString refusedRole;
    try {
        connected = connectWithPrompt(test, refusedRole, "QVT Test Connection");
        if (connected)
            requireSchemaVersion(test);
    } catch (const Refused& refusal) {
        // Said in its own words, and only in them: the settings are right, the database or the program is not.
        test.disconnect();
        dropSession();
        return showError(refusal.caption, refusal.lines);
    } catch (const db::Error&) {
        test.disconnect();
        connectionFailed();
        throw;
    }
    const db::Login login = test.login;
    test.disconnect();
    if (!connected)
        return connectionFailed();
    QStringList success{"Database connection passed.....", "The nominated database",
                        "is accessible. Changes will be saved."};
    if (settings.UseRemote)
        success << ""
                << "Please logon again.";
    forms::show({"Connection Test Success", Kind::Confirmation, success});
    dmLocalStore->RefusedRole = refusedRole;
    loginAgain(login);
}

void TPreferences::connectionFailed() {
    tested = false;
    showError("Connection Test Error", {"There has been an error while trying", "to connect to the nominated database",
                                        "Please ensure your settings are correct."});
    loseSession();
}

void TPreferences::dropSession() {
    tested = false;
    loseSession();
}

void TPreferences::loginAgain(const db::Login& login) {
    TdmLocalStore& store = *dmLocalStore;
    store.IB_Connection1.disconnect();
    store.SessionConnected = store.ConnectionUsable = false;
    store.IB_Connection1.login = login;
    store.ReplacementPassword.clear();
    settings.ServerName = login.server;
    settings.DBName = login.database;
    try {
        store.IB_Connection1.connect();
    } catch (const db::Error&) {
        connectionFailed();
        throw;
    }
    tested = true;
    ServerName->setText(login.server);
    DBName->setText(login.database);
    // The same as at start-up: the login's rules, its names, the password's age and the role of the day.
    enterSession();
    Main->startSession();
    if (store.usesJobBoard())
        Main->ShowWorkPanel(Panel::Board);
}

bool TPreferences::TestFaxServer() {
    const QString name = FaxServerName->text().trimmed();
    const platform::TFaxServer server{name, deployment("Fax/User"),
                                      settings.UseFaxAuth ? settings.FaxPWord : QString()};
    try {
        {
            const BusyCursor busy;
            server.CreateObject();
        }
        Main->setStatus(2, "F:" + name);
        showMessage("Fax Server appears to be ONLINE and ACCESSIBLE.");
        return true;
    } catch (const platform::NetworkError&) {
        showError("Fax Server Warning",
                  {"The selected Fax server [" + name + "] is not available.", "Please correct before proceeding."});
        return false;
    }
}

void TPreferences::SpeedButton12Click() {
    const QString host = SMTPHost->text().trimmed();
    const QString sender = dmLocalStore->loginName() + ": " + TMain::GetPCName();
    const QString html =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"><html><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
        "<title>QVT Call Centre Emailer</title></head><body>"
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\"><tr>"
        "<td width=\"32\"><img src=\"cid:imageLogo\" border=\"0\"></td>"
        "<td><font face=\"Tahoma\" size=\"2\"><b>QVT Call Centre</b></font><br>"
        "<font face=\"Tahoma\" size=\"1\">This email has been server generated, please do not reply.</font></td>"
        "</tr></table>"
        "<p><font face=\"Tahoma\" size=\"2\">" +
        QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss").toHtmlEscaped() +
        ": Test email from <b>QVT Call Centre</b> Preferences by <b>" + sender.toHtmlEscaped() +
        "</b> via SMTPHost: <b>" + host.toHtmlEscaped() +
        "</b></font></p>"
        "<p><font face=\"Tahoma\" size=\"1\">This email has been sent by "
        "QVT Call Centre Preferences to test email connections. </font></p></body></html>";
    platform::Mail mail;
    const platform::Mailbox organisation{deployment("Mail/Sender"), "QVT Call Centre"};
    mail.from = mail.sender = mail.replyTo = organisation;
    mail.to = {{deployment("Mail/Support"), "QVT Support"}};
    mail.subject = "QVT Call Centre Test Message";
    mail.html = html;
    mail.text = platform::htmlToText(html);
    mail.images = {{platform::programFile("QVTLogo.gif"), "imageLogo"}};
    try {
        const BusyCursor busy;
        platform::sendMail({host, SMTPUserID->text().trimmed(), SMTPPWord->text()}, mail,
                           platform::SmtpLogin::IfUserGiven);
    } catch (const platform::NetworkError& error) {
        if (error.unreachable())
            showMessage("Error connecting to SMTP server: " + error.message());
        showError("SMTP Email Test Failure",
                  {"Server settings appear incorrect...", "Test email has failed with message:", error.message()});
        return;
    }
    inform("SMTP Email Test Success",
           {"Server settings appear correct...", "Test email has been sent by", sender, "via " + host});
}

void TPreferences::BitBtn3Click() {
    settings.SAPExportDir = SAPExportDir->text().trimmed();
    QFile file(settings.SAPExportDir + "/TestExportFile.int");
    file.remove();
    if (!file.open(QIODevice::WriteOnly))
        return showMessage("Error writing test file: " + file.errorString());
    file.close();
    if (!file.remove())
        return showMessage("Error writing test file: " + file.errorString());
    showMessage("OK");
}

void TPreferences::BitBtn4Click() {
    const platform::Account server{FTPHost->text().trimmed(), FTPUName->text().trimmed(), FTPpWord->text()};
    try {
        const BusyCursor busy;
        platform::checkFtpFolder(server, FTPDestAPDir->text().trimmed());
        platform::checkFtpFolder(server, FTPDestARDir->text().trimmed());
    } catch (const platform::NetworkError& error) {
        return showMessage("Settings Error: \n" + error.message());
    }
    showMessage("Settings appear correct.");
}

void TPreferences::TabSheet3Show() {
    if (!dmLocalStore->SessionConnected)
        return;
    const BusyCursor busy;
    db::Transaction& monitor = *monitor_;
    IB_QAttachments->close();
    // The monitoring tables hold still for the length of a transaction.
    monitor.commit();
    DatabaseVersion->setText(
        monitor.value("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE").text());
    const db::Row memory = monitor.row("SELECT MON$MEMORY_USED, MON$MAX_MEMORY_USED FROM MON$MEMORY_USAGE "
                                       "WHERE MON$STAT_GROUP = 0");
    const auto kilobytes = [](const db::Value& bytes) {
        return QLocale(QLocale::English).toString(bytes.integer() / 1000) + " Kb";
    };
    CurrentMemory->setText(kilobytes(memory["MON$MEMORY_USED"]));
    MaximumMemory->setText(kilobytes(memory["MON$MAX_MEMORY_USED"]));
    Refresh1Click();
}

void TPreferences::Refresh1Click() {
    if (!dmLocalStore->SessionConnected)
        return;
    IB_QAttachments->close();
    monitor_->commit();
    IB_QAttachments->open();
    ConnectionCount->setText(QString::number(IB_QAttachments->count()));
}

void TPreferences::Killthisconnection1Click() {
    if (!IB_QAttachments->isOpen() || IB_QAttachments->isEmpty())
        return;
    const QString caption = (*IB_QAttachments)["USERNAME"].text();
    // The login of the row itself: one rebuilt from the caption could be another user's.
    const QString login = (*IB_QAttachments)["MON$USER"].text();
    if (forms::show({"Session Kill",
                     Kind::Confirmation,
                     {"Kill session: " + caption, "Confirm to proceed........"},
                     {{mrYes, "Yes"}, {mrCancel, "Cancel"}}}) != mrYes)
        return;
    db::Transaction kill(dmLocalStore->IB_Connection1, "IB_CKillSession");
    kill.atomically([&] { kill.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$USER=:USER", {{"USER", login}}); });
    Refresh1Click();
}
