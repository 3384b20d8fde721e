// What the accounts staff wait for. Both figures take finished voucher batches back a step, so they can be run again.
#include "QVT/accounts/export/Export.h"
#include "QVT/accounts/export/ExportQueries.h"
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

TEST(Figure, export_vs_raw) {
    constexpr int Invoices = 10'000;
    Desk desk;
    desk.login("AC1", "ACCOUNTS");
    QDir().mkpath(settings.SAPExportDir);
    db::Transaction& work = dmLocalStore->IB_TransactionBatches;
    const qint64 id = desk.db.insert("QVTBATCHESLOG", {{"BTYPE", exportLogType(Ledger::AP)}});
    for (const QString& batch : batchesOf(desk, Invoices))
        desk.db.update("QVTVOUCHERBATCH", batch.toLongLong(), {{exportLinkColumn(Ledger::AP), id}});

    std::vector<double> written, raw;
    for (int round = 0; round < Rounds; ++round) {
        int rows = 0;
        raw.push_back(milliseconds([&] { work.forEach(apExportSql, {{"ID", id}}, [&](const db::Row&) { ++rows; }); }));
        ASSERT_EQ(rows, Invoices);
        written.push_back(milliseconds([&] { writeExport(work, Ledger::AP, id); }));
    }
    detail("export", median(written));
    detail("its query, bare", median(raw));
    figure("export_vs_raw", median(written) / median(raw));
}

} // namespace
