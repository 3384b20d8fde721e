#include "lib/report/Format.h"

namespace report {

Formatted formatValue(const db::Value& value, const QString& mask) {
    using Type = db::Value::Type;
    if (value.isNull() || value.type() == Type::Text)
        return {value.text()};
    const QString text = mask.isEmpty() ? value.text() : value.format(mask);
    if (value.type() == Type::Integer || value.type() == Type::Decimal) {
        // The number as it prints: an average shown with two decimals is worth those two.
        const std::optional<db::Decimal> shown = db::Decimal::parse(QString(text).remove('$').trimmed());
        return {.text = text, .number = (shown ? *shown : value.decimal()).toString(), .isFigure = true};
    }
    if (value.type() == Type::Date || value.type() == Type::Timestamp)
        return {.text = text,
                .date = value.date().toString(Qt::ISODate) + 'T' +
                        (value.type() == Type::Date ? QTime(0, 0) : value.time()).toString("HH:mm:ss.zzz"),
                .isFigure = true};
    return {.text = text, .isFigure = true};
}

} // namespace report
