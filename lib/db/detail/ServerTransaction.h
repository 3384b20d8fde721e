// The server's side of a Transaction: its handle, and no hooks or data sets. Internal to lib/db.
#pragma once

#include "lib/db/Transaction.h"
#include "lib/db/detail/Attachment.h"

namespace db {

class ServerTransaction {
public:
    ServerTransaction(std::shared_ptr<Attachment> attachment, Isolation isolation, Access access);
    ~ServerTransaction();
    Q_DISABLE_COPY_MOVE(ServerTransaction)

    Attachment& attachment() const { return *attachment_; }
    Isolation isolation() const { return isolation_; }
    bool isReadOnly() const;
    bool isActive() const { return handle_ != 0; }
    /// Starts it if need be.
    isc_tr_handle* handle();

    void commit(bool retaining);
    /// Unless it is retaining, it has ended afterwards even when this throws.
    void rollback(bool retaining);
    /// Rolls back and never fails.
    void abandon();
    /// Runs a statement that is not worth preparing.
    void executeOnce(const QString& sql);
    [[noreturn]] void fail(const Status& status);

    /// Changes with each commit and rollback, which end all locks and savepoints.
    int round() const { return round_; }
    /// Changes when it ends, which closes its cursors.
    int life() const { return life_; }

    bool hasWritten = false;

private:
    void settled(bool ended);

    std::shared_ptr<Attachment> attachment_;
    Isolation isolation_;
    Access access_;
    isc_tr_handle handle_ = 0;
    int round_ = 0;
    int life_ = 0;
};

} // namespace db
