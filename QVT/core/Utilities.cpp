#include "QVT/core/Utilities.h"

#include "lib/forms/TypedDate.h"
#include "lib/platform/Html.h"

namespace {

constexpr int longestNumber = 20;
constexpr int longestLeftPadded = 50;

QString trimBlanks(const QString& text) {
    QString trimmed = TrimLeading(text);
    while (trimmed.endsWith(' '))
        trimmed.chop(1);
    return trimmed;
}

} // namespace

QString ZeroPadNumber(const QString& text, int width) {
    return TrimLeading(text).left(longestNumber).rightJustified(std::min(width, longestNumber), '0');
}

QString ZeroPadInt64(int width, qint64 value) {
    return ZeroPadNumber(QString::number(value), width);
}

QString PadRight(const QString& text, int width) {
    const QString trimmed = trimBlanks(text);
    return trimmed.size() < width ? trimmed.leftJustified(width) : text.left(width);
}

QString PadLeft(const QString& text, int width) {
    const QString trimmed = trimBlanks(text).left(longestLeftPadded);
    return trimmed.size() < width ? trimmed.rightJustified(std::min(width, longestLeftPadded)) : text.left(width);
}

QString TrimLeading(const QString& text) {
    return text.sliced(std::ranges::find_if(text, [](QChar c) { return c != ' '; }) - text.begin());
}

QDateTime TruncToSeconds(const QDateTime& moment) {
    return moment.addMSecs(-moment.time().msec());
}

QDateTime TruncToDate(const QDateTime& moment) {
    return moment.date().startOfDay();
}

QString FormatDateDDMMYYYY(const QDateTime& moment) {
    return moment.toString("ddMMyyyy");
}

QString FormatDateStamp(const QDateTime& moment) {
    return FormatDateDDMMYYYY(moment);
}

QString FormatDateTimeStamp(const QDateTime& moment) {
    return moment.toString("ddMMyyyyHHmmss");
}

QString FormatTimeHHMMSS(const QDateTime& moment) {
    return moment.toString("HH:mm:ss");
}

bool ParseTypedDate(const QString& typed, QString& result, QDate today, const QString& format) {
    result = forms::parseTypedDate(typed, today, format).toString(format);
    return !result.isEmpty() || typed.trimmed().isEmpty();
}

QString RemoveCommas(const QString& text) {
    return QString(text).remove(',');
}

QString CrLfToSpace(const QString& text) {
    return QString(text).replace("\r\n", " ").replace('\n', ' ');
}

QString HtmlToText(const QString& html) {
    return platform::htmlToText(html);
}
