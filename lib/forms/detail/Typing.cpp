#include "lib/forms/detail/Typing.h"

#include "lib/db/Error.h"
#include "lib/forms/Message.h"
#include "lib/forms/TypedDate.h"
#include "lib/platform/net/Mail.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>

namespace forms {
namespace {

using Type = db::Value::Type;

/// Without what a number's mask puts round it: "($1,234.50)" gives "-1,234.50".
QString bareNumber(QString text) {
    static const QRegularExpression ornament(R"([\s$%])");
    static const QRegularExpression bracketed(R"(^\((.+)\)$)");
    return text.remove(ornament).replace(bracketed, "-\\1");
}

} // namespace

std::optional<QChar> controlCharacterIn(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return c;
    return std::nullopt;
}

QString shownOnOneLine(const QString& text) {
    QString line = QString(text).replace("\r\n", " ");
    if (controlCharacterIn(line))
        for (QChar& c : line)
            if (controlCharacterIn(QString(c)))
                c = ' ';
    return line;
}

QValidator::State OneLine::validate(QString& text, int&) const {
    if (const auto refused = controlCharacterIn(text)) {
        // The box stays as it was; a tip by it says why, without stopping the typing.
        if (auto* box = qobject_cast<QLineEdit*>(parent()); box && box->hasFocus())
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                               QString("A one-line box takes no line break or other control character (%1).")
                                   .arg(db::characterCode(refused->unicode())),
                               box);
        return Invalid;
    }
    if (upper_)
        for (QChar& letter : text)
            if (letter.toUpper().unicode() <= 0xFF) // the capitals of a few letters cannot be stored
                letter = letter.toUpper();
    return Acceptable;
}

QDateTime readMoment(const QString& text, const QString& format) {
    const QDateTime typed = parseTypedDateTime(QString(text).replace('/', '.').replace('-', '.'));
    return typed.isValid() || !format.contains("yyyy") ? typed : QLocale::c().toDateTime(text.trimmed(), format);
}

db::Value typedValue(const QString& text, Type type, const QString& format) {
    if (type == Type::Text)
        return text;
    if (text.trimmed().isEmpty())
        return {};
    if (type == Type::Integer || type == Type::Decimal)
        return bareNumber(text).isEmpty() ? text : bareNumber(text);
    const db::Value value = type == Type::Time ? db::Value(parseTypedTime(text)) : readMoment(text, format);
    if (value.isNull())
        throw db::BadValue("Invalid date or time value");
    return value;
}

void checkMailAddress(const QString& text) {
    if (!text.trimmed().isEmpty() && !platform::isMailAddress(text))
        throw db::BadValue(platform::notAMailAddress(text));
}

void showInvalidData(const QString& caption, const QString& objection) {
    QString name = QString(caption).remove('&').trimmed();
    if (!name.isEmpty())
        name += name.endsWith(':') ? " " : ": ";
    warn("Invalid Data", {name + objection, "Use escape key to abandon changes."});
}

} // namespace forms
