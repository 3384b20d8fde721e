#include "QVT/core/ErrorReports.h"

#include "QVT/core/AppException.h"
#include "QVT/core/LocalStore.h"
#include "QVT/core/Utilities.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Html.h"
#include "lib/platform/Machine.h"
#include "lib/platform/Paths.h"
#include "lib/platform/net/CrashReporter.h"

using platform::deployment;
using platform::escapeHtml;

namespace {

platform::Account mailServer() {
    return {settings.SMTPHost, settings.SMTPUserID, settings.SMTPPWord};
}

bool askToSend(const platform::CrashReport& report) {
    using namespace forms;
    Dialog dialog("Error Report");
    Memo* details = nullptr;
    Column{
        paragraph(report.message).bold(),
        memo("This is what the developer will be told:").readOnly().as(details),
        Row{stretch(), button("&Send", [&] { dialog.closeWith(mrOk); }).isDefault(),
            button("&Don't Send", [&] { dialog.closeWith(mrCancel); })},
    }
        .attachTo(&dialog);
    details->setText(report.text);
    dialog.resize(640, 420);
    return dialog.showModal() == mrOk;
}

QString errorPage(const QString& body) {
    const auto value = [](const char* key) { return escapeHtml(deployment(key)); };
    return QStringList{
        R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN">)",
        "<html>",
        "<head>",
        R"(<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">)",
        "<title>QVT Call Centre</title>",
        "</head>",
        "<body>",
        R"(<table width="100%"><tr>)",
        R"(<td width="50%"><a href=")" + value("Web/Organisation") + R"(">)",
        R"(<img src="cid:imageLogo" border="0" alt="Veltrane Works"></a>)",
        R"(<font face="Verdana" size="2">Veltrane Works</font></td>)",
        R"(<td width="50%" align="right"><font face="Verdana" size="1">Kelbo Region<br>Tenvu Services<br>)",
        value("Phone/CallCentre") + "<br>" + value("Mail/CallCentre") + "</font></td>",
        "</tr></table>",
        R"(<p><font face="Verdana" size="1">)",
        "This email has been software generated but you may reply to it if you wish.</font></p>",
        R"(<p><font face="Verdana" size="2">Dear <b>zorv</b>,<br>Please find enclosed error message.</p>)",
        "<p>" + body,
        "</font></p>",
        R"(<p><font face="Verdana" size="2">Yours faithfully<br>QVT Call Centre</font></p>)",
        "</body>",
        "</html>",
    }
        .join('\n');
}

} // namespace

QStringList passwordsInUse() {
    QStringList passwords{settings.SMTPPWord, settings.FTPpWord, settings.SOAPpWord, settings.FaxPWord};
    if (dmLocalStore)
        passwords << dmLocalStore->IB_Connection1.login.password << dmLocalStore->ReplacementPassword;
    passwords.removeAll(QString());
    return passwords;
}

void reportException(const std::exception& exception, bool withDialog) {
    using SendMode = platform::CrashReporter::SendMode;
    platform::CrashReporter reporter;
    if (settings.ZuvideEmail == int(SendMode::MailClient) || settings.ZuvideEmail == int(SendMode::Smtp))
        reporter.sendMode = SendMode(settings.ZuvideEmail);
    reporter.smtp = mailServer();
    if (!dmLocalStore->ForceSmtpCrashReports && platform::computerName() == deployment("Workstations/Developer"))
        reporter.smtp = {settings.SMTPHost};
    reporter.from = {deployment("Mail/Sender"), "QVT Exceptions"};
    reporter.to = {deployment("Mail/Support")};
    reporter.filter = ZuvideLogV71ExceptionNotify;
    reporter.passwords = passwordsInUse;
    reporter.useDialog = withDialog && settings.ZuvideEmailReports;
    reporter.dialog = askToSend;
    reporter.failed = [](const QString& reason) { forms::warn("Error Report", {"The report was not sent.", reason}); };
    reporter.report(exception);
}

void IB_TransactionFaxMemoError(const db::Transaction& transaction, const db::Error& error) {
    QString body = "<b>" + escapeHtml(transaction.name()) + "</b><p>";
    for (const auto& dataSet : transaction.dataSets())
        if (dataSet)
            body += "<p>" + escapeHtml(dataSet->name()) + "<br>" + platform::textToHtml(dataSet->sql());
    body += "<p>" + platform::textToHtml(messageOf(error));
    EmailTransactionError(body, "Transaction error", "zorv", deployment("Mail/Support"));
}

bool EmailTransactionError(const QString& body, const QString& subject, const QString& recipientName,
                           const QString& recipientAddress) {
    platform::Mail mail;
    mail.from = {deployment("Mail/Sender"), "QVT Exceptions"};
    mail.replyTo = {deployment("Mail/ReplyTo")};
    mail.to = {{recipientAddress, recipientName}};
    if (settings.UseTestFax)
        mail.to = {{deployment("Mail/TestRecipient"), deployment("Mail/TestRecipientName")}};
    mail.subject = subject;
    mail.organisation = "Veltrane Works";
    mail.preamble = "If all you see is this text, then your email client is not capable of  HTML email.";
    mail.html = errorPage(body);
    mail.text = HtmlToText(mail.html);
    mail.images = {{platform::programFile("ServicesLogo.gif"), "imageLogo"}};
    try {
        platform::sendMail(mailServer(), mail);
    } catch (const platform::NetworkError&) {
        // The error that this mail is about is still on its way to the user.
    }
    return true;
}
