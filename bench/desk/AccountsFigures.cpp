// What the accounts staff wait for. Both figures take finished voucher batches back a step, so they can be run again.
#include "QVT/accounts/export/Export.h"
#include "QVT/accounts/export/ExportQueries.h"
#include "QVT/accounts/runs/Runs.h"
#include "QVT/accounts/runs/Sending.h"
#include "QVT/accounts/runs/TaxDocuments.h"
#include "QVT/dispatch/PdfOutput.h"
#include "bench/desk/Measure.h"

using namespace bench;

namespace {

constexpr int Rounds = 3;

/// The IDs of full voucher batches that scripts/grow made and that hold nothing back, with that many invoices in all.
QStringList batchesOf(Desk& desk, int invoices) {
    constexpr int Full = 25;
    return desk.db.lines("SELECT FKBATCH FROM QVTINVOICE WHERE FKBATCH > 10000 GROUP BY 1 HAVING COUNT(*) = :SIZE "
                         "AND MAX(APONHOLD) = 'N' ORDER BY 1 ROWS :BATCHES",
                         {{"SIZE", Full}, {"BATCHES", invoices / Full}});
}

/// The milliseconds that each invoice takes in an AP run of that many.
double payEach(Desk& desk, int invoices) {
    for (const QString& batch : batchesOf(desk, invoices)) {
        desk.db.update("QVTVOUCHERBATCH", batch.toLongLong(), {{"PROCESSED", "N"}});
        desk.db.execute("UPDATE QVTINVOICE SET PAID=NULL WHERE FKBATCH=:ID", {{"ID", batch}});
    }
    const double time = desk.timed([&] {
        desk.menu("Contractors > Process AP Voucher(s)");
        desk.expectDialog().says(QString(" %1 Recipient").arg(invoices)).answer("OK").expectNoDialog();
    });
    detail(QString("AP run of %1").arg(invoices), time);
    return time / invoices;
}

TEST(Figure, ap_run_growth) {
    Desk desk;
    desk.mail();
    desk.configure([](Settings& settings) { settings.UseTestFax = false; });
    // The demo's own batches would join the first run, as would what an interrupted run has left.
    desk.db.execute("DELETE FROM QVTBATCHES");
    desk.db.execute("UPDATE QVTVOUCHERBATCH SET PROCESSED='Y' WHERE PROCESSED='N'");
    desk.db.execute("UPDATE QVTINVOICE SET PAID=CURRENT_TIMESTAMP WHERE PAID IS NULL AND FKBATCH IS NOT NULL");
    desk.login("AC2", "ACCOUNTS");
    figure("ap_run_growth", median(Rounds, [&](int) {
               const double small = payEach(desk, 100);
               return payEach(desk, 1000) / small;
           }));
}

/// Full voucher batches that scripts/grow made, in order, until they hold at least that many invoices.
QStringList batchesHolding(Desk& desk, int invoices) {
    QStringList batches;
    int held = 0;
    for (const db::Row& batch :
         desk.db.rows("SELECT FKBATCH, COUNT(*) INVOICES FROM QVTINVOICE WHERE FKBATCH > 10000 GROUP BY 1 "
                      "HAVING COUNT(*) >= 24 AND MAX(APONHOLD) = 'N' ORDER BY 1")) {
        if (held >= invoices)
            break;
        batches << batch["FKBATCH"].text();
        held += int(batch["INVOICES"].integer());
    }
    return batches;
}

TEST(Figure, export_vs_raw) {
    constexpr int Invoices = 100'000;
    Desk desk;
    desk.login("AC1", "ACCOUNTS");
    QDir().mkpath(settings.SAPExportDir);
    db::Transaction& work = dmLocalStore->IB_TransactionBatches;
    const qint64 id = desk.db.insert("QVTBATCHESLOG", {{"BTYPE", exportLogType(Ledger::AP)}});
    // An export carries the batch and each of its invoices.
    for (const QString& batch : batchesHolding(desk, Invoices)) {
        desk.db.update("QVTVOUCHERBATCH", batch.toLongLong(), {{exportLinkColumn(Ledger::AP), id}});
        desk.db.execute("UPDATE QVTINVOICE SET APEXPORTLOG=:LOG WHERE FKBATCH=:ID", {{"LOG", id}, {"ID", batch}});
    }

    std::vector<double> written, raw;
    int rows = 0;
    for (int round = 0; round < Rounds; ++round) {
        rows = 0;
        raw.push_back(milliseconds([&] { work.forEach(apExportSql, {{"ID", id}}, [&](const db::Row&) { ++rows; }); }));
        ASSERT_GE(rows, Invoices);
        written.push_back(milliseconds([&] { writeExport(work, Ledger::AP, id); }));
    }
    detail(QString("export of %1 invoices").arg(rows), median(written));
    detail("its query, bare", median(raw));
    figure("export_vs_raw", median(written) / median(raw));
}

// ---- Each document of a run against the same document made and mailed alone.

constexpr int Batches = 4;

/// The jobs of those batches that the run sends a document for; for an AR run, the external clients' jobs.
QList<qint64> jobsOf(Desk& desk, const QStringList& batches, bool externalOnly) {
    QList<qint64> jobs;
    for (const QString& batch : batches)
        for (const QString& job : desk.db.lines(R"(
                SELECT I.FKJOB FROM QVTINVOICE I JOIN QVTJOB J ON J.ID = I.FKJOB JOIN QVTCLIENT C ON C.ID = J.FKCLIENT
                WHERE I.FKBATCH = :ID AND (C.DTYPE = 'E' OR :ALL = 1) ORDER BY 1)",
                                                {{"ID", batch}, {"ALL", externalOnly ? 0 : 1}}))
            jobs << job.toLongLong();
    return jobs;
}

