#include "lib/platform/net/Http.h"

#include "lib/platform/net/Transfer.h"

namespace platform {
namespace {

QByteArray request(Transfer& transfer, const HttpOptions& options, const QStringList& headers = {}) {
    transfer.set(CURLOPT_FAILONERROR, true);
    transfer.set(CURLOPT_COOKIEFILE, ""); // accepts cookies, and keeps them in memory only
    transfer.set(CURLOPT_PROXY, options.proxyHost.trimmed());
    transfer.set(CURLOPT_PROXYPORT, options.proxyPort);
    transfer.setLines(CURLOPT_HTTPHEADER,
                      QStringList{"Accept: " + options.accept, "User-Agent: " + options.userAgent} + headers);
    return transfer.perform(options.progress);
}

} // namespace

QByteArray httpGet(const QUrl& url, const HttpOptions& options) {
    Transfer transfer(url.toString(QUrl::FullyEncoded), url.scheme() == "https" ? "https" : "http,https");
    transfer.set(CURLOPT_FOLLOWLOCATION, true);
    transfer.set(CURLOPT_MAXREDIRS, 10);
    return request(transfer, options);
}

QByteArray httpPost(const QUrl& url, const QByteArray& body, const QString& contentType, const HttpOptions& options) {
    Transfer transfer(url.toString(QUrl::FullyEncoded), "http,https");
    transfer.post(body);
    // The empty Expect sends a large body at once, without waiting for leave.
    return request(transfer, options, {"Content-Type: " + contentType, "Expect:"});
}

} // namespace platform
