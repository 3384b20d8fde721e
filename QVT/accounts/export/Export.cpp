#include "QVT/accounts/export/Export.h"

#include "QVT/accounts/export/ExportARAPWizard.h"
#include "QVT/accounts/export/ExportQueries.h"
#include "QVT/accounts/export/ExportRecords.h"
#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"
#include "QVT/dispatch/Outcome.h"
#include "lib/forms/Message.h"
#include "lib/platform/WholeFile.h"

namespace {

bool exportFolderUsable() {
    if (TestExportFolder())
        return true;
    forms::showError("Export Error",
                     {"Export folder is not accessible, or", "it is incorrectly set in application preferences.",
                      "Please correct before proceeding"});
    return false;
}

} // namespace

QString exportName(Ledger ledger, qint64 exportId) {
    return (ledger == Ledger::AP ? "AP" : "AR") + ZeroPadInt64(6, exportId);
}

QString exportPath(Ledger ledger, qint64 exportId, const QString& extension) {
    return QDir(settings.SAPExportDir).filePath(exportName(ledger, exportId) + extension);
}

QString exportLinkColumn(Ledger ledger) {
    return ledger == Ledger::AP ? "FKEXPORTLOG" : "FKAREXPORTLOG";
}

int exportLogType(Ledger ledger) {
    return ledger == Ledger::AP ? 4 : 5;
}

bool TestExportFolder() {
    QFile test(QDir(settings.SAPExportDir).filePath("TestExportFile.int"));
    return !settings.SAPExportDir.isEmpty() && (!test.exists() || test.remove()) && test.open(QIODevice::WriteOnly) &&
           test.remove();
}

void writeExport(db::Transaction& work, Ledger ledger, qint64 exportId) {
    const db::Params id{{"ID", exportId}};
    const ExportBatch batch{exportId, work.value("SELECT RCDCREATE FROM QVTBATCHESLOG WHERE ID=:ID", id).dateTime()};
    if (!batch.created.isValid())
        throw db::Error("There is no export batch " + exportName(ledger, exportId) + '.');
    const ExportContent content = ledger == Ledger::AP ? apContent(batch, work.rows(apExportSql, id))
                                                       : arContent(batch, work.rows(arExportSql, id));

    // Records that are out of line are never left to be uploaded; the adapter needs only the XML.
    const bool recordsFit = content.misfit.isEmpty();
    if (!recordsFit && !(ledger == Ledger::AR && settings.UseSOAP))
        throw std::runtime_error(content.misfit.toStdString());

    db::Savepoint untilWritten(work);
    work.update("QVTBATCHESLOG", exportId, {{"EXPTOTAL", content.total}});
    // Written under a temporary name, which is all that is lost if it is never published.
    platform::PendingFile records(exportPath(ledger, exportId, ".int"), content.records);
    if (ledger == Ledger::AR)
        platform::PendingFile(exportPath(ledger, exportId, ".xml"), content.xml).publish();
    if (recordsFit)
        records.publish();
    else
        QFile::remove(exportPath(ledger, exportId, ".int"));
    untilWritten.release();
    work.commit();
}

bool WriteExportfiles(db::Transaction& work, Ledger ledger, qint64 exportId) {
    if (!exportFolderUsable())
        return false;
    const Outcome written = outcomeOf([&] {
        const forms::BusyCursor busy;
        work.postAll();
        writeExport(work, ledger, exportId);
    });
    if (!written) {
        showExportHalted(written.error + "\nUse Re-Process Export File in View Export Batches.");
        return false;
    }
    forms::inform("Export Complete", {ledger == Ledger::AP ? "AP export files have been successfully generated."
                                                           : "AR export files have been successfully generated.",
                                      "All Voucher Batches subject to this export have", "been marked as exported."});
    Main->BtnSaveAsClick();
    return true;
}

void CreateExportfiles(db::Transaction& work, Ledger ledger) {
    if (!exportFolderUsable())
        return;
    const QString unexported = ledger == Ledger::AP ? "FKEXPORTLOG IS NULL" : "ARABORTED='N' AND FKAREXPORTLOG IS NULL";
    const QString processed = "SELECT FIRST 1 ID FROM QVTVOUCHERBATCH WHERE PROCESSED='Y' AND ABORTED='N' AND ";
    const QString paidSince = QString("SELECT FIRST 1 I.ID FROM QVTINVOICE I WHERE I.APEXPORTLOG IS NULL AND ") +
                              apExportableInvoice + " AND I.FKBATCH IN (" + QString(processed).replace("FIRST 1 ", "") +
                              "(ARABORTED='N' OR ARABORTED IS NULL))";
    if (!work.row(processed + unexported) && !(ledger == Ledger::AP && work.row(paidSince)))
        return forms::warn("No Batches available",
                           {"There are no batches available for export.",
                            "Available batches are those marked checked and paid", "but have not yet been exported."});

    const AutoSaveSuspended suspended;
    // A batch note pending here would hold its row against the wizard's own transaction.
    work.commit();
    TdlgExpARAPWiz wizard(ledger);
    if (wizard.showModal() == forms::mrOk && WriteExportfiles(work, ledger, wizard.exportId()))
        UploadExportFile(ledger, wizard.exportId());
}
