#include "QVT/accounts/checking/CheckingCommands.h"

#include "QVT/accounts/SharedCommands.h"
#include "QVT/accounts/checking/CheckingRules.h"
#include "QVT/accounts/runs/Runs.h"
#include "QVT/core/LocalStore.h"
#include "QVT/core/Utilities.h"

using namespace forms;

void TCheckingCommands::DuplicateBatchasADockets1Click() {
    stopIf(whyNotDuplicate(batches_.row(), dmLocalStore->isAdmin()));
    work_.execute("EXECUTE PROCEDURE QVTDUPLICATEBATCH(:PBATCHID)", {{"PBATCHID", batches_.id()}});
    work_.commit();
}

void TCheckingCommands::DeleteBatch1Click() {
    work_.postAll();
    const bool permitted = dmLocalStore->isAdmin() || batches_["USERCREATE"] == dmLocalStore->operatorCode();
    // Held invoices count here, though the batch panel leaves them out.
    if (!permitted || !work_.execute("DELETE FROM QVTVOUCHERBATCH WHERE ID=:ID AND NOT EXISTS "
                                     "(SELECT 1 FROM QVTINVOICE WHERE FKBATCH=:ID)",
                                     {{"ID", batches_.id()}}))
        return showError("Batch not empty or no permission.",
                         {"A Voucher Batch can only be deleted when:", "it is emtpy (no invoices), and",
                          "you are the creator of the batch, or", "you are logged in as DBADMIN",
                          "Please correct before continuing."});
    work_.commit();
}

void TCheckingCommands::Checked1Click() {
    stopIf(whyNotReadyToCheck(invoices_.row()));
    work_.postAll();
    items_.refresh();
    invoices_.refreshRow();
    stopIf(whyNotToggleChecked(invoices_.row(), dmLocalStore->operatorCode()));

    const auto evenIfChecked = invoices_.withoutModifyRule();
    if (invoices_["USERCHECK"].isEmpty())
        invoices_.set(
            {{"USERCHECK", dmLocalStore->operatorCode()}, {"CHECKDATE", TruncToSeconds(QDateTime::currentDateTime())}});
    else
        invoices_.set({{"USERCHECK", nullptr}, {"CHECKDATE", nullptr}});
    // A refused post must not leave a check on the screen that was never stored.
    const auto dropIfRefused = qScopeGuard([this] { invoices_.cancel(); });
    invoices_.post();
}

bool TCheckingCommands::jobIsPaid() {
    return !work_.value("SELECT PAIDDATE FROM QVTJOB WHERE ID=:ID", {{"ID", jobId()}}).isNull();
}

void TCheckingCommands::updateInvoice(const QString& assignments, const QString& stillTrue, db::Params params) {
    work_.postAll();
    params.push_back({"ID", invoices_.id()});
    const bool changed =
        work_.execute("UPDATE QVTINVOICE SET " + assignments + " WHERE ID=:ID AND " + stillTrue, params);
    work_.commit();
    if (!changed)
        show(recordChanged());
}

void TCheckingCommands::Clearpaymentauthority1Click() {
    if (!invoices_["USERCHECK"].isEmpty())
        return showError("Invoice Checked", {"This invoice has been checked.", "Payment authority cannot be removed."});
    // A credit note can be unchecked after its run; in a second batch it would be exported again.
    if (jobIsPaid())
        return showError("Invoice Processed",
                         {"This invoice has been through AP processing.", "Payment authority cannot be removed."});
    if (confirm("Clear Payment Authority", {"Clearing payment authority will remove ",
                                            "this invoice from the voucher batch", "Remove Invoice from Batch?"}))
        updateInvoice("FKBATCH=IIF(AUTHORISED IS NULL, FKBATCH, NULL), AUTHORISED=NULL",
                      "COALESCE(USERCHECK, '')='' AND (SELECT PAIDDATE FROM QVTJOB WHERE ID=QVTINVOICE.FKJOB) IS NULL");
}

void TCheckingCommands::HOLDAPProcessing1Click() {
    const InvoiceType present = invoiceTypeOf(invoices_.row());
    if (present == InvoiceType::CreditNote && invoices_["FINALDATE"].isNull())
        return inform("Credit Note",
                      {"This document is a credit note.", "It cannot be processed as Accounts Payable."});
    const std::optional<InvoiceType> wanted = askToToggleHold(invoices_.row());
    if (!wanted)
        return;
    // PAID doubles as the mark of a hold, but never at the cost of a real payment's date.
    const QString mark = *wanted == InvoiceType::Held ? "CURRENT_TIMESTAMP(0)" : "NULL";
    updateInvoice("INVTYPE=:INVTYPE, PAID=IIF((SELECT PAIDDATE FROM QVTJOB WHERE ID=QVTINVOICE.FKJOB) IS NULL, " +
                      mark + ", PAID)",
                  "COALESCE(INVTYPE, 0)=:PRESENT", {{"INVTYPE", int(*wanted)}, {"PRESENT", int(present)}});
}

void TCheckingCommands::HOl1Click() {
    writeOffJob(work_, jobId());
    work_.commit();
}

void TCheckingCommands::RemovefromBatch1Click() {
    work_.postAll();
    db::Savepoint all(work_);
    for (const char* statement :
         {"UPDATE QVTINVOICE SET AUTHORISED=NULL, FKBATCH=NULL, USERCHECK=NULL, CHECKDATE=NULL, PAID=NULL, "
          "FINALDATE=NULL, USERFINAL=NULL WHERE FKJOB=:NJOBNO",
          "UPDATE QVTJOB SET FINALISED=NULL, PAIDDATE=NULL WHERE ID=:NJOBNO",
          "DELETE FROM QVTBATCHES WHERE BTYPE IN (2, 3) AND TABLEKEY=:NJOBNO",
          "UPDATE QVTARTRAN SET FKJOB=NULL WHERE FKJOB=:NJOBNO"})
        work_.execute(statement, {{"NJOBNO", jobId()}});
    all.release();
    work_.commit();
}

void TCheckingCommands::ViewInvoice1Click() {
    stopIf(whyNoTaxInvoice(invoices_["DTYPE"], invoices_.row()));
    openTaxInvoice(invoices_.id(), invoices_["TAXINVOICE"].integer());
}

void TCheckingCommands::RegenerateTaxInvoice1Click() {
    stopIf(whyNoTaxInvoice(invoices_["DTYPE"], invoices_.row()));
    const qint64 arNumber = invoices_["TAXINVOICE"].integer();
    if (const Outcome printed = arNumber > 0 ? RegenerateAggregatedTaxInvoice(arNumber) : RegenerateTaxInvoice(jobId());
        !printed)
        showError("Printer Error", {printed.error});
    openTaxInvoice(invoices_.id(), arNumber);
}

void TCheckingCommands::ReFaxRCTItoContractor1Click() {
    if (invoices_["PAID"].isNull())
        return warn("Invoice not Paid", {"This invoice has not been paid.", "Fax of invoice cannot be generated."});
    if (const Outcome sent = SendRCTI(jobId()))
        inform("Fax Send Success", {"Recipient Created Tax Invoice", "has been faxed again successfully."});
    else
        showError("Fax Error",
                  {"Error faxing Invoice.", "Please try again after testing fax server status.", "", sent.error});
}
