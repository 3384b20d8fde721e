// Comma-separated values after RFC 4180: records end in CR LF, and a quoted field doubles its quotes.
#pragma once

#include "lib/db/Row.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace report {

/// One field: in double quotes when `quoted` or when it holds a comma, quote or line break.
QString csvField(const QString& text, bool quoted = false);

/// A header line of the column names, then one line per row. Texts go in quotes, memos too; numbers stand bare; dates
/// read "d/MM/yyyy", times "h:mm AM" and moments "d/MM/yyyy h:mm AM"; NULL is an empty field. A text that begins with
/// = + - @, a tab or a CR gets a leading apostrophe, so that no spreadsheet program takes it for a formula.
QString csvText(const QStringList& columns, const std::vector<std::vector<db::Value>>& rows);
void writeCsv(const QString& path, const QStringList& columns, const std::vector<std::vector<db::Value>>& rows);

/// The rows of a query the same way, and beside the file the column schema that describes it: the file's name up to
/// its first full stop, with ".SCH". A failure throws an Error and leaves no half-written file.
void writeCsv(const QString& path, const db::Columns& columns, const std::vector<db::Row>& rows);

/// The file of that name in the folder; nothing when the name could reach elsewhere or is not fit for a file: it holds
/// / \ : * ? " < > |, a comma, a control character or "..".
std::optional<QString> exportPath(const QString& folder, const QString& fileName);

/// A name for a file made from a record's name: each character that exportPath would refuse becomes "_", a double
/// quote "'".
QString fileNameFrom(const QString& name);

} // namespace report
