#include "lib/db/Decimal.h"

#include "lib/db/Error.h"

#include <QList>
#include <charconv>
#include <cmath>

namespace db {
namespace {

using Wide = __int128;

constexpr int ColumnDigits = 19;
constexpr int WideDigits = 38;

Wide magnitude(Wide number) {
    return number < 0 ? -number : number;
}

std::optional<Wide> tryShift(Wide number, int digits) {
    for (; digits > 0; --digits)
        if (__builtin_mul_overflow(number, 10, &number))
            return {};
    return number;
}

Wide shift(Wide number, int digits) {
    if (const auto shifted = tryShift(number, digits))
        return *shifted;
    throw outOfRange();
}

Wide divide(Wide dividend, Wide divisor, Rounding rounding) {
    const Wide quotient = dividend / divisor;
    const Wide below = magnitude(dividend % divisor);
    const Wide above = magnitude(divisor) - below;
    const bool away = below > above || (below == above && (rounding != Rounding::HalfEven || quotient % 2 != 0));
    return away ? quotient + ((dividend < 0) != (divisor < 0) ? -1 : 1) : quotient;
}

/// One section of a number mask: the text around the digits and how many of those to show.
struct Picture {
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool grouped = false;
    int leastWhole = 0;
    int leastPlaces = 0;
    int mostPlaces = 0;

    explicit Picture(QStringView section) {
        bool inFraction = false;
        QChar quote;
        for (const QChar c : section) {
            if (quote.isNull() ? c == '"' || c == '\'' : c == quote) {
                quote = quote.isNull() ? c : QChar();
            } else if (!quote.isNull() || !QStringView(u"#0.,").contains(c)) {
                (hasDigits ? suffix : prefix) += c;
            } else if (c == ',') {
                grouped = true;
            } else if (c == '.') {
                inFraction = true;
            } else {
                addDigit(c == '0', inFraction);
            }
        }
    }

    void addDigit(bool forced, bool inFraction) {
        hasDigits = true;
        if (inFraction) {
            ++mostPlaces;
            leastPlaces = forced ? mostPlaces : leastPlaces;
        } else if (forced || leastWhole > 0) {
            ++leastWhole;
        }
    }

    QString show(const Decimal& number) const {
        if (!hasDigits)
            return prefix;
        const QString digits = number.abs().toFixed(mostPlaces);
        QString whole = digits.section('.', 0, 0);
        QString fraction = digits.section('.', 1);
        whole = (whole == u"0" ? QString() : whole).rightJustified(leastWhole, '0');
        for (auto at = whole.size() - 3; grouped && at > 0; at -= 3)
            whole.insert(at, ',');
        while (fraction.size() > leastPlaces && fraction.endsWith('0'))
            fraction.chop(1);
        return prefix + whole + (fraction.isEmpty() ? "" : ".") + fraction + suffix;
    }
};

} // namespace

Decimal Decimal::scaled(qint64 units, int places) {
    return places < 0 ? Decimal(shift(units, -places), 0) : Decimal(units, places);
}

Decimal Decimal::fromDouble(double number) {
    if (!std::isfinite(number))
        throw outOfRange();
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, std::abs(number), std::chars_format::scientific).ptr;
    qint64 units = 0;
    int places = -1;
    const char* at = text;
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            units = units * 10 + (*at - '0');
            ++places;
        }
    }
    int exponent = 0;
    std::from_chars(at + (at[1] == '+' ? 2 : 1), end, exponent);
    const Decimal exact = scaled(number < 0 ? -units : units, places - exponent);
    return exact.places_ > ColumnDigits ? exact.rounded(ColumnDigits, Rounding::HalfEven).trimmed() : exact;
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+'))
        text = text.sliced(1);

    Decimal number;
    bool hasDigits = false;
    bool inFraction = false;
    int inGroup = -1; // digits since a comma; "1,50" is more likely a slip than 150
    const auto groupIsWhole = [&] { return inGroup < 0 || inGroup == 3; };
    for (const QChar c : text) {
        if (c >= '0' && c <= '9') {
            number.units_ = number.units_ * 10 + (c.unicode() - '0');
            number.places_ += inFraction;
            inGroup += inGroup >= 0;
            hasDigits = true;
        } else if (!inFraction && groupIsWhole() && (c == '.' || (c == ',' && hasDigits))) {
            inFraction = c == '.';
            inGroup = inFraction ? -1 : 0;
        } else {
            return {};
        }
        if (number.units_ > std::numeric_limits<qint64>::max() || number.places_ > ColumnDigits)
            return {};
    }
    if (!hasDigits || !groupIsWhole())
        return {};
    return negative ? -number : number;
}

