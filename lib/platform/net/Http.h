// HTTP and HTTPS requests. A status of 400 or more is a NetworkError, whose text never holds the address's query.
#pragma once

#include "lib/platform/net/Network.h"

#include <QUrl>

namespace platform {

struct HttpOptions {
    /// Without a host the request goes direct.
    QString proxyHost;
    int proxyPort = 0;
    QString accept = "text/html, */*";
    QString userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    /// Called on the caller's thread as the answer arrives, if the server has told its length.
    std::function<void(qint64 received, qint64 length)> progress;
};

/// The body of the answer. Redirections are followed, but never from HTTPS to HTTP.
QByteArray httpGet(const QUrl& url, const HttpOptions& options = {});

/// The body of the answer.
QByteArray httpPost(const QUrl& url, const QByteArray& body, const QString& contentType,
                    const HttpOptions& options = {});

} // namespace platform
