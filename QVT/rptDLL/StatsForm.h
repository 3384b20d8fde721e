// What the statistics and performance forms share: counts and averages as they print, percentages that stay blank
// over nothing, and the criteria with or without the record count.
#pragma once

#include "QVT/rptDLL/ReportForm.h"

namespace rpt {

inline const QString percentMask = QStringLiteral("###,###,###;; "); ///< a whole number; zero is a blank
inline const QString scoreMask = QStringLiteral("###.#0");

/// `part` / `whole` x 100; null, and so blank, when `whole` is 0.
db::Value percentage(const db::Decimal& part, const db::Decimal& whole);

/// The rows of a secondary statement with "%WHERE%", fetched once for the whole report.
std::shared_ptr<report::MemoryRows> openRows(db::Transaction& transaction, const QString& name, QString sql,
                                             const std::vector<WhereItem>& where);

/// The "Criteria" label of the forms that leave the record count out.
report::Element criteriaOnly(const QStringList& lines);

} // namespace rpt
