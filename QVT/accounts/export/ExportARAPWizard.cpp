#include "QVT/accounts/export/ExportARAPWizard.h"

#include "QVT/accounts/export/ExportQueries.h"

#include "QVT/core/Main.h"
#include "QVT/dispatch/Outcome.h"
#include "lib/forms/Message.h"

using namespace forms;

void showExportHalted(const QString& reason) {
    showError("Processing Error",
              {"An exception was raised during processing,", "export was halted. Please try again.", "", reason});
}

TdlgExpARAPWiz::TdlgExpARAPWiz(Ledger ledger)
    : Wizard("Create Voucher Batch of Invoices"),
      ledger_(ledger),
      transaction_(dmLocalStore->IB_Connection1, "IB_TransactionExport", db::Isolation::Concurrency) {
    const auto followProcessType = [this] { cutOffDate_->setEnabled(isByDate()); };
    addPage(ledger == Ledger::AP ? "Exporting Accounts Payable" : "Exporting Accounts Receivable",
            Column{
                paragraph("Export batches are created from all vouchers which are marked as checked and paid. It is "
                          "also possible to supply a cut-off date for the batch."),
                paragraph("Select a cut-off date for the batch or simply process all available batches."),
                Group("Process type", radios("", "", {{"All available (default)"}, {"By cut-off date"}}, 1)
                                          .as(processType_)
                                          .onChange(followProcessType)),
                Row{dateEdit("Cut-off Date (inclusive):").as(cutOffDate_).enabled(false)},
            })
        .subHeading("Batch Export")
        .validate([this] { return isComplete(); });
    processType_->setIndex(0);
    cutOffDate_->setDate(QDate::currentDate());
    setCaptions({.finish = "OK"});
    onHelp([] { TMain::HelpContextCall(1268, "Export_Files"); });
    onFinish([this] { createBatch(); });
}

void TdlgExpARAPWiz::FormShow() {
    RestoreFormPlacement(this);
}

void TdlgExpARAPWiz::FormClose() {
    SaveFormPlacement(this);
}

bool TdlgExpARAPWiz::isComplete() {
    if (!isByDate() || cutOffDate_->date().isValid())
        return true;
    warn("Invalid Data", {"Invalid date or time value"});
    focus(cutOffDate_);
    return false;
}

void TdlgExpARAPWiz::createBatch() {
    qint64 id = 0;
    const Outcome stamped = outcomeOf([&] { transaction_.atomically([&] { id = stampVouchers(); }); });
    if (!stamped)
        showExportHalted(stamped.error);
    exportId_ = stamped ? id : 0;
    closeWith(exportId_ ? mrOk : mrCancel);
}

qint64 TdlgExpARAPWiz::stampVouchers() {
    const bool payable = ledger_ == Ledger::AP;
    const QString link = exportLinkColumn(ledger_);
    QString due = "PROCESSED='Y' AND ABORTED='N' AND ";
    due += payable ? "(ARABORTED='N' OR ARABORTED IS NULL)" : "ARABORTED='N' AND DATEPROCESSED IS NOT NULL";
    db::Params params;
    if (isByDate()) {
        due += " AND CAST(RCDCREATE AS DATE) <= :ENDDATE";
        params.push_back({"ENDDATE", cutOffDate_->date()});
    }
    const QString unexported = due + " AND " + link + " IS NULL" + (payable ? " AND DATEPROCESSED IS NULL" : "");
    // An invoice paid after its batch's export goes into the next export, alone.
    const QString paidSince = QString("I.APEXPORTLOG IS NULL AND ") + apExportableInvoice +
                              " AND I.FKBATCH IN (SELECT ID FROM QVTVOUCHERBATCH WHERE " + due + ")";
    if (!transaction_.row("SELECT FIRST 1 ID FROM QVTVOUCHERBATCH WHERE " + unexported, params) &&
        !(payable && transaction_.row("SELECT FIRST 1 I.ID FROM QVTINVOICE I WHERE " + paidSince, params)))
        return 0;

    const qint64 id = transaction_.nextId("GEN_QVTBATCHESLOG_ID");
    params.push_back({"ID", id});
    int batches = 0;
    if (payable) {
        transaction_.execute("UPDATE QVTVOUCHERBATCH SET FKEXPORTLOG=:ID, "
                             "DATEPROCESSED=CURRENT_TIMESTAMP(0) WHERE " +
                                 unexported,
                             params);
        transaction_.execute("UPDATE QVTINVOICE I SET APEXPORTLOG=:ID WHERE " + paidSince, params);
        batches = transaction_
                      .value("SELECT COUNT(*) FROM QVTVOUCHERBATCH B WHERE FKEXPORTLOG=:ID OR "
                             "EXISTS (SELECT 1 FROM QVTINVOICE WHERE FKBATCH=B.ID AND APEXPORTLOG=:ID)",
                             {{"ID", id}})
                      .integer();
    } else {
        batches = transaction_.execute("UPDATE QVTVOUCHERBATCH SET " + link +
                                           "=:ID, DATEPROCESSED=CURRENT_TIMESTAMP(0) WHERE " + unexported,
                                       params);
    }
    const QString invoices =
        payable ? "SELECT COUNT(*) FROM QVTINVOICE WHERE APEXPORTLOG=:ID"
                : "SELECT COUNT(*) FROM (" + QString(arExportSql).section("ORDER BY A.ATYPE", 0, 0) + ")";
    return transaction_.insert("QVTBATCHESLOG", {{"ID", id},
                                                 {"BTYPE", exportLogType(ledger_)},
                                                 {"BATCHCOUNT", batches},
                                                 {"RECCOUNT", transaction_.value(invoices, {{"ID", id}})}});
}
