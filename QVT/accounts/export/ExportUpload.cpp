#include "QVT/accounts/export/Export.h"

#include "QVT/core/Settings.h"
#include "QVT/dispatch/Outcome.h"
#include "lib/forms/Message.h"
#include "lib/platform/Paths.h"
#include "lib/platform/net/Ftp.h"
#include "lib/platform/net/Http.h"

namespace {

bool transfersAreOff() {
    return platform::markerExists("APARAbort.txt");
}

void showNothingSent(const QString& path) {
    forms::warn("Upload Skipped",
                {"Export File: " + path, "was not sent, because the marker file APARAbort.txt is in place."});
}

void uploadByFtp(const QString& path, const QString& folder) {
    const platform::Account server{settings.FTPHost, settings.FTPUName, settings.FTPpWord};
    const bool off = transfersAreOff();
    const Outcome sent = outcomeOf([&] {
        const forms::BusyCursor busy;
        off ? platform::checkFtpFolder(server, folder) : platform::uploadByFtp(server, folder, path);
    });
    if (!sent)
        forms::showMessage("FTP Error: \r\n" + sent.error);
    else if (off)
        showNothingSent(path);
    else
        forms::inform("Upload Success", {"Export File: " + path, "has been uploaded successfully."});
}

/// An adapter may quote the address that it was called with.
QString withoutPassword(QString reply) {
    if (!settings.SOAPpWord.isEmpty())
        reply.replace(QUrl::toPercentEncoding(settings.SOAPpWord), "****").replace(settings.SOAPpWord, "****");
    return reply;
}

void uploadByHttp(const QString& path) {
    if (transfersAreOff())
        return showNothingSent(path);
    QString reply;
    const Outcome posted = outcomeOf([&] {
        const forms::BusyCursor busy;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error((path + ": " + file.errorString()).toStdString());
        reply = platform::httpPost(QUrl(SOAPAddressWithPassword()), file.readAll(), "text/xml; charset=UTF-8");
    });
    if (!posted)
        forms::showMessage("HTTP Error: \r\n" + withoutPassword(posted.error));
    else if (reply.contains("Message accepted"))
        forms::inform("Upload Success", {"Export File: " + path, "has been uploaded via SOAP successfully."});
    else
        forms::showMessage("The finance system did not accept the file:\r\n" + withoutPassword(reply).left(2000));
}

} // namespace

void UploadExportFile(Ledger ledger, qint64 exportId) {
    const bool asXml = ledger == Ledger::AR && settings.UseSOAP;
    const QString path = exportPath(ledger, exportId, asXml ? ".xml" : ".int");
    if (!QFileInfo(path).isFile())
        forms::showMessage("File: " + path + " does not exist.. nothing to do.");
    else if (asXml)
        uploadByHttp(path);
    else
        uploadByFtp(path, ledger == Ledger::AP ? settings.FTPDestAPDir : settings.FTPDestARDir);
}
