#include "QVT/core/LocalStore.h"

#include "QVT/core/ErrorReports.h"
#include "lib/platform/net/Network.h"

TdmLocalStore* dmLocalStore = nullptr;

TdmLocalStore::TdmLocalStore() {
    dmLocalStore = this;
    IB_TransactionFaxMemo.onError.connect(
        [this](const db::Error& error) { IB_TransactionFaxMemoError(IB_TransactionFaxMemo, error); });
}

TdmLocalStore::~TdmLocalStore() {
    groups_.clear();
    IB_Connection1.disconnect();
    dmLocalStore = nullptr;
}

void TdmLocalStore::LogLock(const QString& tableName, bool add, qint64 rowId, bool conflict) {
    db::Params entry{{"TABLENAME", tableName}, {"ROWID", rowId}, {"USERNAME", loginWithoutPrefix()}};
    QString sql = "DELETE FROM QVTLOCKTABLE WHERE TABLENAME=:TABLENAME AND ROWID=:ROWID AND USERNAME=:USERNAME";
    if (add) {
        sql = "INSERT INTO QVTLOCKTABLE(TABLENAME, ROWID, USERNAME, CONFLICT) "
              "VALUES(:TABLENAME, :ROWID, :USERNAME, :CONFLICT)";
        entry.push_back({"CONFLICT", int(conflict)});
    }
    // Without record versions, an entry that a colleague is writing this instant is in the way until he commits it.
    for (int triesLeft = 50;; --triesLeft) {
        try {
            return IB_TransactionLockTable.atomically([&] { IB_TransactionLockTable.execute(sql, entry); });
        } catch (const db::Error& error) {
            if (!error.isConflict() || triesLeft == 0)
                throw;
            platform::pauseWhilePainting(std::chrono::milliseconds(20));
        }
    }
}

void TdmLocalStore::cancelAllEdits() {
    for (const auto& transaction : IB_Connection1.transactions())
        if (transaction)
            transaction->cancelAll();
}
