#include "QVT/accounts/Money.h"

#include "QVT/core/Utilities.h"

using db::Decimal;
using db::Rounding;

Decimal toCents(const Decimal& amount) {
    return amount.rounded(2, Rounding::HalfEven);
}

QString formatMoney(const Decimal& amount) {
    return toCents(amount).format(u"#,##0.00");
}

std::optional<Decimal> parseMoney(const QString& typed) {
    const auto amount = Decimal::parse(RemoveCommas(typed).trimmed());
    if (!amount || !isWithinRange(toCents(*amount)))
        return {};
    return toCents(*amount);
}

bool isWithinRange(const Decimal& amount) {
    return amount.abs() < Decimal(1'000'000'000);
}

bool sameAmount(const Decimal& a, const Decimal& b) {
    return toCents(a) == toCents(b);
}

Decimal gstOn(const Decimal& nett) {
    return (toCents(nett) * 0.10_dec).rounded(2, Rounding::HalfAwayFromZero);
}

Decimal withoutGst(const Decimal& gross) {
    return gross.dividedBy(1.1_dec, 6, Rounding::HalfEven).trimmed();
}
