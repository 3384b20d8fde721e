#include "QVT/accounts/runs/Runs.h"

#include "QVT/accounts/runs/QueueRun.h"
#include "QVT/accounts/runs/Sending.h"
#include "QVT/accounts/runs/TaxDocuments.h"
#include "QVT/core/Settings.h"
#include "QVT/dispatch/JobQueries.h"
#include "QVT/dispatch/PdfOutput.h"
#include "lib/forms/Message.h"

namespace {

void BroadcastAPRecords(TQueueRun& run) {
    if (run.total() < 1)
        return forms::showError("AP Process Error", {"No batches/invoices to process."});
    if (!run.confirm("Broadcast Recipient Created Invoices", "You are about to process an existing voucher batch:",
                     " Recipient Created Tax Invoices (faxes) in total."))
        return;

    db::Transaction& work = run.transaction;
    // An invoice that has been held, unchecked, unauthorised or unbatched since it was queued stays where it is, as
    // does one checked by its own author: the server pays none of them.
    for (const db::Row& queued : work.rows(R"(
            SELECT Q.ID, Q.TABLEKEY, I.INVTYPE FROM QVTBATCHES Q
            JOIN QVTINVOICE I ON I.FKJOB = Q.TABLEKEY
            LEFT JOIN QVTJOB J ON J.ID = Q.TABLEKEY
            LEFT JOIN QVTCONTRACTOR C ON C.ID = J.FKCONTRACTOR
            WHERE Q.BTYPE = 2 AND COALESCE(I.INVTYPE, 0) <> 2 AND I.FKBATCH IS NOT NULL AND I.USERCHECK <> ''
                AND I.USERCHECK IS DISTINCT FROM I.USERCREATE AND I.AUTHORISED IS NOT NULL
            ORDER BY C.NAME, Q.TABLEKEY)")) {
        const qint64 jobId = queued["TABLEKEY"].integer();
        const bool isCreditNote = queued["INVTYPE"].integer() != 0;
        run.settle({
            .rows = {queued["ID"].integer()},
            .book =
                [&] {
                    work.execute("EXECUTE PROCEDURE QVTMARKINVPAID(:FKJOB)", {{"FKJOB", jobId}});
                },
            .send = [&] { return isCreditNote ? Outcome() : SendRCTI(jobId); },
            .bookFailure =
                [&] {
                    work.execute("EXECUTE PROCEDURE QVTMARKVOUCHERABORTED(:FKJOB)", {{"FKJOB", jobId}});
                },
            .jobs = [&] { return QList<qint64>{jobId}; },
        });
    }
    run.log(run.voucherCount(), run.total());
    run.showErrors();
}

} // namespace

void ProcessBatches() {
    if (settings.UseFax && !forms::confirm("Fax in Use", {"Preferences are set to use fax transport...",
                                                          "OK to continue or cancel to change preference settings."}))
        return;
    TQueueRun run({2, "AP", "Accounts Payable", "QVTVOUCHERPROCESSINSERT", "QVTSETTLEAPBATCH"});
    if (run.fill())
        BroadcastAPRecords(run);
}

Outcome SendRCTI(qint64 jobId) {
    const report::Source job = jobQuery(jobId);
    const report::Source contractor = contractorQuery(firstValue(job, "FKCONTRACTOR"));
    const auto contractors = [&](const char* column) { return firstValue(contractor, column).text().trimmed(); };
    const bool byEmail = contractors("USEEMAIL") == "Y" && !contractors("EMAIL").isEmpty();
    const bool byFax = !byEmail && settings.UseFax;

    const report::Document pages = TrptRCTaxInvoice(job, contractor, byEmail, byFax).prepare();
    const QString pdf = ExportReportToPdf(pages, documentPath(rctiName(jobId)));
    if (byEmail)
        return mailTaxDocument({.kind = DocumentKind::Rcti,
                                .Subject = "Recipient Created Tax Invoice for Job " + QString::number(jobId),
                                .Address = contractors("EMAIL"),
                                .RecipientName = contractors("CNAME"),
                                .Attachment = pdf,
                                .sender = SenderKind::Accounts});
    if (byFax) {
        const Outcome faxed =
            faxTaxDocument({faxNumberFor(contractors("FAX")), contractors("CNAME"), rctiName(jobId), pdf});
        if (faxed || !settings.ProcessViaPrinter)
            return faxed;
    }
    return printTaxDocument(pages);
}
