#include "lib/forms/detail/Typing.h"

#include "lib/db/Error.h"
#include "lib/forms/Message.h"
#include "lib/forms/TypedDate.h"

#include <QRegularExpression>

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

void showInvalidData(const QString& caption, const QString& objection) {
    QString name = QString(caption).remove('&').trimmed();
    if (!name.isEmpty())
        name += name.endsWith(':') ? " " : ": ";
    warn("Invalid Data", {name + objection, "Use escape key to abandon changes."});
}

} // namespace forms
