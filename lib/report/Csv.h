// Comma-separated values after RFC 4180: records end in CR LF, and a quoted field doubles its quotes.
#pragma once

#include "lib/db/Value.h"

#include <QStringList>
#include <vector>

namespace report {

/// One field: in double quotes when `quoted` or when it holds a comma, quote or line break.
QString csvField(const QString& text, bool quoted = false);

/// A header line of the column names, then one line per row. Texts go in quotes; numbers stand bare; dates read
/// "d/MM/yyyy", times "h:mm AM" and moments "d/MM/yyyy h:mm AM"; NULL is an empty field.
void writeCsv(const QString& path, const QStringList& columns, const std::vector<std::vector<db::Value>>& rows);

} // namespace report
