#include "QVT/accounts/runs/Runs.h"

#include "QVT/accounts/runs/QueueRun.h"
#include "QVT/accounts/runs/Sending.h"
#include "QVT/accounts/runs/TaxDocuments.h"
#include "QVT/core/Main.h"
#include "QVT/dispatch/MailBody.h"
#include "QVT/dispatch/PdfOutput.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Html.h"

using platform::deployment;

namespace {

/// A tax invoice whose PDF has been written.
struct TaxInvoice {
    report::Source billed;
    QString name;
    report::Document pages;
    QString pdf;

    QString client(const char* column) const { return firstValue(billed, column).text().trimmed(); }
    QString address() const { return settings.UseTestFax ? deployment("Mail/TestRecipient") : client("EMAIL"); }
};

TaxInvoice makeTaxInvoice(db::Transaction& transaction, qint64 jobId) {
    const report::Source billed = billedJob(transaction, jobId);
    const QString name = taxInvoiceName(firstValue(billed, "FKINVOICE").integer());
    const report::Document pages = TrptTaxInvoice(billed).prepare();
    return {billed, name, pages, ExportReportToPdf(pages, documentPath(name))};
}

TaxInvoice makeAggregatedTaxInvoice(db::Transaction& transaction, qint64 arNumber) {
    const report::Source billed = billedJobs(transaction, arNumber);
    const QString name = aggregatedInvoiceName(arNumber);
    report::Report invoice = TrptTaxInvoiceLimited(billed, arNumber);
    report::Report summary = TrptTaxInvoiceJobSummary(billed, arNumber);
    const report::Document pages = report::prepareTogether({&invoice, &summary});
    return {billed, name, pages,
            ExportReportsToPdf({pages}, documentPath(name), "Tax Invoice: QVTA" + QString::number(arNumber))};
}

class TReceivableRun {
public:
    void BroadcastARRecords() {
        if (!run_.fill())
            return;
        if (run_.total() < 1 && run_.voucherCount() > 0)
            return forms::warn(
                "No invoices to process",
                {QString::number(run_.voucherCount()) + " voucher batches contain no invoices to process.",
                 "All jobs contained in the batches are for internal clients or have already been finalised."});
        if (run_.total() < 1)
            return forms::showError("AR Broadcast Error", {"No invoices to process."});
        if (!run_.confirm("Broadcast Tax Invoices", "You are about to process an existing voucher batch",
                          " Tax Invoices in total.",
                          {"Some invoices will be aggregated according to client requirements.",
                           "Internal debtors and finalised invoices will be ignored."}))
            return;

        for (const db::Row& client : work_.rows(R"(
                SELECT DISTINCT J.FKCLIENT, C.CONSARINVOICE, C.CONSARLIMIT FROM QVTBATCHES Q
                JOIN QVTJOB J ON J.ID = Q.TABLEKEY LEFT JOIN QVTCLIENT C ON C.ID = J.FKCLIENT
                WHERE Q.BTYPE = 3 ORDER BY 1)"))
            billClient(client);
        run_.log(run_.total(), run_.sent());
        // The summary would wait as long as the document that stopped the run.
        if (run_.stopped() != TQueueRun::Stop::Unanswered)
            mailSummary();
        run_.showErrors();
    }

private:
    void billClient(const db::Row& client) {
        const db::Value id = client["FKCLIENT"];
        const db::Decimal limit = client["CONSARLIMIT"].decimal();
        // A number whose jobs were set aside may have reached the client: it is sent again as it was.
        for (const db::Row& aside : work_.rows(R"(
                SELECT DISTINCT T.INVNUMBER FROM QVTBATCHES Q JOIN QVTARTRAN T ON T.FKJOB = Q.TABLEKEY
                WHERE Q.BTYPE = 3 AND T.ATYPE = 2 AND T.STATUS = 'P' AND T.FKCLIENT = :FKCLIENT ORDER BY 1)",
                                               {{"FKCLIENT", id}}))
            SendAggregatedTaxInvoice(id, limit, aside["INVNUMBER"].integer(), {});
        const std::vector<db::Row> queue = work_.rows(R"(
            SELECT Q.ID, Q.TABLEKEY, J.JOBCOST FROM QVTBATCHES Q LEFT JOIN QVTJOB J ON J.ID = Q.TABLEKEY
            WHERE Q.BTYPE = 3 AND J.FKCLIENT + 0 IS NOT DISTINCT FROM :FKCLIENT
                AND NOT EXISTS (SELECT 1 FROM QVTARTRAN T WHERE T.FKJOB = Q.TABLEKEY AND T.STATUS = 'P')
            ORDER BY Q.TABLEKEY)",
                                                      {{"FKCLIENT", id}});
        const auto isAggregated = [&](const db::Row& job) {
            return client["CONSARINVOICE"].isYes() && job["JOBCOST"].decimal() <= limit;
        };
        QList<qint64> aggregated;
        for (const db::Row& job : queue | std::views::filter(isAggregated))
            aggregated << job["ID"].integer();
        if (!aggregated.isEmpty())
            SendAggregatedTaxInvoice(id, limit, 0, aggregated);
        for (const db::Row& job : queue)
            if (!isAggregated(job))
                SendTaxInvoice(id, job["TABLEKEY"].integer(), job["ID"].integer());
    }

