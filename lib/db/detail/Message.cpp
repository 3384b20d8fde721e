#include "lib/db/detail/Message.h"

#include "lib/db/Error.h"

#include <charconv>

namespace db {
namespace {

constexpr qint64 FirstDay = 2400001; // the server counts days from 17 November 1858
constexpr int TicksPerMillisecond = ISC_TIME_SECONDS_PRECISION / 1000;
constexpr short Latin1 = 21;

template <class T>
T read(const XSQLVAR& variable) {
    return *reinterpret_cast<const T*>(variable.sqldata);
}

QDate toDate(ISC_DATE days) {
    return QDate::fromJulianDay(FirstDay + days);
}

QTime toTime(ISC_TIME ticks) {
    return QTime::fromMSecsSinceStartOfDay(int(ticks / TicksPerMillisecond));
}

Value exact(qint64 units, short scale) {
    return scale == 0 ? Value(units) : Value(Decimal::scaled(units, -scale));
}

/// 0.1f as 0.1, not as 0.10000000149.
double widen(float number) {
    char text[32];
    double wide = 0;
    std::from_chars(text, std::to_chars(text, text + sizeof text, number).ptr, wide);
    return wide;
}

} // namespace

void Message::resize(int capacity) {
    descriptor_.assign(XSQLDA_LENGTH(std::max(capacity, 1)) / sizeof(qint64) + 1, 0);
    get()->version = SQLDA_VERSION1;
    get()->sqln = short(std::max(capacity, 1));
    values_.resize(capacity);
    nulls_.assign(capacity, 0);
}

void Message::allocate() {
    const auto words = [](const XSQLVAR& variable) { return (ushort(variable.sqllen) + 2) / sizeof(qint64) + 1; };
    size_t total = 0;
    for (int index = 0; index < size(); ++index)
        total += words((*this)[index]);
    row_.assign(total, 0);
    qint64* place = row_.data();
    for (int index = 0; index < size(); ++index) {
        XSQLVAR& variable = (*this)[index];
        variable.sqltype |= 1;
        variable.sqlind = &nulls_[index];
        variable.sqldata = reinterpret_cast<char*>(std::exchange(place, place + words(variable)));
    }
}

void Message::put(int index, short type, const void* data, qsizetype size) {
    values_[index] = QByteArray(static_cast<const char*>(data), size);
    nulls_[index] = 0;
    XSQLVAR& variable = (*this)[index];
    variable.sqltype = type | 1;
    variable.sqlscale = 0;
    variable.sqlsubtype = type == SQL_TEXT ? Latin1 : 0;
    variable.sqllen = short(size);
    variable.sqldata = values_[index].data();
    variable.sqlind = &nulls_[index];
}

void Message::put(int index, ISC_QUAD blob) {
    put(index, SQL_BLOB, &blob, sizeof blob);
}

void Message::put(int index, const Value& value) {
    const auto days = [&] { return ISC_DATE(value.date().toJulianDay() - FirstDay); };
    const auto ticks = [&] { return ISC_TIME(value.time().msecsSinceStartOfDay() * TicksPerMillisecond); };
    const auto send = [&](short type, const auto& data) { put(index, type, &data, sizeof data); };
    switch (value.type()) {
    case Value::Type::Null:
        send(SQL_TEXT, ' ');
        nulls_[index] = -1;
        break;
    case Value::Type::Integer: send(SQL_INT64, value.integer()); break;
    case Value::Type::Decimal:
        if (const Decimal number = value.decimal(); number.places() <= 8 && number.fits(number.places(), 8)) {
            send(SQL_INT64, number.toUnits(number.places(), Rounding::HalfEven));
            (*this)[index].sqlscale = short(-number.places());
        } else {
            send(SQL_DOUBLE, number.toDouble());
        }
        break;
    case Value::Type::Text: {
        const QByteArray bytes = toStoredText(value.text());
        put(index, SQL_TEXT, bytes.data(), bytes.size());
        break;
    }
    case Value::Type::Date: send(SQL_TYPE_DATE, days()); break;
    case Value::Type::Time: send(SQL_TYPE_TIME, ticks()); break;
    case Value::Type::Timestamp: send(SQL_TIMESTAMP, ISC_TIMESTAMP{days(), ticks()}); break;
    }
}

Column describe(const XSQLVAR& variable) {
    using Type = Value::Type;
    Column column{QString::fromLatin1(variable.aliasname, variable.aliasname_length)};
    switch (typeOf(variable)) {
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BOOLEAN: column.length = ushort(variable.sqllen); break;
    case SQL_BLOB: column.isMemo = true; break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        column.type = variable.sqlscale == 0 ? Type::Integer : Type::Decimal;
        column.places = -variable.sqlscale;
        column.bytes = variable.sqllen;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        column.type = Type::Decimal;
        column.isFloating = true;
        break;
    case SQL_TYPE_DATE: column.type = Type::Date; break;
    case SQL_TYPE_TIME: column.type = Type::Time; break;
    case SQL_TIMESTAMP: column.type = Type::Timestamp; break;
    default: column.type = Type::Null;
    }
    return column;
}

Value valueOf(const XSQLVAR& variable) {
    if (isNull(variable))
        return {};
    switch (typeOf(variable)) {
    case SQL_VARYING: return QString::fromLatin1(variable.sqldata + sizeof(ushort), read<ushort>(variable));
    case SQL_TEXT: {
        int length = ushort(variable.sqllen);
        while (length > 0 && variable.sqldata[length - 1] == ' ')
            --length;
        return QString::fromLatin1(variable.sqldata, length);
    }
    case SQL_BOOLEAN: return yesNo(read<char>(variable));
    case SQL_SHORT: return exact(read<qint16>(variable), variable.sqlscale);
    case SQL_LONG: return exact(read<qint32>(variable), variable.sqlscale);
    case SQL_INT64: return exact(read<qint64>(variable), variable.sqlscale);
    case SQL_FLOAT: return Decimal::fromDouble(widen(read<float>(variable)));
    case SQL_DOUBLE: return Decimal::fromDouble(read<double>(variable));
    case SQL_TYPE_DATE: return toDate(read<ISC_DATE>(variable));
    case SQL_TYPE_TIME: return toTime(read<ISC_TIME>(variable));
    case SQL_TIMESTAMP: {
        const auto moment = read<ISC_TIMESTAMP>(variable);
        return {toDate(moment.timestamp_date), toTime(moment.timestamp_time)};
    }
    default: return {};
    }
}

} // namespace db
