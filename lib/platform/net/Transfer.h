// One libcurl transfer with our time-outs and error texts: the common ground of mail, FTP, HTTP and fax.
#pragma once

#include "lib/platform/net/Network.h"

#include <QStringList>
#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <vector>

namespace platform {

class Transfer {
public:
    /// `protocols` are the schemes that the address may have, separated by commas.
    Transfer(const QString& address, const char* protocols);
    /// Logs in to the account's host, unless its user is empty.
    Transfer(const char* scheme, const Account& account, int defaultPort, const QString& path = {});
    Q_DISABLE_COPY_MOVE(Transfer)

    enum class Tls { IfOffered, Required };
    /// Encrypts the conversation with a server that offers it (STARTTLS, AUTH TLS), the logins and files included, and
    /// refuses one that does not where it is required. The server's certificate is checked against the system's
    /// authorities, or against those of the file that the deployment's Tls/CaFile names.
    void secure(Tls tls);

    void set(CURLoption option, long value);
    void set(CURLoption option, const QString& text);
    /// Commands, headers or recipients. Throws if one holds a line break, which would start another.
    void setLines(CURLoption option, const QStringList& lines);
    void upload(const QByteArray& bytes);
    void post(const QByteArray& bytes);

    /// Returns what the server sent. `progress` hears of the bytes received and expected, where that is known.
    QByteArray perform(const std::function<void(qint64, qint64)>& progress = {});

private:
    void listen();
    /// False once nothing has come from the server, nor gone to it, for the whole time-out.
    bool stillHeard(curl_off_t moved);
    NetworkError failure(CURLcode code) const;

    std::vector<std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>> m_lists;
    QByteArray m_outgoing;
    qsizetype m_sent = 0;
    QByteArray m_incoming;
    QByteArray m_refusal;
    std::atomic<qint64> m_received = 0;
    std::atomic<qint64> m_expected = 0;
    char m_error[CURL_ERROR_SIZE] = {};
    const std::chrono::seconds m_silence = networkTimeout();
    curl_off_t m_heard = -1;
    std::chrono::steady_clock::time_point m_lastHeard;
    bool m_silent = false;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_curl;
};

/// The bytes of a file that is to be sent. Throws NetworkError if it cannot be read.
QByteArray fileToSend(const QString& path);

/// The text with a blank in the place of each run of line breaks and other control characters.
QString oneLine(const QString& text);

} // namespace platform
