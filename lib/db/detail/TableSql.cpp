#include "lib/db/detail/TableSql.h"

#include "lib/db/SqlText.h"

namespace db {
namespace {

QString equations(BoundSql& statement, const Params& values, const char* separator) {
    QStringList each;
    for (const auto& [column, value] : values)
        each << quotedName(column) + " = " + statement.bind(value);
    return each.join(separator);
}

BoundSql where(BoundSql statement, const Params& key) {
    statement.sql += " WHERE " + equations(statement, key, " AND ");
    return statement;
}

QString nameList(QStringList names) {
    std::ranges::transform(names, names.begin(), quotedName);
    return names.join(", ");
}

} // namespace

QString BoundSql::bind(const Value& value) {
    params.push_back({"$" + QString::number(params.size()), value});
    return ':' + params.back().name;
}

BoundSql insertSql(const QString& table, const Params& values, const QStringList& returning) {
    BoundSql statement{"INSERT INTO " + quotedName(table)};
    QStringList columns;
    QStringList places;
    for (const auto& [column, value] : values) {
        columns << column;
        places << statement.bind(value);
    }
    statement.sql +=
        values.empty() ? " DEFAULT VALUES" : " (" + nameList(columns) + ") VALUES (" + places.join(", ") + ')';
    if (!returning.isEmpty())
        statement.sql += " RETURNING " + nameList(returning);
    return statement;
}

BoundSql updateSql(const QString& table, const Params& values, const Params& key) {
    BoundSql statement;
    statement.sql = "UPDATE " + quotedName(table) + " SET " + equations(statement, values, ", ");
    return where(std::move(statement), key);
}

BoundSql deleteSql(const QString& table, const Params& key) {
    return where({"DELETE FROM " + quotedName(table)}, key);
}

BoundSql lockSql(const QString& table, const Params& key) {
    return where({QString("UPDATE %1 SET %2 = %2").arg(quotedName(table), quotedName(key.front().name))}, key);
}

} // namespace db
