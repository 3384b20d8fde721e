#include "QVT/core/Utilities.h"

#include "lib/platform/Html.h"

#include <QRegularExpression>
#include <array>

namespace {

constexpr int longestNumber = 20;
constexpr int longestLeftPadded = 50;
constexpr QChar dateSeparator = u'.';

QString trimBlanks(const QString& text) {
    QString trimmed = TrimLeading(text);
    while (trimmed.endsWith(' '))
        trimmed.chop(1);
    return trimmed;
}

bool isDigits(const QString& text) {
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= '0' && c <= '9'; });
}

/// "dmy", "ymd" and so on.
QString orderOf(const QString& format) {
    const QString order = format.toLower().remove(dateSeparator).replace(QRegularExpression("(.)\\1+"), "\\1");
    return QStringList{"dym", "mdy", "myd", "ydm", "ymd"}.contains(order) ? order : "dmy";
}

/// The digits typed for the day, month and year, by their letters; a field that was left out is missing.
using DateFields = QMap<QChar, QString>;

std::optional<DateFields> splitByLength(const QString& text, const QString& order) {
    // How many of so many digits are the day, the month and the year.
    static constexpr std::array<int, 3> widths[] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0},
                                                    {2, 1, 2}, {2, 2, 2}, {2, 1, 4}, {2, 2, 4}};
    if (!isDigits(text) || text.size() > std::ssize(widths))
        return std::nullopt;
    DateFields fields;
    int start = 0;
    for (const QChar letter : order)
        if (const int width = widths[text.size() - 1][QStringView(u"dmy").indexOf(letter)]) {
            fields[letter] = text.mid(start, width);
            start += width;
        }
    return fields;
}

std::optional<DateFields> splitBySeparator(const QString& text, const QString& order) {
    const QStringList numbers = text.split(dateSeparator);
    if (numbers.size() != 3 || !std::ranges::all_of(numbers, isDigits))
        return std::nullopt;
    return DateFields{{order[0], numbers[0]}, {order[1], numbers[1]}, {order[2], numbers[2]}};
}

/// The year with these last digits in the century that began 50 years ago.
int withCentury(int year, QDate today) {
    const int earliest = today.year() - 50;
    year += earliest / 100 * 100;
    return year < earliest ? year + 100 : year;
}

QDate typedDate(const QString& text, QDate today, const QString& order) {
    if (text == dateSeparator)
        return today;
    const bool separated = text.contains(dateSeparator);
    const auto fields = separated ? splitBySeparator(text, order) : splitByLength(text, order);
    if (!fields)
        return {};
    const auto number = [&](QChar letter, int fallback) {
        bool fits = false;
        const int value = fields->value(letter, QString::number(fallback)).toInt(&fits);
        return fits ? value : std::numeric_limits<int>::max();
    };
    int year = number('y', today.year());
    if (year < 100 && (separated || fields->value('y').size() == 2))
        year = withCentury(year, today);
    return year > 9999 ? QDate() : QDate(year, number('m', today.month()), number('d', today.day()));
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
    const QString text = typed.trimmed();
    result = text.isEmpty() ? QString() : typedDate(text, today, orderOf(format)).toString(format);
    return text.isEmpty() || !result.isEmpty();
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
