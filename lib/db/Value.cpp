#include "lib/db/Value.h"

#include "lib/db/Error.h"

#include <QLocale>
#include <QRegularExpression>

namespace db {
namespace {

BadValue notValid(const QString& text, const char* kind) {
    return BadValue(QString("'%1' is not a valid %2").arg(text, kind));
}

/// Two digits stand for the year within fifty years of this one.
int fullYear(const QString& digits) {
    const int earliest = QDate::currentDate().year() - 50;
    return digits.size() > 2 ? digits.toInt() : earliest + (digits.toInt() + 100 - earliest % 100) % 100;
}

QDate parseDate(const QString& text) {
    static const QRegularExpression dayFirst(R"(^(\d{1,2})[./-](\d{1,2})(?:[./-](\d{4}|\d{2}))?$)");
    if (const auto parts = dayFirst.match(text); parts.hasMatch()) {
        const int year = parts.hasCaptured(3) ? fullYear(parts.captured(3)) : QDate::currentDate().year();
        return {year, parts.captured(2).toInt(), parts.captured(1).toInt()};
    }
    for (const char* format : {"yyyy-MM-dd", "MMM d, yyyy", "d MMM yyyy"})
        if (const QDate date = QLocale::c().toDate(text, format); date.isValid())
            return date;
    return {};
}

/// A date, a time or both, as people type them; the half that was left out is invalid.
std::pair<QDate, QTime> parseMoment(const QString& typed) {
    static const QRegularExpression endsInTime(
        R"((?:^|[ T])(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,4}))?)? ?(?:([ap])m)?$)",
        QRegularExpression::CaseInsensitiveOption);
    const QString text = typed.simplified();
    const auto parts = endsInTime.match(text);
    const QString dateText = parts.hasMatch() ? text.left(parts.capturedStart()) : text;
    const QDate date = dateText.isEmpty() ? QDate() : parseDate(dateText);
    QTime time;
    if (parts.hasMatch()) {
        int hour = parts.captured(1).toInt();
        if (parts.hasCaptured(5) && hour <= 12)
            hour = hour % 12 + (parts.captured(5).toLower() == u"p" ? 12 : 0);
        time = QTime(hour, parts.captured(2).toInt(), parts.captured(3).toInt(),
                     parts.captured(4).leftJustified(3, '0', true).toInt());
    }
    if (date.isValid() == dateText.isEmpty() || time.isValid() != parts.hasMatch())
        throw notValid(typed, "date and time");
    return {date, time};
}

QString dateText(QDate date) {
    return QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year());
}

QString timeText(QTime time) {
    return QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
}

} // namespace

Value::Value(QDate date) {
    if (date.isValid())
        data_ = date;
}

Value::Value(QTime time) {
    if (time.isValid())
        data_ = time;
}

Value::Value(const QDateTime& moment) : Value(moment.date(), moment.time()) {}

Value::Value(QDate date, QTime time) {
    if (date.isValid())
        data_ = Timestamp{date, time.isValid() ? time : QTime(0, 0)};
}

bool Value::isEmpty() const {
    const auto* text = std::get_if<QString>(&data_);
    return text ? text->isEmpty() : isNull();
}

bool Value::isYes() const {
    const auto* text = std::get_if<QString>(&data_);
    return text && *text == u"Y";
}

QString Value::text() const {
    switch (type()) {
    case Type::Null: break;
    case Type::Integer: return QString::number(std::get<qint64>(data_));
    case Type::Decimal: return std::get<Decimal>(data_).toString();
    case Type::Text: return std::get<QString>(data_);
    case Type::Date: return dateText(date());
    case Type::Time: return timeText(time());
    case Type::Timestamp: return time() == QTime(0, 0) ? dateText(date()) : dateText(date()) + ' ' + timeText(time());
    }
    return {};
}

qint64 Value::integer() const {
    if (const auto* number = std::get_if<qint64>(&data_))
        return *number;
    try {
        return decimal().toUnits(0, Rounding::HalfAwayFromZero);
    } catch (const OutOfRange&) {
        throw;
    } catch (const BadValue&) {
        throw notValid(text(), "integer value");
    }
}

Decimal Value::decimal() const {
    if (const auto* number = std::get_if<Decimal>(&data_))
        return *number;
    if (const auto* number = std::get_if<qint64>(&data_))
        return *number;
    const QString typed = text().trimmed();
    if (typed.isEmpty())
        return {};
    if (const auto number = Decimal::parse(typed))
        return *number;
    static const QRegularExpression tooLarge(R"(^[-+]?\d{16,}(\.\d*)?$)");
    if (tooLarge.match(typed).hasMatch())
        throw outOfRange();
    throw notValid(typed, "floating point value");
}

QDate Value::date() const {
    switch (type()) {
    case Type::Null:
    case Type::Time: return {};
    case Type::Date: return std::get<QDate>(data_);
    case Type::Timestamp: return std::get<Timestamp>(data_).date;
    default: return parseMoment(text()).first;
    }
}

QTime Value::time() const {
    switch (type()) {
    case Type::Null: return {};
    case Type::Date: return {0, 0};
    case Type::Time: return std::get<QTime>(data_);
    case Type::Timestamp: return std::get<Timestamp>(data_).time;
    default:
        const auto [date, time] = parseMoment(text());
        return date.isValid() && !time.isValid() ? QTime(0, 0) : time;
    }
}

QDateTime Value::dateTime() const {
    const QDate day = date();
    return day.isValid() ? QDateTime(day, time()) : QDateTime();
}

QString Value::format(QStringView mask) const {
    if (mask.isEmpty())
        return text();
    if (isNumber())
        return decimal().format(mask);
    // As UTC, so that no zone rule is asked and no hour goes missing where the clocks change.
    if (hasDate())
        return QLocale::c().toString(QDateTime(date(), time(), Qt::UTC), mask);
    return type() == Type::Time ? QLocale::c().toString(time(), mask) : text();
}

bool operator==(const Value& a, const Value& b) {
    return (a <=> b) == 0;
}

std::partial_ordering operator<=>(const Value& a, const Value& b) {
    using Type = Value::Type;
    const auto both = [&](Type type) { return a.type() == type && b.type() == type; };
    const auto moment = [](const Value& value) {
        return std::pair(value.date().toJulianDay(), value.time().msecsSinceStartOfDay());
    };
    if (a.isNull() || b.isNull())
        return b.isNull() <=> a.isNull();
    if (both(Type::Integer))
        return a.integer() <=> b.integer();
    if (both(Type::Text))
        return std::get<QString>(a.data_).compare(std::get<QString>(b.data_)) <=> 0;
    if (a.isNumber() && b.isNumber())
        return a.decimal() <=> b.decimal();
    if ((a.hasDate() && b.hasDate()) || both(Type::Time))
        return moment(a) <=> moment(b);
    return std::partial_ordering::unordered;
}

Value yesNo(bool yes) {
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}

Value idOrNull(qint64 id) {
    return id == 0 ? Value() : Value(id);
}

QString characterCode(char32_t character) {
    return "U+" + QString::number(quint32(character), 16).toUpper().rightJustified(4, '0');
}

QByteArray toStoredText(const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].unicode() <= 0xFF)
            continue;
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        const QString shown = text.mid(at, pair ? 2 : 1);
        const bool visible = QChar::isPrint(code) && !QChar::isSpace(code);
        throw BadValue(QString("The character %1 cannot be stored. Please replace it.")
                           .arg(visible ? "'" + shown + "' (" + characterCode(code) + ")" : characterCode(code)));
    }
    return text.toLatin1();
}

} // namespace db
