// The wording and the envelope of the e-mails that carry documents. Also the parts that other mails share with them.
#pragma once

#include "QVT/dispatch/Email.h"
#include "lib/platform/net/Mail.h"

/// The lines of the HTML from its head to the small print under the organisation's logo, name and mail link. The link
/// answers to `subject`, if there is one.
QStringList mailHeading(const QString& mailbox, const QString& subject = {});

/// A mail with these lines of HTML, their plain text and the inline logo. In test mode it goes to the test recipient.
platform::Mail htmlMail(const platform::Mailbox& from, const platform::Mailbox& to, const QString& subject,
                        const QStringList& htmlLines);

/// The whole mail of a document.
platform::Mail documentMail(const DocumentMail& document, SenderKind sender);

/// The mail server of the settings, for platform::sendMail().
platform::Account smtpAccount();
