#include "lib/report/Format.h"

namespace report {

Formatted formatValue(const db::Value& value, const QString& mask) {
    using Type = db::Value::Type;
    if (value.isNull() || value.type() == Type::Text)
        return {value.text()};
    const bool isNumber = value.type() == Type::Integer || value.type() == Type::Decimal;
    return {mask.isEmpty() ? value.text() : value.format(mask), isNumber ? value.decimal().toString() : QString(),
            true};
}

} // namespace report