/// A desk at the runs, with mail on loopback and nothing else waiting to be paid or billed.
void prepareRuns(Desk& desk) {
    desk.mail();
    desk.configure([](Settings& settings) { settings.UseTestFax = false; });
    desk.db.execute("DELETE FROM QVTBATCHES");
    desk.db.execute("UPDATE QVTVOUCHERBATCH SET PROCESSED='Y' WHERE PROCESSED='N'");
    desk.db.execute("UPDATE QVTVOUCHERBATCH SET ARABORTED='N' WHERE ARABORTED IS DISTINCT FROM 'N'");
    desk.db.execute("UPDATE QVTINVOICE SET PAID=CURRENT_TIMESTAMP WHERE PAID IS NULL AND FKBATCH IS NOT NULL");
    desk.login("AC2", "ACCOUNTS");
}

/// The run's time for each document, and that of the same documents alone, turn by turn.
void documentFigure(const char* name, int documents, const std::function<double()>& run,
                    const std::function<double()>& alone) {
    std::vector<double> inRun, byThemselves;
    for (int round = 0; round < Rounds; ++round) {
        inRun.push_back(run() / documents);
        byThemselves.push_back(alone() / documents);
    }
    detail(QString("each of %1 documents in the run").arg(documents), median(inRun));
    detail("each made and mailed alone", median(byThemselves));
    figure(name, median(inRun) / median(byThemselves));
}

TEST(Figure, ap_document_vs_alone) {
    Desk desk;
    prepareRuns(desk);
    const QStringList batches = batchesOf(desk, Batches * 25);
    ASSERT_EQ(batches.size(), Batches);
    const QList<qint64> jobs = jobsOf(desk, batches, false);
    documentFigure(
        "ap_document_vs_alone", int(jobs.size()),
        [&] {
            for (const QString& batch : batches) {
                desk.db.update("QVTVOUCHERBATCH", batch.toLongLong(), {{"PROCESSED", "N"}});
                desk.db.execute("UPDATE QVTINVOICE SET PAID=NULL WHERE FKBATCH=:ID", {{"ID", batch}});
            }
            return desk.timed([&] {
                desk.menu("Contractors > Process AP Voucher(s)");
                desk.expectDialog().says(QString(" %1 Recipient").arg(jobs.size())).answer("OK").expectNoDialog();
            });
        },
        [&] {
            return desk.timed([&] {
                desk.run([&] {
                    for (const qint64 job : jobs)
                        EXPECT_TRUE(SendRCTI(job)) << job;
                });
            });
        });
}

