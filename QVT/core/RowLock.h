// Keeps the lock log in step with the job rows that one transaction has locked, and answers their edit conflicts.
//
//     TRowLock lock{IB_QueryJobDetails, [this] { Refresh1Click(); }};    // a member, after the data set
#pragma once

#include "lib/db/DataSet.h"
#include "lib/forms/Guard.h"

#include <QSet>

class TRowLock : public QObject {
public:
    /// Makes `job` lock its row on edit, and logs the lock until the transaction commits or rolls back. A row that
    /// someone else holds gives "Record Locked" and the lock list, one that has changed "Record Changed" and `refresh`
    /// (by default a commit of the transaction); both then abort the command.
    explicit TRowLock(db::DataSet& job, forms::Handler refresh = {});
    /// For take() alone.
    explicit TRowLock(db::Transaction& transaction);
    ~TRowLock() override;

    /// Locks a job by a dummy update, and logs it likewise. A conflict is thrown as the db::Error that it is.
    void take(qint64 jobId);

private:
    void log(qint64 jobId);
    void release();
    void releaseQuietly();

    db::Transaction& transaction_;
    QSet<qint64> held_;
};
