// A prepared statement, which belongs to the attachment and runs in any of its transactions. Internal to lib/db.
#pragma once

#include "lib/db/detail/Message.h"
#include "lib/db/detail/ServerTransaction.h"

namespace db {

class Statement {
public:
    /// `casts` is empty, or names for each parameter a type to take it as, where the server's guess is too narrow.
    Statement(ServerTransaction& transaction, const QString& sql, const QStringList& casts);
    ~Statement();
    Q_DISABLE_COPY_MOVE(Statement)

    static QString keyOf(const QString& sql, const QStringList& casts);
    const QString& key() const { return key_; }
    bool isReusable() const;
    const std::shared_ptr<const Columns>& columns() const { return columns_; }
    /// The table that a column is read from; empty for an expression.
    QString tableOf(int column) const { return tables_.value(column); }
    bool isSelect() const { return type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd; }
    /// An insert, update or delete, with or without RETURNING.
    bool changesRows() const { return changesRows_; }

    /// One value for each use of a parameter, of the kind that the server expects there.
    std::vector<Value> arguments(const Params& params, bool missingIsNull) const;
    /// What the constructor must be given for these arguments to arrive unharmed.
    QStringList castsFor(const std::vector<Value>& arguments) const;

    /// Returns the number of rows changed.
    int execute(ServerTransaction& transaction, const std::vector<Value>& arguments);
    bool fetch(ServerTransaction& transaction);
    /// Appends the row that was fetched, or that execute() was answered with.
    void read(ServerTransaction& transaction, std::vector<Value>& values);
    void closeCursor();

private:
    void prepare(ServerTransaction& transaction, const QString& text);
    void prepareWithShortMemos(ServerTransaction& transaction, const QString& text);
    void describeParameters(ServerTransaction& transaction);
    QByteArray info(ServerTransaction& transaction, char item);
    int changedRows(ServerTransaction& transaction);
    void free();

    Attachment& attachment_;
    const int epoch_;
    const QString key_;
    isc_stmt_handle handle_ = 0;
    int type_ = 0;
    bool changesRows_ = false;
    bool takesCasts_ = true;
    bool hasShortMemos_ = false;
    bool hasFetched_ = false;
    QStringList names_;
    std::vector<Column> expected_;
    std::shared_ptr<const Columns> columns_;
    QStringList tables_;
    Message input_{0};
    Message output_;
};

} // namespace db
