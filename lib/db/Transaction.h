// A no-wait transaction with a fixed isolation. It starts when first used and knows its data sets.
#pragma once

#include "lib/db/Connection.h"
#include "lib/db/Row.h"

namespace db {

class DataSet;
class TransactionCore;

enum class Isolation { Concurrency, ReadCommitted, ReadCommittedNoRecordVersion };
enum class Access {
    ReadWrite,
    ReadOnly,
    AlwaysWrite, ///< stays writable on a read-only connection
};

class Transaction : public QObject {
public:
    Transaction(Connection& connection, const QString& name, Isolation isolation = Isolation::ReadCommitted,
                Access access = Access::ReadWrite);
    /// Rolls back what is pending and closes the data sets, raising no hook.
    ~Transaction() override;

    Connection& connection() const;
    QString name() const { return objectName(); }
    bool isReadOnly() const;
    /// Started on the server.
    bool isActive() const;
    /// Something has been written and not yet committed, or a data set is being edited.
    bool hasPendingWork() const;
    void start();

    // Single statements, with named parameters that may repeat. Prepared statements are kept and used again.
    /// Returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    /// The first row of a select, or what a procedure or RETURNING gives; no row (false) when there is none.
    Row row(const QString& sql, const Params& params = {});
    /// The first column of row(); NULL when there is none.
    Value value(const QString& sql, const Params& params = {});
    std::vector<Row> rows(const QString& sql, const Params& params = {});
    /// Streams a long result without keeping it.
    void forEach(const QString& sql, const Params& params, const std::function<void(const Row&)>& visit);
    /// The next id of a generator for a row that this transaction inserts: drawn in this transaction when it is a
    /// snapshot, which would not see a draw committed after it began, else as Connection::nextId draws it.
    qint64 nextId(const QString& generator);
    /// Inserts one row from column names and values; returns its ID.
    qint64 insert(const QString& table, const Params& values);
    /// Sets columns of the row with that ID; returns whether there was one.
    bool update(const QString& table, qint64 id, const Params& values);
    /// Locks the row with that ID by a dummy update. A conflict comes as a lock or an update conflict.
    void lock(const QString& table, qint64 id);

    // Each commit first posts the edits of the data sets, and each rollback cancels them. All of them are harmless on
    // a transaction that is not active.
    /// Commits; the open data sets read their rows again and stay on their current row.
    void commit();
    /// Commits, closes the data sets and leaves the transaction ended.
    void commitAndClose();
    /// Commits and carries on: nothing is read again and open results stay as they are.
    void commitRetaining();
    /// Rolls back; the open data sets read their rows again.
    void rollback();
    /// Rolls back, closes the data sets and leaves the transaction ended. Never throws a server's error.
    void rollbackAndClose();
    /// Runs `work` and then commit(); on any exception rolls back and passes it on.
    void atomically(const std::function<void()>& work);

    std::vector<QPointer<DataSet>> dataSets() const;
    /// Returns whether there was anything to post.
    bool postAll();
    void cancelAll();
    void openAll();
    void closeAll();

    /// Asked before a commit of pending work, ahead of any post, by its owner when something must be settled first:
    /// false holds the commit back, and the transaction stays as it is, with its edits open and nothing committed,
    /// read again or closed. To end the command that asked as well, it throws CommitHeld instead. A commit asked for
    /// while it runs is ignored.
    std::function<bool()> mayCommit;

    // Raised only by a transaction that was active. The after hooks come before the data sets are read again or closed.
    Signal<> beforeCommit;
    Signal<> afterCommit;
    Signal<> beforeRollback;
    Signal<> afterRollback;
    /// A server's error in any statement of the transaction, just before it is thrown.
    Signal<const Error&> onError;

private:
    friend class Connection;
    friend class DataSet;
    friend class Savepoint;

    /// A copy, which keeps it alive through a call whose hooks destroy the transaction.
    std::shared_ptr<TransactionCore> core() const { return core_; }

    std::shared_ptr<TransactionCore> core_;
};

/// Undoes what its transaction did since it was made, unless it is released first.
class Savepoint {
public:
    explicit Savepoint(Transaction& transaction);
    ~Savepoint();
    Q_DISABLE_COPY_MOVE(Savepoint)

    void release();

private:
    std::shared_ptr<TransactionCore> core_;
    QString name_;
    int round_ = -1;
    bool hadWritten_ = false;
};

} // namespace db
