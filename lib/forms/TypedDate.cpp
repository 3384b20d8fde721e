#include "lib/forms/TypedDate.h"

#include <QMap>
#include <QRegularExpression>
#include <array>

namespace forms {
namespace {

constexpr QChar dateSeparator = u'.';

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

} // namespace

QDate parseTypedDate(const QString& typed, QDate today, const QString& format) {
    const QString text = typed.trimmed();
    const QString order = orderOf(format);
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

QTime parseTypedTime(const QString& typed) {
    static const QRegularExpression form(R"(^(\d{1,2})(?:[:.]?(\d{2})(?:[:.](\d{2}))?)? ?(?:([ap])m?)?$)");
    const auto found = form.match(typed.simplified().toLower());
    if (!found.hasMatch())
        return {};
    int hour = found.captured(1).toInt();
    const bool afternoon = found.captured(4) == u"p";
    if (found.hasCaptured(4) && hour <= 12)
        hour = hour % 12 + (afternoon ? 12 : 0);
    else if (found.hasCaptured(4) && !afternoon)
        return {};
    return {hour, found.captured(2).toInt(), found.captured(3).toInt()};
}

QDateTime parseTypedDateTime(const QString& typed, QDate today) {
    const QString text = typed.simplified();
    const QDate date = parseTypedDate(text.section(' ', 0, 0), today);
    const QTime time = text.contains(' ') ? parseTypedTime(text.section(' ', 1)) : QTime(0, 0);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace forms
