#include "lib/report/Csv.h"

#include "lib/report/Error.h"
#include "lib/report/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>

namespace report {

namespace {

const QLocale english(QLocale::English, QLocale::Australia);

QString quoted(QString text) {
    return '"' + text.replace('"', "\"\"") + '"';
}

QString typeName(const db::Column& column) {
    using enum db::Value::Type;
    switch (column.type) {
    case Integer: return "INTEGER";
    case Decimal: return column.isFloating ? "FLOAT" : "NUMERIC";
    case Date: return "DATE";
    case Time: return "TIME";
    case Timestamp: return "TIMESTAMP";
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
                      "CharSet=ascii"};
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
        const QByteArray bytes = text.toLatin1();
        if (file.write(bytes) != bytes.size())
            throw Error("Cannot write " + path);
    });
}

} // namespace

QString csvField(const db::Value& value, const db::Column& column) {
    using enum db::Value::Type;
    if (value.isNull())
        return {};
    switch (value.type()) {
    case Integer:
    case Decimal: return value.text();
    case Date: return value.date().toString("d/MM/yyyy");
    case Time: return english.toString(value.time(), "h:mm AP");
    case Timestamp: return english.toString(value.dateTime(), "d/MM/yyyy h:mm AP");
    default:
        // A text that only looks like a number stays a text.
        return column.type == Integer || column.type == Decimal ? value.text() : quoted(value.text());
    }
}

QString csvText(const db::Columns& columns, const std::vector<db::Row>& rows) {
    QStringList heads;
    for (const db::Column& column : columns.all())
        heads << quoted(column.name);
    QString text = heads.join(',') + "\r\n";
    for (const db::Row& row : rows) {
        QStringList fields;
        for (int index = 0; index < columns.size(); ++index)
            fields << csvField(row.at(index), columns[index]);
        text += fields.join(',') + "\r\n";
    }
    return text;
}

std::optional<QString> exportPath(const QString& folder, const QString& fileName) {
    const QString forbidden = "/\\:*?\"<>|,";
    const bool unfit = fileName.trimmed().isEmpty() || fileName.contains("..") ||
                       std::any_of(fileName.begin(), fileName.end(), [&forbidden](QChar each) {
                           return each.unicode() < 32 || each.unicode() == 127 || forbidden.contains(each);
                       });
    if (unfit)
        return {};
    return QDir(folder).filePath(fileName);
}

void writeCsv(const QString& path, const db::Columns& columns, const std::vector<db::Row>& rows) {
    writeText(path, csvText(columns, rows));
    const QFileInfo csv(path);
    writeText(csv.absolutePath() + '/' + csv.fileName().section('.', 0, 0) + ".SCH", schemaText(path, columns));
}

} // namespace report
