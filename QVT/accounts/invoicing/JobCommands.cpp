#include "QVT/accounts/invoicing/JobCommands.h"

#include "QVT/accounts/SharedCommands.h"
#include "QVT/accounts/invoicing/InvoicingData.h"
#include "QVT/core/Main.h"

using namespace forms;

namespace invoicing {
namespace {

/// A new open job with the call and the allocation of `source`; `own` are its further or different values.
qint64 insertCopy(db::Transaction& transaction, const db::Row& source, db::Params own) {
    for (const char* column : {"PROBLEM",      "CALLERNAME",      "CALLERPHONE", "FKCLIENT",    "FKCLIENTSITE",
                               "FKCONTRACTOR", "NAMECLIENT",      "NAMESITE",    "CALLDATE",    "INCDATE",
                               "DEBTORTYPE",   "WORKORDER",       "JOBPERCENT",  "TRADE",       "TRADEDESCRIPTION",
                               "WORKTYPE",     "WORKDESCRIPTION", "JOBCAT",      "LOCATION",    "URGENT",
                               "CONTACTSITE",  "CONTACTPHONE",    "ORDERNO",     "CLIENTORDNO", "COMMDATE"})
        if (!db::findParam(own, QString(column)))
            own.push_back({column, source[column]});
    own.insert(own.end(), {{"OPERATOR", dmLocalStore->operatorCode()},
                           {"FK_WORKTYPE", 0},
                           {"WORKSUBTYPE", "N/A"},
                           {"WORKSUBDESCRIPTION", "Not Applicable"}});
    return transaction.insert("QVTJOB", own);
}

struct CopyKind {
    QString caption;
    QString withoutContractor;
    QString question; ///< this and the comment are followed by the job's number
    QString comment;
};

void copyJob(TInvoicingData& data, const CopyKind& kind, const db::Value& project) {
    const db::Row& job = data.IB_QJobDetails.row();
    if (job["CONTRACTOR"].isEmpty())
        refuse({"No Contractor", Kind::Warning, {"This job is unallocated.", kind.withoutContractor}});
    if (!confirm(kind.caption, {kind.question + data.jobNumber(), "Site: " + job["NAMESITE"].text(),
                                "Contractor: " + job["CONTRACTOR"].text(), "Do you wish to continue?"}))
        return;

    qint64 copy = 0;
    data.write([&](db::Transaction& transaction) {
        const db::Row source = data.IB_QJobDetails.row();
        copy = insertCopy(transaction, source,
                          {{"FKJOB", project}, {"COMMOPR", source["COMMOPR"]}, {"FMWEBNO", source["FMWEBNO"]}});
        transaction.insert("QVTJOBCOMMENTS", {{"FKJOB", copy},
                                              {"FKCONTRACTOR", source["FKCONTRACTOR"]},
                                              {"FKTYPE", 1},
                                              {"DIRECTTO", 0},
                                              {"COMMENT", kind.comment + source["ID"].text()}});
    });
    Main->part<TJobViews>().showAllStages();
    data.jobs.refresh();
    data.jobs.select(copy);
}

void requireJob(const TInvoicingData& data, const QString& refusal) {
    if (data.jobId() == 0)
        refuse({"No Job", Kind::Warning, {refusal, "Please select and try again."}});
}

/// Returns the credit's job.
qint64 insertCreditNote(db::Transaction& transaction, const db::Row& source) {
    const QString number = source["ID"].text();
    if (source["INVID"].isNull())
        refuse({"Credit Note Error", Kind::Error, {"Job Number: " + number + " has no invoice to credit."}});
    const QString note = "Credit for Job No: " + number;
    if (const db::Row credit = transaction.row(
            "SELECT FIRST 1 FKJOB FROM QVTINVOICE WHERE INVTYPE = 1 AND NOTE = :NOTE", {{"NOTE", note}}))
        refuse({"Credit Note Error",
                Kind::Error,
                {"Job Number: " + number + " has already been credited",
                 "by Credit Note Job: " + credit["FKJOB"].text(), "Correct the credit note instead."}});

    const qint64 job = insertCopy(transaction, source,
                                  {{"FKJOB", source[source["FKJOB"].isNull() ? "ID" : "FKJOB"]},
                                   {"JOBSTATUS", "P"},
                                   {"PROBLEM", "Credit Note for Job " + number + "\r\n" + source["PROBLEM"].text()},
                                   {"COMDATE", source["COMDATE"]},
                                   {"COMOPR", source["COMOPR"]},
                                   {"FIRSTVISIT", source["FIRSTVISIT"]},
                                   {"INVOICEDATE", QDate::currentDate()},
                                   {"INVOPR", dmLocalStore->operatorCode()},
                                   {"COMMDETAILS", ""}});
    const db::Params keys{{"JOB", job},
                          {"INVOICE", transaction.nextId("GEN_QVTINVOICE_ID")},
                          {"SOURCE", source["INVID"]},
                          {"NOTE", note},
                          {"SOURCEJOB", source["ID"]}};
    // The credit takes back what was billed, lump sum included, and carries the job's compliance, with which it is
    // authorised and batched like any invoice.
    transaction.execute(R"(
        UPDATE QVTJOB C SET
            CLIENTCALLFEE = -(SELECT CLIENTCALLFEE FROM QVTJOB WHERE ID = :SOURCEJOB),
            SWMS = (SELECT SWMS FROM QVTJOB WHERE ID = :SOURCEJOB),
            IDVALID = (SELECT IDVALID FROM QVTJOB WHERE ID = :SOURCEJOB),
            RISIVALID = (SELECT RISIVALID FROM QVTJOB WHERE ID = :SOURCEJOB),
            CHEMCERTVALID = (SELECT CHEMCERTVALID FROM QVTJOB WHERE ID = :SOURCEJOB)
        WHERE ID = :JOB)",
                        keys);
    transaction.execute(R"(
        INSERT INTO QVTINVOICE (ID, FKJOB, INVNUMBER, INVDATE, SUBINVAMOUNT, INVAMOUNT, PAID, NOTE, INVTYPE)
        SELECT :INVOICE, :JOB, 'CREDIT', CURRENT_DATE, -SUBINVAMOUNT, -INVAMOUNT, CURRENT_TIMESTAMP(0), :NOTE, 1
        FROM QVTINVOICE WHERE ID = :SOURCE)",
                        keys);
    transaction.execute(R"(
        INSERT INTO QVTJOBITEMS (FKJOB, FKINVOICE, ITEM, DESCRIPTION, ITEMDATE, QTY, UNIT, RATE, MARKUP, ITEMNOTE,
            NOTE, ITYPE, CCODE)
        SELECT :JOB, :INVOICE, ITEM, DESCRIPTION, ITEMDATE, QTY, UNIT, -RATE, MARKUP, ITEMNOTE, NOTE, ITYPE, CCODE
        FROM QVTJOBITEMS WHERE FKINVOICE = :SOURCE ORDER BY ID + 0)",
                        keys);
    return job;
}

