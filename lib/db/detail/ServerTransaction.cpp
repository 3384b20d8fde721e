#include "lib/db/detail/ServerTransaction.h"

namespace db {

ServerTransaction::ServerTransaction(std::shared_ptr<Attachment> attachment, Isolation isolation, Access access)
    : attachment_(std::move(attachment)), isolation_(isolation), access_(access) {}

ServerTransaction::~ServerTransaction() {
    abandon();
}

bool ServerTransaction::isReadOnly() const {
    return access_ == Access::ReadOnly || (access_ == Access::ReadWrite && attachment_->readOnly);
}

isc_tr_handle* ServerTransaction::handle() {
    isc_db_handle* database = attachment_->handle();
    if (handle_)
        return &handle_;

    QByteArray options;
    options.append(isc_tpb_version3).append(isc_tpb_nowait).append(isReadOnly() ? isc_tpb_read : isc_tpb_write);
    if (isolation_ == Isolation::Concurrency)
        options.append(isc_tpb_concurrency);
    else
        options.append(isc_tpb_read_committed)
            .append(isolation_ == Isolation::ReadCommitted ? isc_tpb_rec_version : isc_tpb_no_rec_version);
    if (Status status; isc_start_transaction(status, &handle_, 1, database, int(options.size()), options.data()))
        fail(status);
    return &handle_;
}

void ServerTransaction::commit(bool retaining) {
    if (!handle_)
        return;
    if (Status status; (retaining ? isc_commit_retaining : isc_commit_transaction)(status, handle()))
        fail(status);
    settled(!retaining);
}

void ServerTransaction::rollback(bool retaining) {
    if (!handle_)
        return;
    Status status;
    const bool failed = (retaining ? isc_rollback_retaining : isc_rollback_transaction)(status, &handle_);
    settled(!retaining);
    if (failed)
        fail(status);
}

void ServerTransaction::abandon() {
    try {
        rollback(false);
    } catch (const Error&) {
        // The server rolls back by itself what a lost connection leaves behind.
    }
}

void ServerTransaction::settled(bool ended) {
    hasWritten = false;
    ++round_;
    if (ended) {
        handle_ = 0;
        ++life_;
    }
}

void ServerTransaction::executeOnce(const QString& sql) {
    attachment_->announce(sql);
    const QByteArray text = toStoredText(sql);
    isc_db_handle* database = attachment_->handle();
    isc_tr_handle* transaction = handle();
    if (Status status; attachment_->await(status, [&](ISC_STATUS* vector) {
            return isc_dsql_execute_immediate(vector, database, transaction, 0, text.data(), SQL_DIALECT_V6, nullptr);
        }))
        fail(status);
}

void ServerTransaction::fail(const Status& status) {
    if (!status.isConflict())
        attachment_->fail(status);
    // The server has one code for a row that is held and for one that has changed since the snapshot, but it names
    // the other transaction. Reading committed rows, only the first can happen.
    const qint64 rival = status.rival();
    const bool held = isolation_ != Isolation::Concurrency ||
                      (rival != 0 ? attachment_->isRunning(rival) : status.has(isc_lock_conflict));
    throw status.errorAs(held ? code::LockConflict : code::UpdateConflict);
}

} // namespace db
