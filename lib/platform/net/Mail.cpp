#include "lib/platform/net/Mail.h"

#include "lib/platform/Deployment.h"
#include "lib/platform/net/Mime.h"
#include "lib/platform/net/Transfer.h"

namespace platform {

void sendMail(const Account& server, const Mail& mail, SmtpLogin login) {
    if (mail.to.isEmpty())
        throw NetworkError("The e-mail has no recipient.");
    QStringList recipients;
    for (const Mailbox& recipient : mail.to)
        recipients << bracketedAddress(recipient);

    const bool anonymous = login == SmtpLogin::IfPasswordGiven && server.password.isEmpty();
    Transfer transfer("smtp", anonymous ? Account{server.host} : server, 25);
    transfer.secure(deployment("Mail/RequireTls") == "1" ? Transfer::Tls::Required : Transfer::Tls::IfOffered);
    transfer.set(CURLOPT_MAIL_FROM, bracketedAddress(mail.from));
    transfer.setLines(CURLOPT_MAIL_RCPT, recipients);
    transfer.upload(toMime(mail));
    transfer.perform();
}

} // namespace platform
