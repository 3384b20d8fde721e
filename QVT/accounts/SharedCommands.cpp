#include "QVT/accounts/SharedCommands.h"

#include "QVT/accounts/runs/TaxDocuments.h"
#include "QVT/core/LocalStore.h"
#include "QVT/dispatch/PdfOutput.h"
#include "lib/platform/Shell.h"

using namespace forms;

namespace {

constexpr int WriteOffClient = 830;
constexpr int WriteOffSite = 8990;

bool confirmWriteOff(const db::Row& job) {
    const QString number = job["ID"].text();
    if (!job["FINALDATE"].isNull() &&
        !confirm("Job Finalised",
                 {"Job: " + number + " has been finalised.", "", "Modifying the debtor now will only be effective if",
                  "reprocessing the AR export file is carried out.",
                  "If the AR export has been successfully processed this action",
                  "will have no effect other than to reporting", "Continue?"}))
        return false;
    if (job["FKCLIENT"] == WriteOffClient)
        refuse({"Write-off Job", Kind::Error, {"Job Number: " + number, "has been already been written off."}});
    return confirm("Write-off Job", {"Change biller to special Debtor No: 830", "QVT Write Off  Account for",
                                     "Job Number: " + number + " ?"});
}

QString writeOffComment(const db::Row& job) {
    const QStringList lines{"Job status changed to \"Write-Off\" by " + dmLocalStore->loginWithoutPrefix() + ":" +
                                dmLocalStore->operatorName(),
                            "Previous Debtor: " + job["NAMECLIENT"].text(), "Previous Site: " + job["NAMESITE"].text(),
                            "Previous WorkOrder: " + job["WORKORDER"].text()};
    return lines.join("\r\n");
}

/// False when there is no such file.
bool openAccountsDocument(const QString& name) {
    const QString path = documentPath(name + ".pdf");
    if (!QFile::exists(path))
        return false;
    if (const auto opened = platform::openFile(path); !opened)
        AppShowError(opened.error);
    return true;
}

Message noInvoiceAvailable(const QStringList& lines) {
    return {"No invoice available", Kind::Information, lines};
}

} // namespace

bool writeOffJob(db::Transaction& transaction, qint64 jobId) {
    const db::Row job = transaction.row("SELECT ID, FKCLIENT, FKCONTRACTOR, NAMECLIENT, NAMESITE, WORKORDER, FINALDATE "
                                        "FROM QVTJOBSTATUS WHERE ID = :ID",
                                        {{"ID", jobId}});
    if (!job || !confirmWriteOff(job))
        return false;

    db::Savepoint both(transaction);
    transaction.insert(
        "QVTJOBCOMMENTS",
        {{"FKJOB", jobId}, {"FKCONTRACTOR", job["FKCONTRACTOR"]}, {"FKTYPE", 1}, {"COMMENT", writeOffComment(job)}});
    transaction.execute(R"(
        UPDATE QVTJOB SET DEBTORTYPE = 'I',
            FKCLIENT = :CLIENT, NAMECLIENT = (SELECT NAME FROM QVTCLIENT WHERE ID = :CLIENT),
            FKCLIENTSITE = :SITE, NAMESITE = (SELECT NAME FROM QVTCLIENTSITES WHERE ID = :SITE),
            WORKORDER = (SELECT FIRST 1 WORKORDER FROM QVTWORKORDER WHERE FKCLIENT = :CLIENT ORDER BY ID)
        WHERE ID = :ID)",
                        {{"CLIENT", WriteOffClient}, {"SITE", WriteOffSite}, {"ID", jobId}});
    both.release();
    return true;
}

std::optional<InvoiceType> askToToggleHold(const db::Row& invoice) {
    if (!invoice || invoiceTypeOf(invoice) == InvoiceType::CreditNote)
        return {};
    const bool isHeld = invoiceTypeOf(invoice) == InvoiceType::Held;
    const bool agreed =
        !invoice["FINALDATE"].isNull()
            ? confirm("Finalised", {"This invoice has been finalised.", "AR Processing is complete but",
                                    "export voucher may be re-submitted.", "Continue?"})
            : confirm(isHeld ? "Reinstate AP Processing" : "Abort AP Processing",
                      {isHeld ? "Toggle Flag for AP Processing ONHOLD?" : "Toggle Flag for AP Processing ONHOLD",
                       "For Job: " + invoice["FKJOB"].text() + " ?", "Invoice will proceed to AR processing as normal.",
                       "Continue?"});
    if (!agreed)
        return {};
    return isHeld ? InvoiceType::Invoice : InvoiceType::Held;
}

Refusal whyNoTaxInvoice(const db::Value& debtorType, const db::Row& invoice) {
    if (debtorType != "E")
        return noInvoiceAvailable({"This job was for an internal client.", "No tax invoice exists."});
    if (invoice["FINALDATE"].isNull())
        return noInvoiceAvailable(
            {"No Tax Invoice has been generated for this job yet.", "Complete AR processing before viewing invoice."});
    return {};
}

void openTaxInvoice(qint64 invoiceId, qint64 arNumber) {
    if (!openAccountsDocument(arNumber > 0 ? aggregatedInvoiceName(arNumber) : taxInvoiceName(invoiceId)))
        warn("File Missing", {"Invoice document is missing."});
}

void viewContractorRCTI(const db::Row& invoice) {
    viewContractorRCTI(invoice["FKJOB"].integer(), invoice["PAID"]);
}

void viewContractorRCTI(qint64 jobId, const db::Value& paid) {
    if (paid.isNull())
        refuse(noInvoiceAvailable({"This job not been paid.", "No Recipint Created Tax Invoice exists."}));
    if (!openAccountsDocument(rctiName(jobId)))
        warn("File Missing", {"RCTI document is missing."});
}

Message recordChanged() {
    return {"Record Changed",
            Kind::Warning,
            {"Someone else has already saved their work on this record",
             "and it is different to the way it was when you opened it.",
             "The record will now be refreshed to enable your further edits."}};
}
