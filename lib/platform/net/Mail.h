// An e-mail, and its sending by SMTP.
#pragma once

#include "lib/platform/net/Network.h"

#include <QStringList>

namespace platform {

struct Mailbox {
    QString address;
    QString name;
};

/// A picture that the HTML shows as "cid:" and its id.
struct InlineImage {
    QString path;
    QString contentId;
};

/// Any text may be given: a line break in a header's text becomes a blank.
struct Mail {
    enum class Priority { Normal, High, Low };

    Mailbox from;
    Mailbox sender;  ///< optional
    Mailbox replyTo; ///< optional
    QList<Mailbox> to;
    QString subject;
    QString organisation;
    Priority priority = Priority::Normal;
    /// What a mail reader without MIME shows.
    QString preamble;
    /// With `html`, the mail is multipart/related, holding the two as multipart/alternative and then the images.
    QString text;
    QString html;
    /// One whose file is missing is left out.
    QList<InlineImage> images;
    /// Paths; only the file's name is sent. One that is missing fails the mail.
    QStringList attachments;
    /// Wraps the mail in multipart/mixed even when it has no attachment.
    bool alwaysMixed = false;
};

/// Whether the text, blanks round it aside, is one plain address, "name@domain", that a mail may be sent to. Every
/// window that keeps an address asks this, as the mailer does.
bool isMailAddress(const QString& address);
/// The words for a text that is not one.
QString notAMailAddress(const QString& address);

enum class SmtpLogin { IfPasswordGiven, IfUserGiven };

/// Returns once the server has accepted the mail for every recipient. The port is 25 unless the host names one.
void sendMail(const Account& server, const Mail& mail, SmtpLogin login = SmtpLogin::IfPasswordGiven);

} // namespace platform
