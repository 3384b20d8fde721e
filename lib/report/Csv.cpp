#include "lib/report/Csv.h"

#include "lib/report/Files.h"

#include <QIODevice>

namespace report {
namespace {

QString csvValue(const db::Value& value) {
    using Type = db::Value::Type;
    const QLocale english(QLocale::English);
    switch (value.type()) {
    case Type::Null: return {};
    case Type::Integer:
    case Type::Decimal: return value.text();
    case Type::Date: return english.toString(value.date(), "d/MM/yyyy");
    case Type::Time: return english.toString(value.time(), "h:mm AP");
    case Type::Timestamp: return english.toString(value.dateTime(), "d/MM/yyyy h:mm AP");
    default: return csvField(value.text(), true);
    }
}

} // namespace

QString csvField(const QString& text, bool quoted) {
    if (!quoted && !text.contains(QRegularExpression("[\",\r\n]")))
        return text;
    return '"' + QString(text).replace('"', "\"\"") + '"';
}

void writeCsv(const QString& path, const QStringList& columns, const std::vector<std::vector<db::Value>>& rows) {
    QStringList lines;
    QStringList heads;
    for (const QString& column : columns)
        heads << csvField(column, true);
    lines << heads.join(',');
    for (const auto& row : rows) {
        QStringList fields;
        for (const db::Value& value : row)
            fields << csvValue(value);
        lines << fields.join(',');
    }
    writeSafely(path, [&](QIODevice& file) { file.write((lines.join("\r\n") + "\r\n").toUtf8()); });
}

} // namespace report
