// The statements that write one row of a table, made from the names of its columns. Internal to lib/db.
#pragma once

#include "lib/db/Row.h"

namespace db {

struct BoundSql {
    QString sql;
    Params params;

    /// Adds a parameter and returns how the text refers to it.
    QString bind(const Value& value);
};

BoundSql insertSql(const QString& table, const Params& values, const QStringList& returning);
BoundSql updateSql(const QString& table, const Params& values, const Params& key);
BoundSql deleteSql(const QString& table, const Params& key);
/// An update that changes nothing.
BoundSql lockSql(const QString& table, const Params& key);

} // namespace db
