// Dates and times as people type them. Each function gives an invalid value for an empty or malformed text.
#pragma once

#include <QDateTime>

namespace forms {

/// "5", "0503", "050314", "5.3.14", or "." for today; what is left out is today's. `format` gives the order of day,
/// month and year.
QDate parseTypedDate(const QString& typed, QDate today = QDate::currentDate(), const QString& format = "dd.MM.yyyy");
/// "14:30", "1430", "14:30:15", "2:30 PM", "2pm".
QTime parseTypedTime(const QString& typed);
/// A date, then a blank and a time; midnight without one.
QDateTime parseTypedDateTime(const QString& typed, QDate today = QDate::currentDate());

} // namespace forms
