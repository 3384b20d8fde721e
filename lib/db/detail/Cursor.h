// One run of a statement. It borrows the prepared statement from the attachment for as long as it lives.
// Internal to lib/db.
#pragma once

#include "lib/db/detail/Statement.h"

namespace db {

class Cursor {
public:
    enum class Missing { IsError, IsNull };

    /// Only prepares.
    Cursor(std::shared_ptr<ServerTransaction> transaction, QString sql);
    Cursor(std::shared_ptr<ServerTransaction> transaction, QString sql, const Params& params,
           Missing missing = Missing::IsError);
    ~Cursor();

    const Statement& statement() const { return *statement_; }
    const std::shared_ptr<const Columns>& columns() const { return statement_->columns(); }
    int changedRows() const { return changedRows_; }

    /// No row at the end. `columns` may add more columns after the statement's own, which are left NULL.
    Row next(const std::shared_ptr<const Columns>& columns);
    Row next() { return next(columns()); }

private:
    void borrow(const QStringList& casts);

    std::shared_ptr<ServerTransaction> transaction_;
    QString sql_;
    std::unique_ptr<Statement> statement_;
    int life_ = 0;
    int changedRows_ = 0;
    bool isOpen_ = false;
    bool hasMore_ = false;
};

/// The columns of a table or view that can be written.
std::shared_ptr<const Columns> storedColumns(const std::shared_ptr<ServerTransaction>& transaction,
                                             const QString& table);

} // namespace db
