// Hands faxes to a HylaFAX server, which always speaks TCP/IP, checks its own logins and adds no cover sheet.
#pragma once

#include "lib/platform/net/Network.h"

#include <QStringList>

namespace platform {

class TFax;

struct TFaxServer {
    /// "host" or "host:port"
    QString ServerName;
    QString AuthorizationUserID;
    QString AuthorizationUserPassword;

    static constexpr int defaultPort = 4559;

    /// Logs in and gives a blank fax: the test of a server. Throws NetworkError.
    TFax CreateObject() const;
};

class TFax {
public:
    enum Result {
        Sent = 0,              ///< the server has queued it
        TransmissionError = 2, ///< the server refused the login or the job, or a file cannot be faxed
        NoAnswer = 4,          ///< the server cannot be reached
        BadPhone = 19,
    };

    /// A blank fax, without asking the server first.
    explicit TFax(TFaxServer server) : m_server(std::move(server)) {}

    QString ToName;
    QString ToFaxNumber;
    QString ToVoiceNumber;
    QString ToCompany;
    QString ToCityState;
    QString UserComments;
    bool IsFineMode = false;
    /// 0 normal, 1 low, 2 high
    int Priority = 0;
    /// Paths of PDF, PostScript or TIFF files.
    QStringList Attachments;

    /// Does not throw.
    Result Send();
    /// Why the last Send failed, in the server's words.
    QString failure() const { return m_failure; }

private:
    QStringList jobCommands(const QStringList& documents) const;
    void submit() const;

    TFaxServer m_server;
    QString m_failure;
};

} // namespace platform