    void SendTaxInvoice(const db::Value& client, qint64 jobId, qint64 queueRow) {
        const db::Params job{{"FKJOB", jobId}};
        const auto book = [&] {
            work_.execute("EXECUTE PROCEDURE QVTBOOKARTRAN(:FKJOB)", job);
            work_.execute("EXECUTE PROCEDURE QVTMARKINVFINAL(:FKJOB)", job);
        };
        const auto send = [&] {
            const TaxInvoice invoice = makeTaxInvoice(work_, jobId);
            return deliver(invoice, invoice.client("EMAIL"));
        };
        const auto bookFailure = [&] {
            insertFailure(jobId, client, 1);
            work_.execute("EXECUTE PROCEDURE QVTMARKVOUCHERABORTED(:FKJOB)", job);
        };
        run_.settle({{queueRow}, book, send, bookFailure, [] {}, [&] { return QList<qint64>{jobId}; }});
    }

    /// Sends the aggregated tax invoice `number` again, or, when that is 0, one for the jobs of `queueRows` under a
    /// new number. The number and its jobs are set aside, and committed, before the document may leave, so that they
    /// never change.
    void SendAggregatedTaxInvoice(const db::Value& client, const db::Decimal& limit, qint64 number,
                                  QList<qint64> queueRows) {
        const auto params = [&] {
            return db::Params{{"INVNUMBER", number}, {"FKCLIENT", client}, {"ARINVOICELIMIT", limit}};
        };
        if (number != 0)
            for (const db::Row& row : work_.rows(R"(
                    SELECT Q.ID FROM QVTBATCHES Q JOIN QVTARTRAN T ON T.FKJOB = Q.TABLEKEY
                    WHERE Q.BTYPE = 3 AND T.INVNUMBER = :INVNUMBER AND T.ATYPE = 2 AND T.STATUS = 'P')",
                                                 params()))
                queueRows << row["ID"].integer();
        const auto jobsOfNumber = [&] {
            QList<qint64> jobs;
            for (const db::Row& row : work_.rows(
                     "SELECT FKJOB FROM QVTARTRAN WHERE INVNUMBER = :INVNUMBER AND ATYPE = 2 AND FKJOB IS NOT NULL "
                     "ORDER BY FKJOB",
                     params()))
                jobs << row["FKJOB"].integer();
            return jobs;
        };
        const auto setAside = [&] {
            if (number != 0)
                return;
            db::Transaction aside(dmLocalStore->IB_Connection1, "IB_TransactionSetAside");
            aside.atomically([&] {
                number = aside.connection().nextId("GEN_QVTARINVNUMBER");
                for (const qint64 row : queueRows)
                    aside.execute("EXECUTE PROCEDURE QVTSETASIDEARTRAN(:INVNUMBER, :FKCLIENT, :ROW)",
                                  {{"INVNUMBER", number}, {"FKCLIENT", client}, {"ROW", row}});
            });
        };
        const auto book = [&] {
            work_.execute("EXECUTE PROCEDURE QVTINSERTARTRANS(:INVNUMBER, :FKCLIENT, :ARINVOICELIMIT)", params());
            for (const qint64 job : jobsOfNumber())
                work_.execute("EXECUTE PROCEDURE QVTMARKINVFINAL(:FKJOB)", {{"FKJOB", job}});
        };
        // The document lists the rows just booked, so the two cannot differ.
        const auto send = [&] {
            const TaxInvoice invoice = makeAggregatedTaxInvoice(work_, number);
            return deliver(invoice, invoice.address());
        };
        const auto bookFailure = [&] {
            insertFailure(number, client, 2);
            for (const qint64 job : jobsOfNumber())
                work_.execute("EXECUTE PROCEDURE QVTMARKVOUCHERABORTED(:FKJOB)", {{"FKJOB", job}});
        };
        run_.settle({queueRows, book, send, bookFailure, setAside, jobsOfNumber});
    }

    void insertFailure(qint64 number, const db::Value& client, int type) {
        work_.execute("EXECUTE PROCEDURE QVTARTRANFAILED(:INVNUMBER, :FKCLIENT, :ATYPE)",
                      {{"INVNUMBER", number}, {"FKCLIENT", client}, {"ATYPE", type}});
    }

    Outcome deliver(const TaxInvoice& invoice, const QString& addressInSummary) {
        if (invoice.client("USEEMAIL") != "Y" || invoice.address().isEmpty())
            return printTaxDocument(invoice.pages);
        const Outcome mailed = mailTaxDocument(
            {DocumentKind::TaxInvoice, "Tax Invoice", invoice.address(), invoice.client("CNAME"), invoice.pdf});
        if (mailed)
            recipients_ << platform::escapeHtml("CID: " + invoice.client("FKCLIENT") + "; " + invoice.client("CNAME") +
                                                ": " + addressInSummary + ": Attachment - " + invoice.name + ".pdf") +
                               "<br>";
        return mailed;
    }

    void mailSummary() const {
        QStringList lines = mailHeading(deployment("Mail/CallCentre"));
        lines << R"(<p><font face="Verdana" size="2">)"
              << "An Accounts Receivable Batch has been processed to the following recipients:<br>" << recipients_
              << "Total recipients: " + QString::number(recipients_.size()) + "<br>"
              << R"(</font></p><p><font face="Verdana" size="2">Yours faithfully<br>)"
              << "QVT Accounts Centre</font>"
              << "</body>"
              << "</html>";
        const QString accounts = deployment("Mail/Accounts");
        const Outcome mailed = outcomeOf([&] {
            platform::sendMail(smtpAccount(), htmlMail({accounts, "QVT Accounts"}, {accounts, "QVT Call Centre"},
                                                       "AR Email Batch Summary", lines));
        });
        if (!mailed)
            forms::warn("AR Email Batch Summary",
                        {"The run has been saved, but its summary could not be e-mailed.", mailed.error});
    }

    TQueueRun run_{{3, "AR", "Accounts Receivable", "QVTARPROCESSINSERT", "QVTSETTLEARBATCH"}};
    db::Transaction& work_ = run_.transaction;
    QStringList recipients_; ///< a line of HTML for each invoice that has been e-mailed
};

} // namespace

void ProcessAccountsReceivable() {
    TReceivableRun().BroadcastARRecords();
}

Outcome RegenerateTaxInvoice(qint64 jobId) {
    return printTaxDocument(makeTaxInvoice(dmLocalStore->IB_TransactionReport, jobId).pages);
}

Outcome RegenerateAggregatedTaxInvoice(qint64 arNumber) {
    return printTaxDocument(makeAggregatedTaxInvoice(dmLocalStore->IB_TransactionReport, arNumber).pages);
}
