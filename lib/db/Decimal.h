// An exact decimal number, for money and quantities. Nothing rounds unless it is told how.
#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <optional>

namespace db {

enum class Rounding {
    HalfEven,         ///< ties go to the even digit
    HalfAwayFromZero, ///< as the server's casts round
};

class Decimal {
public:
    constexpr Decimal() = default;
    template <std::integral Integer>
    constexpr Decimal(Integer whole) : units_(whole) {}
    /// `units` with `places` decimals: scaled(1050, 2) is 10.50.
    static Decimal scaled(qint64 units, int places);
    /// The shortest decimal that reads back as `number`: for floating-point columns only.
    static Decimal fromDouble(double number);
    /// Reads "-1,234.5"; nothing for any other text or for more digits than a column can hold.
    static std::optional<Decimal> parse(QStringView text);

    Decimal rounded(int places, Rounding rounding) const;
    Decimal dividedBy(const Decimal& divisor, int places, Rounding rounding) const;
    Decimal abs() const;
    /// Without the zeros that end its decimals: 10.50 becomes 10.5.
    Decimal trimmed() const;
    /// Whether toUnits() would give a signed integer of that many bytes.
    bool fits(int places, int bytes) const;
    bool isZero() const { return units_ == 0; }
    int places() const { return places_; }

    /// The number times ten to the `places`; throws BadValue when that exceeds 64 bits.
    qint64 toUnits(int places, Rounding rounding) const;
    double toDouble() const;
    /// With all its decimals: "1234.50".
    QString toString() const;
    /// With exactly `places` decimals and no separators.
    QString toFixed(int places, Rounding rounding = Rounding::HalfAwayFromZero) const;
    /// By a number mask of up to three sections, positive;negative;zero: "$#,##0.00", "###,###,###.#0;; ".
    QString format(QStringView mask) const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    constexpr Decimal(__int128 units, int places) : units_(units), places_(places) {}

    __int128 units_ = 0;
    int places_ = 0;
};

} // namespace db

/// 0.10_dec is exactly one tenth.
db::Decimal operator""_dec(const char* digits);
