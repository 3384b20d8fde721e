#include "lib/report/Files.h"
#include "lib/report/Sheet.h"

#include <QIODevice>

namespace report {
namespace {

/// DIF strings are quoted, with their quotes doubled, and cannot hold a line break.
QString difString(QString text) {
    text.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    return '"' + text.replace('"', "\"\"") + '"';
}

} // namespace

void writeDif(const Document& document, const QString& path, const FileInfo& info) {
    const Sheet sheet = toSheet(document);
    const size_t columns = sheet.rows.empty() ? 0 : sheet.rows.front().size();
    QStringList lines{
        "TABLE", "0,1",    difString(info.completedFrom(document).title), "VECTORS", QString("0,%1").arg(columns),
        "\"\"",  "TUPLES", QString("0,%1").arg(sheet.rows.size()),        "\"\"",    "DATA",
        "0,0",   "\"\""};
    for (const auto& row : sheet.rows) {
        lines << "-1,0"
              << "BOT";
        for (const TextMark* text : row) {
            if (text && !text->number.isEmpty())
                lines << "0," + text->number << "V";
            else
                lines << "1,0" << difString(text ? text->whole : QString());
        }
    }
    lines << "-1,0"
          << "EOD";
    writeSafely(path, [&](QIODevice& file) { file.write((lines.join("\r\n") + "\r\n").toUtf8()); });
}

} // namespace report
