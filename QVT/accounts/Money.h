// How the accounts windows read, round, compare and show amounts. All amounts are net of GST unless said.
#pragma once

#include "lib/db/Decimal.h"

/// Thousands separators, two decimals, and a blank for zero.
inline const QString MoneyMask = QStringLiteral("###,###,###.#0;; ");

/// Ties go to the even cent.
db::Decimal toCents(const db::Decimal& amount);
/// "1,234.50"; zero is "0.00".
QString formatMoney(const db::Decimal& amount);
/// A typed amount, "1,234.5", rounded to the cent. Nothing when it is malformed or too large.
std::optional<db::Decimal> parseMoney(const QString& typed);
/// Below a thousand million, which keeps the server's line totals and sums within their range.
bool isWithinRange(const db::Decimal& amount);
/// To the cent.
bool sameAmount(const db::Decimal& a, const db::Decimal& b);

/// A tenth of the rounded amount, with half a cent rounded as the server does.
db::Decimal gstOn(const db::Decimal& nett);
/// A rate that was quoted with GST, without it. Not rounded to the cent.
db::Decimal withoutGst(const db::Decimal& gross);
