#include "QVT/accounts/export/Export.h"

#include "QVT/accounts/Money.h"
#include "QVT/core/Dialog.h"
#include "QVT/core/Main.h"
#include "QVT/dispatch/JobReports.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

Ledger ledgerOf(const db::Row& batch) {
    return batch["BTYPE"] == exportLogType(Ledger::AP) ? Ledger::AP : Ledger::AR;
}

/// Lists the export batches, to reset, write, upload or report one again.
class TExportBatchBrowse : public TDialog {
public:
    explicit TExportBatchBrowse(db::Transaction& work) : TDialog("Export Batches", "Export_Files"), work_(work) {
        IB_QBatches
            .calculated("BATCHFILE", [](const db::Row& row) { return exportName(ledgerOf(row), row["ID"].integer()); })
            .hints({{"ID", "Export Batch Number - used in file naming"},
                    {"BATCHFILE", "Export Batch File Name"},
                    {"BATCHCOUNT", "No of Voucher batches included in export"},
                    {"RCDCREATE", "Batch Date\nblue bar=AP Export\nred bar=AR Export\nused in export file header"},
                    {"INVCOUNT", "Jobs\nnumber of jobs/invoices contained in export"},
                    {"EXPTOTAL", "Total value of export file"}})
            .open();

        auto* grid = new TzorvGrid(IB_QBatches);
        grid->column("RCDCREATE", "Date", 150)
            .bar(Edge::Right, 0, Qt::blue, equals("BTYPE", exportLogType(Ledger::AP)))
            .bar(Edge::Right, 0, Qt::red, equals("BTYPE", exportLogType(Ledger::AR)));
        grid->column("BATCHFILE", "File", 100);
        grid->column("BATCHCOUNT", "Batches", 70);
        grid->column("INVCOUNT", "Jobs", 70);
        grid->column("EXPTOTAL", "Export Total", 110).format(MoneyMask).stretch();

        const auto onRow = [this] { return !IB_QBatches.isEmpty(); };
        setPopup(grid, {
                           MenuItem("Reset this Batch", [this] { reset(); }).enabledWhen([=] {
                               return onRow() && dmLocalStore->isAdmin();
                           }),
                           MenuItem("Re-Process Export File", [this] { writeAgain(); }).enabledWhen(onRow),
                           MenuItem("Upload Export File", [this] { UploadExportFile(ledger(), IB_QBatches.id()); })
                               .enabledWhen(onRow),
                           MenuItem("Print Completion Report", [this] { printCompletionReport(); }).enabledWhen(onRow),
                           separator(),
                           {"Close", [this] { closeWith(mrOk); }},
                       });
        Item(grid).attachTo(this);
        stayOnTop();
        resize(580, 420);
    }

private:
    Ledger ledger() const { return ledgerOf(IB_QBatches.row()); }

    void reset() {
        transaction_.atomically([this] {
            const db::Params id{{"ID", IB_QBatches.id()}};
            transaction_.execute(
                ledger() == Ledger::AP
                    ? "UPDATE QVTVOUCHERBATCH SET FKEXPORTLOG=NULL, DATEPROCESSED=NULL WHERE FKEXPORTLOG=:ID"
                    : "UPDATE QVTVOUCHERBATCH SET FKAREXPORTLOG=NULL WHERE FKAREXPORTLOG=:ID",
                id);
            if (ledger() == Ledger::AP)
                transaction_.execute("UPDATE QVTINVOICE SET APEXPORTLOG=NULL WHERE APEXPORTLOG=:ID", id);
        });
    }

    void writeAgain() {
        const qint64 id = IB_QBatches.id();
        // An AR export that has been reset keeps its count, and writing it again would empty its files.
        const QString vouchers = ledger() == Ledger::AP
                                     ? "SELECT FIRST 1 ID FROM QVTINVOICE WHERE APEXPORTLOG=:ID"
                                     : "SELECT FIRST 1 ID FROM QVTVOUCHERBATCH WHERE FKAREXPORTLOG=:ID";
        if (IB_QBatches["INVCOUNT"].integer() == 0 || !transaction_.row(vouchers, {{"ID", id}}))
            return inform("No Batch Records", {"This Batch contains no Invoices.", "Please select another batch."});
        WriteExportfiles(work_, ledger(), id);
        transaction_.commit();
    }

    void printCompletionReport() {
        PrintCompletionReport(ledger() == Ledger::AP ? BatchKind::APExport : BatchKind::ARExport, IB_QBatches.id());
    }

    db::Transaction& work_;
    db::Transaction transaction_{dmLocalStore->IB_Connection1, "IB_TransactionExportBatches"};
    db::DataSet IB_QBatches{transaction_, "IB_QBatches", R"(
        SELECT ID, BTYPE, RCDCREATE, BATCHCOUNT, RECCOUNT, EXPTOTAL,
               IIF(BTYPE = 5, RECCOUNT, (SELECT COUNT(*) FROM QVTINVOICE I WHERE I.APEXPORTLOG = L.ID)) INVCOUNT
        FROM QVTBATCHESLOG L WHERE BTYPE IN (4, 5) ORDER BY RCDCREATE DESC, ID DESC)"};
};

} // namespace

void ViewExportBatches(db::Transaction& work) {
    const ModalDetail modal;
    TExportBatchBrowse(work).showModal();
}
