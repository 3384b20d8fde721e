#include "QVT/core/RowLock.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/LockItem.h"
#include "lib/forms/Message.h"

namespace {

const QString JobTable = QStringLiteral("QVTJOB");

void showRecordLocked(qint64 jobId) {
    dmLocalStore->LogLock(JobTable, true, jobId, true);
    forms::warn("Record Locked",
                {"This job is currently being edited", "and is locked until the user completes the changes.",
                 "The following audit window will list the user who has locked",
                 "the record and users who are currently attempting to edit it.",
                 "You may: ", "   wait and try to refresh the data before trying to edit again,", "or",
                 "   return to make your changes at a later time."});
    TLockItem::showFor(jobId);
}

void showRecordChanged() {
    forms::warn("Record Changed", {"Someone else has already saved their work on this record",
                                   "and it is different to the way it was when you opened it.",
                                   "The record will now be refreshed to enable your further edits."});
}

} // namespace

TRowLock::TRowLock(db::Transaction& transaction) : transaction_(transaction) {
    transaction.beforeCommit.connect(this, [this] { release(); });
    transaction.afterRollback.connect(this, [this] { releaseQuietly(); });
}

TRowLock::TRowLock(db::DataSet& job, forms::Handler refresh) : TRowLock(job.transaction()) {
    job.lockOnEdit();
    job.afterEdit.connect(this, [this, &job] {
        if (job.holdsLock())
            log(job.id());
    });
    job.onError.connect(this, [this, &job, refresh = std::move(refresh)](const db::Error& error) {
        if (!error.isConflict())
            return;
        if (error.isLockConflict()) {
            showRecordLocked(job.id());
        } else {
            showRecordChanged();
            job.cancel();
            refresh ? refresh() : transaction_.commit();
        }
        throw db::Abort{};
    });
}

TRowLock::~TRowLock() {
    releaseQuietly();
}

void TRowLock::take(qint64 jobId) {
    transaction_.lock(JobTable, jobId);
    log(jobId);
}

void TRowLock::log(qint64 jobId) {
    if (held_.contains(jobId))
        return;
    dmLocalStore->LogLock(JobTable, true, jobId);
    held_.insert(jobId);
}

void TRowLock::release() {
    for (const qint64 jobId : std::exchange(held_, {}))
        dmLocalStore->LogLock(JobTable, false, jobId);
}

void TRowLock::releaseQuietly() {
    try {
        release();
    } catch (const db::Error&) {
        // The work is being given up, often because the server has gone: that error has been reported already.
    }
}