Decimal Decimal::rounded(int places, Rounding rounding) const {
    if (places >= places_)
        return {shift(units_, places - places_), places};
    const auto divisor = tryShift(1, places_ - places);
    const Wide units = divisor ? divide(units_, *divisor, rounding) : 0;
    return places < 0 ? Decimal(shift(units, -places), 0) : Decimal(units, places);
}

Decimal Decimal::dividedBy(const Decimal& divisor, int places, Rounding rounding) const {
    if (divisor.isZero())
        throw BadValue("Division by zero");
    const int digits = places + divisor.places_ - places_;
    return {divide(shift(units_, digits), shift(divisor.units_, -digits), rounding), places};
}

Decimal Decimal::abs() const {
    return {magnitude(units_), places_};
}

Decimal Decimal::trimmed() const {
    Decimal number = *this;
    while (number.places_ > 0 && number.units_ % 10 == 0)
        number = {number.units_ / 10, number.places_ - 1};
    return number;
}

bool Decimal::fits(int places, int bytes) const {
    const Wide limit = Wide(1) << (bytes * 8 - 1);
    const auto units =
        places >= places_ ? tryShift(units_, places - places_) : rounded(places, Rounding::HalfAwayFromZero).units_;
    return units && *units >= -limit && *units < limit;
}

qint64 Decimal::toUnits(int places, Rounding rounding) const {
    const Wide units = rounded(places, rounding).units_;
    if (units != qint64(units))
        throw outOfRange();
    return qint64(units);
}

double Decimal::toDouble() const {
    return toString().toDouble();
}

QString Decimal::toString() const {
    QString text;
    text.reserve(WideDigits + 3);
    Wide rest = magnitude(units_);
    for (int digit = 0; rest != 0 || digit <= places_; ++digit, rest /= 10) {
        if (digit == places_ && digit > 0)
            text += '.';
        text += QChar('0' + int(rest % 10));
    }
    if (units_ < 0)
        text += '-';
    std::reverse(text.begin(), text.end());
    return text;
}

QString Decimal::toFixed(int places, Rounding rounding) const {
    return rounded(places, rounding).toString();
}

QString Decimal::format(QStringView mask) const {
    const auto sections = mask.split(';');
    const auto has = [&](int section) { return section < sections.size() && !sections[section].isEmpty(); };
    if (!has(0))
        return toString();
    const bool ownSign = units_ < 0 && has(1);
    const Picture picture(sections[ownSign ? 1 : 0]);
    if (rounded(picture.mostPlaces, Rounding::HalfAwayFromZero).isZero())
        return Picture(sections[has(2) ? 2 : 0]).show(0);
    return (units_ < 0 && !ownSign ? "-" : "") + picture.show(*this);
}

Decimal Decimal::operator-() const {
    return {-units_, places_};
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int places = std::max(a.places_, b.places_);
    Wide sum;
    if (__builtin_add_overflow(shift(a.units_, places - a.places_), shift(b.units_, places - b.places_), &sum))
        throw outOfRange();
    return {sum, places};
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + -b;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Wide product;
    if (__builtin_mul_overflow(a.units_, b.units_, &product))
        throw outOfRange();
    return {product, a.places_ + b.places_};
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.places_ > b.places_)
        return 0 <=> (b <=> a);
    // What cannot be brought to the other's decimals is the larger in size.
    const auto units = tryShift(a.units_, b.places_ - a.places_);
    return units ? *units <=> b.units_ : a.units_ <=> 0;
}

} // namespace db

db::Decimal operator""_dec(const char* digits) {
    return db::Decimal::parse(QString::fromLatin1(digits).remove('\'')).value();
}
