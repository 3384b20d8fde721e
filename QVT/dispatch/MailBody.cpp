#include "QVT/dispatch/MailBody.h"

#include "QVT/core/Settings.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Html.h"
#include "lib/platform/Paths.h"

using platform::deployment;
using platform::escapeHtml;

namespace {

constexpr int subjectLength = 70;

/// The subject in pieces of 70 characters, cut before they are escaped so that no escape is torn apart.
QStringList subjectLines(const QString& subject, QString (*escape)(const QString&)) {
    QStringList lines;
    for (qsizetype start = 0; start < subject.size(); start += subjectLength)
        lines << escape(subject.mid(start, subjectLength));
    return lines;
}

QString escapeForLink(const QString& text) {
    static const QRegularExpression controls("[[:cntrl:]]+");
    return QUrl::toPercentEncoding(QString(text).replace(controls, " "));
}

QStringList mailLink(const QString& mailbox, const QString& subject) {
    // A browser drops the line breaks within an address, so the pieces join up again.
    QStringList lines{"<a href=\"mailto:" + escapeHtml(mailbox) + (subject.isEmpty() ? "" : "?subject=Re: ")};
    lines << subjectLines(subject, escapeForLink);
    return lines << "\">" << escapeHtml(mailbox) << "</a>";
}

QStringList opening(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::InvoiceReceived: return {"<br>Your <b>"};
    case DocumentKind::FreeText: return {"<br><b>"};
    default: return {"<br>Please ", "find enclosed <b>"};
    }
}

QStringList wording(const DocumentMail& document) {
    const QString organisation = escapeHtml(deployment("Organisation/Name"));
    const QStringList completedJobs{"<p>Please ensure that ALL completed jobs are noted with the date ",
                                    "of completion and returned to QVT for data entry.</p>"};
    switch (document.kind) {
    case DocumentKind::PurchaseOrder:
        return QStringList{"You have already confirmed acceptance of this work.</p>"} + completedJobs;
    case DocumentKind::JobComment: return {};
    case DocumentKind::CurrentWork:
        return QStringList{"This report relates to the current processing period.</p>"} + completedJobs +
               QStringList{"<p>Please note the insurance expiries listed at the end of the report ",
                           "and advise " + organisation + " as soon as possible ", "of changes to these details."};
    case DocumentKind::Rcti:
        return {"The invoice relates to the ",
                "current processing period.",
                "<p>The invoice amount and invoice number should be listed separately in a ",
                "remittance advice notice forwarded from ",
                organisation + " shortly in accordance",
                "with your payment terms. The remittance advice will",
                " clearly show your Docket number adjacent to the Job Number shown herein.",
                "<br>Please reconcile this deposit with the enclosed invoice ",
                "total."};
    case DocumentKind::InvoiceReceived:
        return {"Your claim for payment has been received and is being reviewed ",
                "for contract conditions compliance. ",
                "<p>When compliance is attained your claim for payment will be authorised and an RCTI issued.</p>"};
    case DocumentKind::FreeText: return {document.FreeText};
    case DocumentKind::TaxInvoice:
        return {"for your review and processing.",
                "<p>In line with the revised Security of Payments Act 1999 it would be ",
                "appreciated if payment can be forwarded within 15 days as required under the Act.</p>"};
    }
    return {};
}

QStringList closing(SenderKind sender) {
    return {"</font></p>",
            R"(<p><font face="Verdana" size="2">Yours faithfully<br>)",
            sender == SenderKind::Accounts ? "QVT Accounts Department</font>" : "QVT Call Centre</font>",
            R"(<p><font face="Verdana" size="1">Please raise any )",
            "discrepancies ",
            "found in this document with the call centre department immediately.</font>",
            "</body>",
            "</html>"};
}

} // namespace

QStringList mailHeading(const QString& mailbox, const QString& subject) {
    const QString organisation = escapeHtml(deployment("Organisation/Name"));
    QStringList lines{R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN">)",
                      "<html>",
                      "<head>",
                      R"(<meta HTTP-EQUIV="Content-Type" CONTENT="text/html; )",
                      R"(charset=iso-8859-1">)",
                      "<title>QVT Call Centre</title>",
                      "</head>",
                      "<body>",
                      R"(<table width="100%" cellpadding=0>)",
                      "<tr>",
                      R"(<td width="50%"><a href=")" + escapeHtml(deployment("Web/Organisation")) + "\">",
                      R"(<img src=cid:imageLogo border="0" alt=")" + organisation + "\">",
                      R"(</a><br><font face="Verdana" size="2">)",
                      organisation + "</font></td>",
                      R"(<td width="50%" align="right"><font face="Verdana" size="1">)",
                      escapeHtml(deployment("Organisation/Region")) + "<br>Tenvu Services<br>",
                      "<br>Phone: " + escapeHtml(deployment("Phone/CallCentre")) + "<br>"};
    return lines << mailLink(mailbox, subject) << "</td>"
                 << "</tr>"
                 << "</table>"
                 << R"(<font face="Verdana" size="1">This email has been software )"
                 << "generated but you may reply to it if you wish.</font>";
}

platform::Mail htmlMail(const platform::Mailbox& from, const platform::Mailbox& to, const QString& subject,
                        const QStringList& htmlLines) {
    const platform::Mailbox testRecipient{deployment("Mail/TestRecipient"), deployment("Mail/TestRecipientName")};
    const QString html = htmlLines.join("\r\n");
    return {.from = from,
            .sender = from,
            .to = {settings.UseTestFax ? testRecipient : to},
            .subject = subject.left(subjectLength),
            .organisation = deployment("Organisation/Name"),
            .text = platform::htmlToText(html),
            .html = html,
            .images = {{platform::programFile("ServicesLogo.gif"), "imageLogo"}},
            .alwaysMixed = true};
}

platform::Mail documentMail(const DocumentMail& document, SenderKind sender) {
    const QString mailbox = deployment(sender == SenderKind::Accounts ? "Mail/Accounts" : "Mail/CallCentre");
    QStringList lines = mailHeading(mailbox, document.Subject);
    lines << R"(<p><font face="Verdana" size="2">Dear <b>)" << escapeHtml(document.RecipientName) + "</b>,"
          << opening(document.kind) << subjectLines(document.Subject, escapeHtml) << "</b>. " << wording(document)
          << closing(sender);

    platform::Mail mail = htmlMail({mailbox, "Tenvu Services"}, {document.Address}, document.Subject, lines);
    if (!document.Attachment.isEmpty())
        mail.attachments << document.Attachment;
    return mail;
}

platform::Account smtpAccount() {
    return {settings.SMTPHost, settings.SMTPUserID, settings.SMTPPWord};
}
