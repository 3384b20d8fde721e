// Lets GoogleTest show Qt's and the database's values in its messages.
#pragma once

#include "lib/db/Value.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace db {

inline void PrintTo(const Decimal& number, std::ostream* out) {
    *out << number.toString().toStdString();
}

inline void PrintTo(const Value& value, std::ostream* out) {
    const char* quote = value.type() == Value::Type::Text ? "'" : "";
    *out << quote << (value.isNull() ? "NULL" : value.text().toStdString()) << quote;
}

} // namespace db
