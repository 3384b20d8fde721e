// The data module: the session (see Session.h), its connection and the workflow transactions that all modules share.
// Data sets live in groups, one for each kind of work:
//
//     struct TCalloutData {
//         db::DataSet IB_QNewCallout{dmLocalStore->IB_TransNewCallout, "IB_QNewCallout", "SELECT * FROM QVTJOB"};
//     };
//     auto& data = dmLocalStore->group<TCalloutData>();
#pragma once

#include "QVT/core/Parts.h"
#include "QVT/core/Session.h"
#include "lib/db/DataSet.h"

class TdmLocalStore : public TSession {
    using enum db::Isolation;
    using enum db::Access;

public:
    /// Becomes dmLocalStore for as long as it lives.
    TdmLocalStore();
    ~TdmLocalStore();

    db::Transaction IB_Transaction1{IB_Connection1, "IB_Transaction1", Concurrency}; ///< the default
    db::Transaction IB_TransNewCallout{IB_Connection1, "IB_TransNewCallout", Concurrency};
    db::Transaction IB_TransactionJobStatus{IB_Connection1, "IB_TransactionJobStatus", ReadCommitted, ReadOnly};
    db::Transaction IB_TransactionJobsNew{IB_Connection1, "IB_TransactionJobsNew", ReadCommitted, ReadOnly};
    db::Transaction IB_TransactionAllocate{IB_Connection1, "IB_TransactionAllocate", Concurrency};
    db::Transaction IB_TransactionJobDetails{IB_Connection1, "IB_TransactionJobDetails", Concurrency};
    db::Transaction IB_TransactionComments{IB_Connection1, "IB_TransactionComments", ReadCommitted, ReadOnly};
    /// Its errors are also e-mailed to the support mailbox.
    db::Transaction IB_TransactionFaxMemo{IB_Connection1, "IB_TransactionFaxMemo"};
    db::Transaction IB_TransactionAdmin{IB_Connection1, "IB_TransactionAdmin"};
    db::Transaction IB_TransactionAdmin2{IB_Connection1, "IB_TransactionAdmin2"};
    db::Transaction IB_TransactionBatch{IB_Connection1, "IB_TransactionBatch", Concurrency};
    db::Transaction IB_TransactionBatches{IB_Connection1, "IB_TransactionBatches"};
    db::Transaction IB_TransactionReport{IB_Connection1, "IB_TransactionReport", ReadCommitted, ReadOnly};
    db::Transaction IB_TransactionLockTable{IB_Connection1, "IB_TransactionLockTable", ReadCommittedNoRecordVersion};
    db::Transaction IB_Transaction2{IB_Connection1, "IB_Transaction2", ReadCommitted, ReadOnly};  ///< the lock list
    db::Transaction IB_Transaction3{IB_Connection1, "IB_Transaction3", Concurrency, AlwaysWrite}; ///< the user audit

    /// The one T of this session, default-constructed on first use. Groups outlive every window.
    template <class T>
    T& group() {
        return groups_.get<T>();
    }

    /// Adds this operator's entry for a row to the lock log, or removes all of them. TRowLock calls it for you.
    void LogLock(const QString& tableName, bool add, qint64 rowId, bool conflict = false);
    /// Drops the unposted edits of every data set on the connection.
    void cancelAllEdits();
    bool MailServerAvailable() const { return true; }

private:
    TParts groups_;
};

extern TdmLocalStore* dmLocalStore;
