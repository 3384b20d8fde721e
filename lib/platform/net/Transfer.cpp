#include "lib/platform/net/Transfer.h"

#include "lib/platform/Deployment.h"

#include <QtCore>

namespace platform {
namespace {

CURL* newHandle() {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_easy_init();
}

const QString& checkedLine(const QString& text) {
    if (text != oneLine(text))
        throw NetworkError("A login, name or address holds a line break.");
    return text;
}

QString addressOf(const char* scheme, const QString& host, int defaultPort, const QString& path) {
    QUrl url;
    url.setScheme(scheme);
    url.setAuthority(host.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        throw NetworkError("The server name is missing or not valid.", NetworkError::Kind::Unreachable);
    url.setPort(url.port(defaultPort));
    return url.toString(QUrl::FullyEncoded) + '/' + QUrl::toPercentEncoding(checkedLine(path), "/");
}

/// SMTP and FTP refuse with a line that opens with a code of 4xx or 5xx.
bool isRefusal(QByteArrayView line) {
    return line.size() > 4 && (line[0] == '4' || line[0] == '5') && line.first(3).toInt() > 0;
}

} // namespace

Transfer::Transfer(const QString& address, const char* protocols) : m_curl(newHandle(), curl_easy_cleanup) {
    set(CURLOPT_URL, address);
    set(CURLOPT_PROTOCOLS_STR, protocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    set(CURLOPT_NOSIGNAL, true);
    // The environment has no say in which proxy is used.
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOPROXY, "");
    // Only silence ends a transfer, however long it takes.
    for (const CURLoption timeout : {CURLOPT_CONNECTTIMEOUT, CURLOPT_SERVER_RESPONSE_TIMEOUT, CURLOPT_LOW_SPEED_TIME})
        set(timeout, networkTimeout().count());
    set(CURLOPT_LOW_SPEED_LIMIT, 1);
    listen();
}

Transfer::Transfer(const char* scheme, const Account& account, int defaultPort, const QString& path)
    : Transfer(addressOf(scheme, account.host, defaultPort, path), scheme) {
    if (!account.user.isEmpty()) {
        set(CURLOPT_USERNAME, checkedLine(account.user));
        set(CURLOPT_PASSWORD, checkedLine(account.password));
    }
}

void Transfer::listen() {
    CURL* const curl = m_curl.get();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_error);
    for (const CURLoption data : {CURLOPT_READDATA, CURLOPT_WRITEDATA, CURLOPT_HEADERDATA, CURLOPT_XFERINFODATA})
        curl_easy_setopt(curl, data, this);

    const curl_read_callback read = [](char* buffer, size_t, size_t room, void* data) -> size_t {
        auto& self = *static_cast<Transfer*>(data);
        const qsizetype size = std::min<qsizetype>(room, self.m_outgoing.size() - self.m_sent);
        std::copy_n(self.m_outgoing.constData() + self.m_sent, size, buffer);
        self.m_sent += size;
        return size;
    };
    const curl_write_callback write = [](char* bytes, size_t, size_t size, void* data) {
        static_cast<Transfer*>(data)->m_incoming.append(bytes, size);
        return size;
    };
    const curl_write_callback reply = [](char* line, size_t, size_t size, void* data) {
        // A refusal that the conversation got past, such as of an optional command, is not the cause of a failure.
        auto& refusal = static_cast<Transfer*>(data)->m_refusal;
        if (const QByteArrayView text(line, size); isRefusal(text))
            refusal = text.toByteArray().trimmed();
        else if (!text.startsWith("221")) // the farewell
            refusal.clear();
        return size;
    };
    const curl_xferinfo_callback progress = [](void* data, curl_off_t expected, curl_off_t received, curl_off_t,
                                               curl_off_t sent) {
        auto& self = *static_cast<Transfer*>(data);
        self.m_expected = expected;
        self.m_received = received;
        return self.stillHeard(received + sent) ? 0 : 1;
    };
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, read);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, reply);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    set(CURLOPT_NOPROGRESS, false);
}

bool Transfer::stillHeard(curl_off_t moved) {
    // The server's replies count as well as the bytes of the files, both ways.
    long replies = 0;
    curl_easy_getinfo(m_curl.get(), CURLINFO_HEADER_SIZE, &replies);
    const auto now = std::chrono::steady_clock::now();
    if (moved + replies != m_heard) {
        m_heard = moved + replies;
        m_lastHeard = now;
        return true;
    }
    // libcurl's own time-outs start again for the farewell that follows a failure, and its speed is an average of
    // several seconds: the one silence is measured here, whatever the transfer is doing.
    m_silent = now - m_lastHeard >= m_silence;
    return !m_silent;
}

