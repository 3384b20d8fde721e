#include "QVT/dispatch/Broadcast.h"

#include "QVT/core/Main.h"
#include "QVT/dispatch/Email.h"
#include "lib/forms/Message.h"

#include <QProgressBar>

using namespace forms;

namespace {

db::Transaction& batches() {
    return dmLocalStore->IB_TransactionBatches;
}

} // namespace

bool BroadcastQueue::fill() const {
    try {
        batches().atomically([this] { batches().execute("EXECUTE PROCEDURE " + filler); });
    } catch (const db::Error& error) {
        if (!batches().connection().raised(error, "BATCH_RECORDS_EXIST"))
            throw;
        const ModalResult answer =
            show({"Batch  records exist",
                  forms::Kind::Warning,
                  {"There are existing unprocessed records for this process.",
                   R"(Press "Reset and Continue" to delete old records and start again.)",
                   R"(Press "Process Existing" to attempt to process existing records again.)",
                   "or Cancel to abort this procedure"},
                  {{mrOk, "Reset and Continue"}, {mrCancel, "Process Existing"}, {mrRetry, "Cancel"}}});
        if (answer == mrRetry)
            return false;
        if (answer == mrOk) {
            batches().atomically([this] {
                batches().execute("DELETE FROM QVTBATCHES WHERE BTYPE=:BTYPE", {{"BTYPE", BTYPE}});
            });
            return fill();
        }
    }
    return true;
}

int BroadcastQueue::count() const {
    return int(batches()
                   .value("SELECT COUNT(*) RECORDCOUNT FROM QVTBATCHES WHERE BTYPE=:BTYPE", {{"BTYPE", BTYPE}})
                   .integer());
}

std::vector<db::Row> BroadcastQueue::rows() const {
    return batches().rows("SELECT ID, TABLEKEY, RCDCREATE, USERCREATE FROM QVTBATCHES WHERE BTYPE=:BTYPE ORDER BY ID",
                          {{"BTYPE", BTYPE}});
}

void BroadcastQueue::remove(qint64 row) const {
    batches().atomically([row] { batches().execute("DELETE FROM QVTBATCHES WHERE ID=:ID", {{"ID", row}}); });
}

void BroadcastQueue::log(int batchCount, int recordCount) const {
    batches().atomically([&] {
        batches().insert("QVTBATCHESLOG", {{"BTYPE", logType}, {"BATCHCOUNT", batchCount}, {"RECCOUNT", recordCount}});
    });
}

void showBroadcastProgress(int done, int total) {
    QProgressBar* bar = Main->MainProgBar;
    bar->setValue(total > 0 ? int(std::lround(100.0 * done / total)) : 0);
    bar->setVisible(done < total);
}
