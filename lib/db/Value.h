// The value of one column or parameter, NULL included.
#pragma once

#include "lib/db/Decimal.h"

#include <QDateTime>
#include <variant>

namespace db {

class Value {
public:
    enum class Type { Null, Integer, Decimal, Text, Date, Time, Timestamp };

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>) Value(Integer number)
        : data_(qint64(number)) {}
    Value(Decimal number) : data_(number) {}
    Value(QString text) : data_(std::move(text)) {}
    Value(const char* text) : data_(QString::fromUtf8(text)) {}
    /// An invalid date or time is NULL.
    Value(QDate date);
    Value(QTime time);
    Value(const QDateTime& moment);
    Value(QDate date, QTime time);

    Type type() const { return Type(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    /// NULL or an empty text.
    bool isEmpty() const;
    /// 'Y'; NULL counts as 'N'.
    bool isYes() const;

    // NULL reads as an empty text, zero or an invalid date. A text that is no number or date throws BadValue.
    /// Dates read "dd.mm.yyyy", timestamps "dd.mm.yyyy hh:mm:ss" (the date alone at midnight).
    QString text() const;
    /// A fraction is rounded as the server rounds it.
    qint64 integer() const;
    Decimal decimal() const;
    QDate date() const;
    QTime time() const;
    QDateTime dateTime() const;
    /// A number by its mask (see Decimal::format), a date or time by Qt's ("dd.MM.yyyy HH:mm"); NULL is empty.
    QString format(QStringView mask) const;

    /// NULL equals only NULL and sorts first; numbers compare across their types, and so do dates.
    friend bool operator==(const Value& a, const Value& b);
    friend std::partial_ordering operator<=>(const Value& a, const Value& b);

private:
    bool isNumber() const { return type() == Type::Integer || type() == Type::Decimal; }
    bool hasDate() const { return type() == Type::Date || type() == Type::Timestamp; }

    // QDateTime asks the time zone rules whenever one is made, which is too slow for long lists.
    struct Timestamp {
        QDate date;
        QTime time;
    };
    std::variant<std::monostate, qint64, Decimal, QString, QDate, QTime, Timestamp> data_;
};

/// 'Y' or 'N'.
Value yesNo(bool yes);
/// NULL for the id 0, else the id.
Value idOrNull(qint64 id);

/// "U+200F": how a character is named where it may not show.
QString characterCode(char32_t character);
/// The text's bytes as the database holds them; throws BadValue for a character outside ISO8859_1, naming it by its
/// code, as one that cannot be seen would be named by nothing.
QByteArray toStoredText(const QString& text);

} // namespace db
