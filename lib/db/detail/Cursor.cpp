#include "lib/db/detail/Cursor.h"

#include "lib/db/SqlText.h"

namespace db {

Cursor::Cursor(std::shared_ptr<ServerTransaction> transaction, QString sql)
    : transaction_(std::move(transaction)), sql_(std::move(sql)) {
    transaction_->handle();
    borrow({});
}

Cursor::Cursor(std::shared_ptr<ServerTransaction> transaction, QString sql, const Params& params, Missing missing)
    : Cursor(std::move(transaction), std::move(sql)) {
    const auto arguments = statement_->arguments(params, missing == Missing::IsNull);
    if (const QStringList casts = statement_->castsFor(arguments); !casts.isEmpty())
        borrow(casts);
    transaction_->attachment().announce(sql_);
    changedRows_ = statement_->execute(*transaction_, arguments);
    life_ = transaction_->life();
    isOpen_ = statement_->isSelect();
    // RETURNING answers with NULLs when it has met no row.
    hasMore_ = columns()->size() > 0 && (!statement_->changesRows() || changedRows_ > 0);
}

Cursor::~Cursor() {
    if (isOpen_)
        statement_->closeCursor();
    transaction_->attachment().keep(std::move(statement_));
}

void Cursor::borrow(const QStringList& casts) {
    Attachment& attachment = transaction_->attachment();
    auto statement = attachment.take(Statement::keyOf(sql_, casts));
    if (!statement)
        statement = std::make_unique<Statement>(*transaction_, sql_, casts);
    if (statement_)
        attachment.keep(std::move(statement_));
    statement_ = std::move(statement);
}

Row Cursor::next(const std::shared_ptr<const Columns>& columns) {
    if (!std::exchange(hasMore_, false))
        return {};
    if (life_ != transaction_->life())
        throw Error("The transaction ended while its rows were being read");
    if (isOpen_ && !statement_->fetch(*transaction_))
        return {};
    std::vector<Value> values;
    values.reserve(columns->size());
    statement_->read(*transaction_, values);
    hasMore_ = isOpen_;
    return {columns, std::move(values)};
}

std::shared_ptr<const Columns> storedColumns(const std::shared_ptr<ServerTransaction>& transaction,
                                             const QString& table) {
    auto& known = transaction->attachment().tables;
    if (const auto columns = known.value(table))
        return columns;

    std::vector<Column> columns = Cursor(transaction, "SELECT * FROM " + quotedName(table)).columns()->all();
    Cursor computed(transaction,
                    "SELECT R.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS R "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                    "WHERE R.RDB$RELATION_NAME = :NAME AND F.RDB$COMPUTED_BLR IS NOT NULL",
                    {{"NAME", table.toUpper()}});
    while (const Row row = computed.next())
        std::erase_if(columns, [&](const Column& column) { return column.name == row.at(0).text(); });
    return known[table] = std::make_shared<Columns>(std::move(columns));
}

} // namespace db