void Transfer::secure(Tls tls) {
    set(CURLOPT_USE_SSL, tls == Tls::Required ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    set(CURLOPT_SSL_VERIFYPEER, true);
    set(CURLOPT_SSL_VERIFYHOST, 2);
    if (const QString authorities = deployment("Tls/CaFile"); !authorities.isEmpty())
        set(CURLOPT_CAINFO, authorities);
}

void Transfer::set(CURLoption option, long value) {
    curl_easy_setopt(m_curl.get(), option, value);
}

void Transfer::set(CURLoption option, const QString& text) {
    curl_easy_setopt(m_curl.get(), option, text.toUtf8().constData());
}

void Transfer::setLines(CURLoption option, const QStringList& lines) {
    auto& list = m_lists.emplace_back(nullptr, curl_slist_free_all);
    for (const QString& line : lines) {
        const QByteArray bytes = checkedLine(line).toUtf8();
        list.reset(curl_slist_append(list.release(), bytes.constData()));
    }
    curl_easy_setopt(m_curl.get(), option, list.get());
}

void Transfer::upload(const QByteArray& bytes) {
    m_outgoing = bytes;
    set(CURLOPT_UPLOAD, true);
}

void Transfer::post(const QByteArray& bytes) {
    m_outgoing = bytes;
    curl_easy_setopt(m_curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_outgoing.size()));
    curl_easy_setopt(m_curl.get(), CURLOPT_POSTFIELDS, m_outgoing.constData());
}

QByteArray Transfer::perform(const std::function<void(qint64, qint64)>& progress) {
    // The farewell waits for the server too, so it belongs on the transfer's thread.
    set(CURLOPT_FORBID_REUSE, true);
    CURLcode code = CURLE_OK;
    qint64 reported = 0;
    m_heard = -1;
    m_lastHeard = std::chrono::steady_clock::now();
    m_silent = false;
    whilePainting([&] { code = curl_easy_perform(m_curl.get()); },
                  [&] {
                      const qint64 received = m_received, expected = m_expected;
                      if (progress && expected > 0 && std::exchange(reported, received) != received)
                          progress(received, expected);
                  });
    if (code != CURLE_OK)
        throw failure(code);
    return m_incoming;
}

NetworkError Transfer::failure(CURLcode code) const {
    QString message = QString::fromUtf8(*m_error ? m_error : curl_easy_strerror(code));
    // The host alone: the rest of an address may hold a password.
    const char* address = nullptr;
    curl_easy_getinfo(m_curl.get(), CURLINFO_EFFECTIVE_URL, &address);
    const QString server = "The server " + QUrl(address).host();
    const bool timedOut = code == CURLE_OPERATION_TIMEDOUT || (code == CURLE_ABORTED_BY_CALLBACK && m_silent);
    if (code == CURLE_ABORTED_BY_CALLBACK && m_silent)
        message = QString("%1 does not answer: nothing came from it within the time-out of %2 seconds")
                      .arg(server)
                      .arg(m_silence.count());
    else if (code == CURLE_OPERATION_TIMEDOUT)
        message.prepend(server + " does not answer: ");
    else if (code == CURLE_PEER_FAILED_VERIFICATION)
        message = server +
                  " offers a secure connection, but its certificate cannot be verified, so nothing was sent (" +
                  message + "). Its certificate authority may be named in the deployment file (Tls/CaFile).";
    else if (code == CURLE_USE_SSL_FAILED)
        // Its answer to the request for TLS, which reads like a refused login, is left out.
        return NetworkError(
            server + " does not offer a secure connection, which this installation requires, so nothing was sent.");
    else if (code == CURLE_SSL_CACERT_BADFILE)
        message = "The certificate authorities " + deployment("Tls/CaFile") + " cannot be read (" + message + ").";
    if (!m_refusal.isEmpty())
        message += " (" + QString::fromUtf8(m_refusal) + ')';
    long heard = 0;
    curl_easy_getinfo(m_curl.get(), CURLINFO_HEADER_SIZE, &heard);
    curl_off_t sent = 0;
    curl_easy_getinfo(m_curl.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
    return NetworkError(message, heard ? NetworkError::Kind::Failed : NetworkError::Kind::Unreachable, timedOut,
                        sent > 0 || m_sent > 0);
}

QByteArray fileToSend(const QString& path) {
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw NetworkError("Cannot open file \"" + path + "\". " + file.errorString());
    return bytes;
}

QString oneLine(const QString& text) {
    static const QRegularExpression controls(R"([\p{Cc}\p{Zl}\p{Zp}]+)");
    return QString(text).replace(controls, " ");
}

} // namespace platform
