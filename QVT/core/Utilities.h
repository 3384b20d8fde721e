// Small routines for every module: fixed-width fields, date stamps, typed dates and text clean-up.
#pragma once

#include "QVT/core/Settings.h"

#include <QDateTime>
#include <QString>

/// Zeros in front up to the width; a longer text stays as it is. Never more than 20 characters.
QString ZeroPadNumber(const QString& text, int width);
/// The zeros go in front of a minus sign too.
QString ZeroPadInt64(int width, qint64 value);
/// The trimmed text with blanks behind it; one that fills the width is cut to it, untrimmed.
QString PadRight(const QString& text, int width);
/// The same with blanks in front, which fill it to 50 characters at most.
QString PadLeft(const QString& text, int width);
QString TrimLeading(const QString& text);

QDateTime TruncToSeconds(const QDateTime& moment);
QDateTime TruncToDate(const QDateTime& moment);
QString FormatDateDDMMYYYY(const QDateTime& moment);
/// "ddmmyyyy"
QString FormatDateStamp(const QDateTime& moment);
/// "ddmmyyyyhhmmss"
QString FormatDateTimeStamp(const QDateTime& moment);
/// "hh:mm:ss"
QString FormatTimeHHMMSS(const QDateTime& moment);

/// Reads a date as operators type it: "5", "0503", "050314", "5.3.14", or "." for today. True for a valid date, which
/// comes back in the format, and for an empty text, which stays empty.
bool ParseTypedDate(const QString& typed, QString& result, QDate today = QDate::currentDate(),
                    const QString& format = ShortDateFormat);

QString RemoveCommas(const QString& text);
/// Each line break, CR LF or a bare LF, as one blank.
QString CrLfToSpace(const QString& text);
QString HtmlToText(const QString& html);