void updateJob(TInvoicingData& data, const QString& assignments) {
    data.write([&](db::Transaction& transaction) {
        transaction.execute("UPDATE QVTJOB SET " + assignments + " WHERE ID = :ID", {{"ID", data.jobId()}});
    });
}

} // namespace

void CopyJob1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    requireJob(data, "No job to copy.");
    copyJob(data,
            {"Copy Job", "Allocated Jobs only can be copied.",
             "You are about to copy the existing job number: ", "Job copied by accounts from job "},
            db::Value(data.IB_QJobDetails["FKJOB"]));
}

void CreateADocket1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    requireJob(data, "No job to create A Docket from.");
    if (!data.IB_QJobDetails["FKJOB"].isNull())
        refuse(
            {"A Docket", Kind::Warning, {"This job is an A Docket.", "Create another A Docket from the Parent Job."}});
    copyJob(data,
            {"Create A Docket", "A Dockets must be created from allocated jobs only.",
             "You are about to create an A Docket for existing job number: ", "A Docket created by Accounts for job "},
            data.jobId());
}

void IssueCreditNote1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    if (!hasFocus(data.jobs.grid) || data.jobId() == 0)
        return showMessage("No Job selected");
    qint64 credit = 0;
    data.write(
        [&](db::Transaction& transaction) { credit = insertCreditNote(transaction, data.IB_QJobDetails.row()); });
    data.jobs.refresh();
    data.jobs.select(credit);
}

void DeleteCreditNote1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    data.BitBtnSaveClick();
    const db::Row& invoice = data.IB_QJobInvoices.row();
    if (invoiceTypeOf(invoice) != InvoiceType::CreditNote || !invoice["FKBATCH"].isNull())
        refuse({"Credit Note Error",
                Kind::Error,
                {"Credit Note for Job Number: " + data.jobNumber() + " is batched.", "Deletion is not possible."}});
    const db::Params job{{"ID", data.jobId()}};
    data.write([&](db::Transaction& transaction) { transaction.execute("DELETE FROM QVTJOB WHERE ID = :ID", job); });
    data.jobs.refresh();
}

void Writeoff1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    data.write([&](db::Transaction& transaction) { writeOffJob(transaction, data.jobId()); });
}

void ClearFinalisation1Click(TInvoicingData& data) {
    if (data.IB_QJobDetails["DTYPE"] != "I" ||
        !confirm("Clear Job Finalised", {"Internal Debtor... Do you wish to clear the finalised state?"}))
        return;
    data.write([&](db::Transaction& transaction) {
        transaction.update("QVTJOB", data.jobId(), {{"FINALISED", nullptr}});
        transaction.update("QVTINVOICE", data.IB_QJobInvoices.id(), {{"FINALDATE", nullptr}});
    });
}

void ToggleDODEStatus1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    if (confirm("Confirm Job DODE Toggle", {"Toggle Job Closed status?"}))
        updateJob(data, data.IB_QJobDetails["BSEMCLOSED"].isYes() ? "BSEMCLOSED = 'N'" : "BSEMCLOSED = 'Y'");
    data.jobs.refresh();
}

void ToggleInvoiceReceived1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    updateJob(data, data.IB_QJobDetails["INVRECEIVED"].isNull() ? "INVRECEIVED = CURRENT_TIMESTAMP(0)"
                                                                : "INVRECEIVED = NULL");
    data.jobs.refresh();
}

} // namespace invoicing
