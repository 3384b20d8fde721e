// Rows as comma-separated text that spreadsheets and other programs read: a header of the column names, one line per
// row, CR LF at the end of each (RFC 4180). Every text is quoted with its quotes doubled, memos too; numbers stand as
// they are, with a full stop; dates are d/MM/yyyy, moments d/MM/yyyy h:mm AP, times h:mm AP; NULL is empty.
#pragma once

#include "lib/db/Row.h"

namespace report {

/// One field as the file holds it.
QString csvField(const db::Value& value, const db::Column& column);

/// The whole text of a file.
QString csvText(const db::Columns& columns, const std::vector<db::Row>& rows);

/// Writes the file, and beside it the column schema that describes it: the name up to its first full stop, with
/// ".SCH". A failure throws an Error and leaves no half-written file.
void writeCsv(const QString& path, const db::Columns& columns, const std::vector<db::Row>& rows);

/// The file of that name in the folder; nothing when the name could reach elsewhere or is not fit for a file: it holds
/// / \ : * ? " < > |, a comma, a control character or "..".
std::optional<QString> exportPath(const QString& folder, const QString& fileName);

} // namespace report