// The grown clients take their tax invoices by mail here, as most clients do.
TEST(Figure, ar_document_vs_alone) {
    Desk desk;
    const QStringList batches = desk.db.lines(R"(
        SELECT I.FKBATCH FROM QVTINVOICE I JOIN QVTJOB J ON J.ID = I.FKJOB JOIN QVTCLIENT C ON C.ID = J.FKCLIENT
        WHERE I.FKBATCH > 10000 AND C.ID > 10000 GROUP BY 1
        HAVING COUNT(*) = 25 AND MAX(I.APONHOLD) = 'N' AND MAX(COALESCE(C.CONSARINVOICE, 'N')) = 'N'
        ORDER BY 1 ROWS :BATCHES)",
                                              {{"BATCHES", Batches}});
    ASSERT_EQ(batches.size(), Batches);
    const QList<qint64> jobs = jobsOf(desk, batches, true);
    for (const qint64 job : jobs)
        desk.db.execute("UPDATE QVTCLIENT SET USEEMAIL='Y', EMAIL='accounts' || ID || '@example.net' "
                        "WHERE ID=(SELECT FKCLIENT FROM QVTJOB WHERE ID=:ID)",
                        {{"ID", job}});
    prepareRuns(desk);
    documentFigure(
        "ar_document_vs_alone", int(jobs.size()),
        [&] {
            for (const QString& batch : batches) {
                const db::Params params{{"ID", batch}};
                desk.db.execute("DELETE FROM QVTARTRAN WHERE FKJOB IN (SELECT FKJOB FROM QVTINVOICE WHERE FKBATCH=:ID)",
                                params);
                desk.db.execute("UPDATE QVTINVOICE SET FINALDATE=NULL, USERFINAL=NULL WHERE FKBATCH=:ID", params);
                desk.db.execute("UPDATE QVTJOB SET FINALISED=NULL, JOBSTATUS='I' "
                                "WHERE ID IN (SELECT FKJOB FROM QVTINVOICE WHERE FKBATCH=:ID)",
                                params);
                desk.db.execute("UPDATE QVTVOUCHERBATCH SET ARABORTED=NULL WHERE ID=:ID", params);
            }
            return desk.timed([&] {
                desk.menu("Contractors > Process Accounts Receivables");
                desk.expectDialog("Broadcast Tax Invoices")
                    .says(QString(" %1 Tax Invoices").arg(jobs.size()))
                    .answer("OK")
                    .expectNoDialog();
            });
        },
        // As the run makes and mails each of them.
        [&] {
            return desk.timed([&] {
                desk.run([&] {
                    for (const qint64 job : jobs) {
                        const report::Source billed = billedJob(dmLocalStore->IB_TransactionReport, job);
                        const QString document = taxInvoiceName(firstValue(billed, "FKINVOICE").integer());
                        const report::Document pages = TrptTaxInvoice(billed).prepare();
                        const QString pdf = ExportReportToPdf(pages, documentPath(document));
                        const auto client = [&](const char* column) {
                            return firstValue(billed, column).text().trimmed();
                        };
                        EXPECT_TRUE(mailTaxDocument(
                            {DocumentKind::TaxInvoice, "Tax Invoice", client("EMAIL"), client("CNAME"), pdf}))
                            << job;
                    }
                    dmLocalStore->IB_TransactionReport.commit();
                });
            });
        });
}

} // namespace
