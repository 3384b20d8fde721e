#include "lib/report/Csv.h"

#include "lib/report/Error.h"
#include "lib/report/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

namespace report {
namespace {

constexpr QStringView forbidden = u"/\\:*?\"<>|,";

bool unfitInName(QChar each) {
    return each.unicode() < 32 || each.unicode() == 127 || forbidden.contains(each);
}

/// What a spreadsheet program would run as a formula or shift into another cell, kept as the text it is.
QString inert(const QString& text) {
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()))
        return '\'' + text;
    return text;
}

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
    default: return csvField(inert(value.text()), true);
    }
}

QString typeName(const db::Column& column) {
    using Type = db::Value::Type;
    switch (column.type) {
    case Type::Integer: return "INTEGER";
    case Type::Decimal: return column.isFloating ? "FLOAT" : "NUMERIC";
    case Type::Date: return "DATE";
    case Type::Time: return "TIME";
    case Type::Timestamp: return "TIMESTAMP";
    default: return column.isMemo ? "MEMO" : "CHAR";
    }
}

QString schemaText(const QString& csvPath, const db::Columns& columns) {
    const QString file = QFileInfo(csvPath).fileName();
    QStringList lines{"[" + file.section('.', 0, 0) + "]",
                      "Filename=" + file,
                      "Filetype=VARYING",
                      "Delimiter=\"",
                      "Separator=,",
                      "CharSet=UTF-8"}; // as writeText() writes it
    for (int index = 0; index < columns.size(); ++index) {
        const db::Column& column = columns[index];
        lines << QString("Field%1=%2,%3,%4,%5,0")
                     .arg(index + 1)
                     .arg(column.name, typeName(column))
                     .arg(column.length)
                     .arg(column.places);
    }
    return lines.join("\r\n") + "\r\n";
}

void writeText(const QString& path, const QString& text) {
    writeSafely(path, [&](QIODevice& file) {
        const QByteArray bytes = text.toUtf8();
        if (file.write(bytes) != bytes.size())
            throw Error("Cannot write " + path);
    });
}

} // namespace

QString csvField(const QString& text, bool quoted) {
    if (!quoted && !text.contains(QRegularExpression("[\",\r\n]")))
        return text;
    return '"' + QString(text).replace('"', "\"\"") + '"';
}

QString csvText(const QStringList& columns, const std::vector<std::vector<db::Value>>& rows) {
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
    return lines.join("\r\n") + "\r\n";
}

void writeCsv(const QString& path, const QStringList& columns, const std::vector<std::vector<db::Value>>& rows) {
    writeText(path, csvText(columns, rows));
}

void writeCsv(const QString& path, const db::Columns& columns, const std::vector<db::Row>& rows) {
    QStringList names;
    for (const db::Column& column : columns.all())
        names << column.name;
    std::vector<std::vector<db::Value>> values;
    values.reserve(rows.size());
    for (const db::Row& row : rows) {
        std::vector<db::Value>& fields = values.emplace_back();
        for (int index = 0; index < columns.size(); ++index)
            fields.push_back(row.at(index));
    }
    writeCsv(path, names, values);
    const QFileInfo csv(path);
    writeText(csv.absolutePath() + '/' + csv.fileName().section('.', 0, 0) + ".SCH", schemaText(path, columns));
}

std::optional<QString> exportPath(const QString& folder, const QString& fileName) {
    const bool unfit = fileName.trimmed().isEmpty() || fileName.contains("..") ||
                       std::any_of(fileName.begin(), fileName.end(), unfitInName);
    if (unfit)
        return {};
    return QDir(folder).filePath(fileName);
}

QString fileNameFrom(const QString& name) {
    QString fit = name;
    for (QChar& each : fit)
        if (each == '"')
            each = '\'';
        else if (unfitInName(each))
            each = '_';
    while (fit.contains(".."))
        fit.replace("..", "_.");
    return fit;
}

} // namespace report
