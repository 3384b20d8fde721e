#include "QVT/rptDLL/StatsForm.h"

#include "lib/db/DataSet.h"

namespace rpt {

using namespace report;

db::Value percentage(const db::Decimal& part, const db::Decimal& whole) {
    if (whole == db::Decimal())
        return {};
    return db::Decimal::fromDouble(part.toDouble() * 100 / whole.toDouble());
}

std::shared_ptr<MemoryRows> openRows(db::Transaction& transaction, const QString& name, QString sql,
                                     const std::vector<WhereItem>& where) {
    const Statement statement = withConditions(sql, where);
    return readRows(transaction, name, statement.sql, statement.params);
}

Element criteriaOnly(const QStringList& lines) {
    return Column{label("Criteria").bold().spaceAbove(3), label(lines.join('\n')).name("QRLabel31")}.size(8);
}

} // namespace rpt
