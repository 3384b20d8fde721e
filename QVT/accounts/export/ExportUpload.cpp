#include "QVT/accounts/export/Export.h"

#include "QVT/core/LocalStore.h"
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

/// Sending an export twice pays or bills its invoices twice, unless the finance system is told so: the user decides.
class UploadRecord {
public:
    explicit UploadRecord(qint64 exportId) : id_{{"ID", exportId}} {}

    bool mayUpload(const QString& path) {
        const db::Row log = transaction_.row("SELECT UPLOADSTARTED, UPLOADED FROM QVTBATCHESLOG WHERE ID = :ID", id_);
        transaction_.commit();
        if (!log)
            return true;
        const auto when = [](const db::Value& stamp) { return stamp.dateTime().toString("dd.MM.yyyy hh:mm"); };
        if (!log["UPLOADSTARTED"].isNull())
            return forms::confirm(
                "Upload Interrupted",
                {"Export File: " + path,
                 "began to be uploaded on " + when(log["UPLOADSTARTED"]) + ", and whether it arrived is not known.",
                 "The finance system may have received it already.", "Upload it again?"});
        if (!log["UPLOADED"].isNull())
            return forms::confirm("Upload Again", {"Export File: " + path,
                                                   "was uploaded successfully on " + when(log["UPLOADED"]) + ".",
                                                   "Its invoices reach the finance system twice if it is sent again.",
                                                   "Upload it again?"});
        return true;
    }
    void begin() { set("UPLOADSTARTED = CURRENT_TIMESTAMP(0)"); }
    void failed() { set("UPLOADSTARTED = NULL"); }
    void succeeded() { set("UPLOADSTARTED = NULL, UPLOADED = CURRENT_TIMESTAMP(0)"); }

private:
    void set(const QString& assignments) {
        transaction_.atomically(
            [&] { transaction_.execute("UPDATE QVTBATCHESLOG SET " + assignments + " WHERE ID = :ID", id_); });
    }

    db::Params id_;
    db::Transaction transaction_{dmLocalStore->IB_Connection1, "IB_TransactionUpload"};
};

void showUploadError(const QString& text) {
    forms::showError("Upload Error", {text});
}

void uploadByFtp(const QString& path, const QString& folder, UploadRecord& record) {
    const platform::Account server{settings.FTPHost, settings.FTPUName, settings.FTPpWord};
    const bool off = transfersAreOff();
    if (!off)
        record.begin();
    bool partlySent = false;
    const Outcome sent = outcomeOf([&] {
        const forms::BusyCursor busy;
        try {
            off ? platform::checkFtpFolder(server, folder) : platform::uploadByFtp(server, folder, path);
        } catch (const platform::NetworkError& error) {
            partlySent = error.partlySent();
            throw;
        }
    });
    if (!sent) {
        // Part of the file may lie at the finance system, which may take it as it is: the next upload asks.
        if (!off && !partlySent)
            record.failed();
        showUploadError("FTP Error: \r\n" + sent.error);
    } else if (off) {
        showNothingSent(path);
    } else {
        record.succeeded();
        forms::inform("Upload Success", {"Export File: " + path, "has been uploaded successfully."});
    }
}

/// An adapter may quote the address that it was called with.
QString withoutPassword(QString reply) {
    if (!settings.SOAPpWord.isEmpty())
        reply.replace(QUrl::toPercentEncoding(settings.SOAPpWord), "****").replace(settings.SOAPpWord, "****");
    return reply;
}

void uploadByHttp(const QString& path, UploadRecord& record) {
    if (transfersAreOff())
        return showNothingSent(path);
    record.begin();
    QString reply;
    const Outcome posted = outcomeOf([&] {
        const forms::BusyCursor busy;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error((path + ": " + file.errorString()).toStdString());
        reply = platform::httpPost(QUrl(SOAPAddressWithPassword()), file.readAll(), "text/xml; charset=UTF-8");
    });
    const bool accepted = posted && reply.contains("Message accepted");
    // A post whose answer never came may have been taken all the same; a file put by FTP is replaced by the next.
    if (accepted)
        record.succeeded();
    else if (!posted.unanswered)
        record.failed();
    if (!posted)
        showUploadError("HTTP Error: \r\n" + withoutPassword(posted.error));
    else if (accepted)
        forms::inform("Upload Success", {"Export File: " + path, "has been uploaded via SOAP successfully."});
    else
        showUploadError("The finance system did not accept the file:\r\n" + withoutPassword(reply).left(2000));
}

} // namespace

void UploadExportFile(Ledger ledger, qint64 exportId) {
    const bool asXml = ledger == Ledger::AR && settings.UseSOAP;
    const QString path = exportPath(ledger, exportId, asXml ? ".xml" : ".int");
    UploadRecord record(exportId);
    if (!QFileInfo(path).isFile())
        forms::showMessage("File: " + path + " does not exist.. nothing to do.");
    else if (!transfersAreOff() && !record.mayUpload(path))
        return;
    else if (asXml)
        uploadByHttp(path, record);
    else
        uploadByFtp(path, ledger == Ledger::AP ? settings.FTPDestAPDir : settings.FTPDestARDir, record);
}
