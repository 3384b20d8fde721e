// How values read on paper.
#pragma once

#include "lib/db/Value.h"

namespace report {

inline const QString moneyMask = QStringLiteral("###,###,###.#0;; ");
inline const QString dollarMask = QStringLiteral("$###,###,###.#0;; ");
inline const QString amountMask = QStringLiteral("#,##0.00"); ///< shows zero as "0.00"
inline const QString countMask = QStringLiteral("###,###,##0");

inline const QString dateFormat = QStringLiteral("dd.MM.yyyy");
inline const QString dateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");

struct Formatted {
    QString text;
    QString number;        ///< the plain digits as the text shows them, when the value is a number
    QString date;          ///< "2026-12-25T09:00:00.000", when the value is a date or a moment
    bool isFigure = false; ///< a number, date or time, which is never wrapped
};

/// By the mask, if there is one (see db::Value::format). A text is left as it is, so "ONHOLD" may stand in for an
/// amount.
Formatted formatValue(const db::Value& value, const QString& mask = {});

} // namespace report
