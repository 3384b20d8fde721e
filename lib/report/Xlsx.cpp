#include "lib/report/Error.h"
#include "lib/report/Files.h"
#include "lib/report/Sheet.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <xlsxwriter.h>
#include <zlib.h>

namespace report {

namespace {

/// The cell format that shows a number as the page does; empty if the page shows it in some other way.
QByteArray numberFormat(const TextMark& text) {
    static const QRegularExpression plain(R"(^-?(\$?)-?[\d,]*(\.\d+)?$)");
    const auto match = plain.match(text.whole);
    if (text.number.isEmpty() || !match.hasMatch())
        return {};
    const qsizetype places = match.capturedLength(2) - 1;
    return match.captured(1).toLatin1() + (text.whole.contains(',') ? "#,##0" : "0") +
           (places > 0 ? '.' + QByteArray(places, '0') : QByteArray());
}

/// The cell format that shows a date as the page does, and the Qt format that reproduces the page's text.
struct DateFormat {
    const char* qt;
    const char* cell;
};
const DateFormat dateFormats[] = {
    {"dd.MM.yyyy HH:mm:ss", "dd.mm.yyyy hh:mm:ss"},
    {"dd.MM.yyyy HH:mm", "dd.mm.yyyy hh:mm"},
    {"dd.MM.yyyy", "dd.mm.yyyy"},
    {"d/MM/yyyy", "d/mm/yyyy"},
    {"dd/MM/yyyy", "dd/mm/yyyy"},
    {"dd.MM.yy", "dd.mm.yy"},
};

/// The moment a text shows and the cell format that shows it so; nothing if no format gives the text exactly.
std::optional<std::pair<QDateTime, QByteArray>> dateOf(const TextMark& text) {
    if (text.date.isEmpty())
        return {};
    // As the page's clock shows it, which no change of daylight saving may move.
    const QDateTime moment(QDate::fromString(text.date.left(10), Qt::ISODate),
                           QTime::fromString(text.date.mid(11), "HH:mm:ss.zzz"), Qt::UTC);
    if (!moment.isValid())
        return {};
    for (const DateFormat& format : dateFormats)
        if (QLocale::c().toString(moment, format.qt) == text.whole)
            return std::pair{moment, QByteArray(format.cell)};
    return {};
}

// The archive that the writer made, entry by entry, so that one entry can be written again.
struct ZipEntry {
    QByteArray name;
    quint16 method, time, date;
    quint32 crc, size;
    QByteArray packed;
};

quint16 at16(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || at + 2 > bytes.size())
        throw Error("The spreadsheet could not be made: its archive is damaged.");
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 at32(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || at + 4 > bytes.size())
        throw Error("The spreadsheet could not be made: its archive is damaged.");
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

std::vector<ZipEntry> readZip(const QByteArray& zip) {
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    std::vector<ZipEntry> entries(at16(zip, end + 10));
    qsizetype at = at32(zip, end + 16);
    for (ZipEntry& entry : entries) {
        if (at32(zip, at) != 0x02014b50 || at32(zip, at + 20) == 0xffffffff)
            throw Error("The spreadsheet could not be made: its archive is damaged.");
        entry.method = at16(zip, at + 10);
        entry.time = at16(zip, at + 12);
        entry.date = at16(zip, at + 14);
        entry.crc = at32(zip, at + 16);
        entry.size = at32(zip, at + 24);
        const quint16 nameLength = at16(zip, at + 28);
        entry.name = zip.mid(at + 46, nameLength);
        const qsizetype local = at32(zip, at + 42);
        const qsizetype data = local + 30 + at16(zip, local + 26) + at16(zip, local + 28);
        entry.packed = zip.mid(data, at32(zip, at + 20));
        at += 46 + nameLength + at16(zip, at + 30) + at16(zip, at + 32);
    }
    return entries;
}

QByteArray inflated(const ZipEntry& entry) {
    if (entry.method == 0)
        return entry.packed;
    QByteArray out(entry.size, Qt::Uninitialized);
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.packed.data()));
    stream.avail_in = uInt(entry.packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const bool whole = inflateInit2(&stream, -MAX_WBITS) == Z_OK && inflate(&stream, Z_FINISH) == Z_STREAM_END &&
                       stream.total_out == entry.size;
    inflateEnd(&stream);
    if (!whole)
        throw Error("The spreadsheet could not be made: its archive is damaged.");
    return out;
}

void replaceContent(ZipEntry& entry, const QByteArray& content) {
    QByteArray out(qsizetype(compressBound(uLong(content.size()))) + 64, Qt::Uninitialized);
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const bool whole =
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK &&
        deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (!whole)
        throw Error("The spreadsheet could not be made: it could not be compressed.");
    entry.method = 8;
    entry.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size())));
    entry.size = quint32(content.size());
    entry.packed = out;
}

QByteArray writeZip(const std::vector<ZipEntry>& entries) {
    QByteArray zip, directory;
    const auto put16 = [](QByteArray& to, quint16 value) { to.append(char(value & 0xff)).append(char(value >> 8)); };
    const auto put32 = [&](QByteArray& to, quint32 value) {
        put16(to, quint16(value & 0xffff));
        put16(to, quint16(value >> 16));
    };
    for (const ZipEntry& entry : entries) {
        const quint32 offset = quint32(zip.size());
        const auto common = [&](QByteArray& to) {
            put16(to, 20); // the version needed
            put16(to, 0);  // no flags
            put16(to, entry.method);
            put16(to, entry.time);
            put16(to, entry.date);
            put32(to, entry.crc);
            put32(to, quint32(entry.packed.size()));
            put32(to, entry.size);
            put16(to, quint16(entry.name.size()));
            put16(to, 0); // no extra field
        };
        put32(zip, 0x04034b50);
        common(zip);
        zip += entry.name + entry.packed;
        put32(directory, 0x02014b50);
        put16(directory, 20); // made by
        common(directory);
        put16(directory, 0); // no comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    const quint32 start = quint32(zip.size());
    zip += directory;
    put32(zip, 0x06054b50);
    put32(zip, 0); // this disk, the directory's disk
    put16(zip, quint16(entries.size()));
    put16(zip, quint16(entries.size()));
    put32(zip, quint32(directory.size()));
    put32(zip, start);
    put16(zip, 0); // no comment
    return zip;
}

/// The writer stores a number's double with 16 digits, so 8268.8 reads back as 8268.799999999999: each number cell
/// gets the shortest decimal that reads back as its double, which is the decimal the page shows, written out in full
/// (400000, not 4e+05).
QByteArray withShortestNumbers(const QByteArray& made) {
    std::vector<ZipEntry> entries = readZip(made);
    for (ZipEntry& entry : entries) {
        if (!entry.name.startsWith("xl/worksheets/sheet"))
            continue;
        const QString xml = QString::fromUtf8(inflated(entry));
        static const QRegularExpression number(R"((<c r="[A-Z]+\d+"(?: s="\d+")?><v>)([^<]+)(</v>))");
        QString out;
        out.reserve(xml.size());
        qsizetype done = 0;
        for (const QRegularExpressionMatch& cell : number.globalMatch(xml)) {
            bool ok = false;
            const double value = cell.captured(2).toDouble(&ok);
            out += QStringView(xml).mid(done, cell.capturedStart(2) - done);
            out += ok ? QString::number(value, 'f', QLocale::FloatingPointShortest) : cell.captured(2);
            done = cell.capturedEnd(2);
        }
        out += QStringView(xml).mid(done);
        replaceContent(entry, out.toUtf8());
    }
    return writeZip(entries);
}

class Workbook {
public:
    explicit Workbook(const QString& path)
        : book_(workbook_new(QFile::encodeName(path)), workbook_close),
          sheet_(book_ ? workbook_add_worksheet(book_.get(), "Report") : nullptr) {
        check(sheet_ ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED);
    }

    void describe(const FileInfo& info) {
        QByteArray title = info.title.toUtf8(), subject = info.subject.toUtf8(), author = info.author.toUtf8(),
                   keywords = info.keywords.toUtf8(), creator = info.creator.toUtf8();
        lxw_doc_properties properties{.title = title.data(),
                                      .subject = subject.data(),
                                      .author = author.data(),
                                      .keywords = keywords.data(),
                                      .comments = creator.data()};
        check(workbook_set_properties(book_.get(), &properties));
    }

    void fill(const Sheet& sheet) {
        constexpr double mmPerCharacter = 1.7;
        for (lxw_col_t column = 0; column < sheet.columnWidths.size(); ++column)
            check(worksheet_set_column(sheet_, column, column, sheet.columnWidths[column] / mmPerCharacter, nullptr));
        for (lxw_row_t row = 0; row < sheet.rows.size(); ++row)
            for (lxw_col_t column = 0; column < sheet.rows[row].size(); ++column)
                if (const TextMark* text = sheet.rows[row][column])
                    write(row, column, *text);
    }

    void close() { check(workbook_close(book_.release())); }

private:
    static void check(lxw_error error) {
        if (error != LXW_NO_ERROR)
            throw Error(QString("The spreadsheet could not be made: %1").arg(lxw_strerror(error)));
    }

    /// A text is always written as a text, so nothing that a caller typed can become a formula.
    void write(lxw_row_t row, lxw_col_t column, const TextMark& text) {
        constexpr qsizetype longestText = 32'767;
        if (const auto date = dateOf(text)) {
            const QDate day = date->first.date();
            const QTime time = date->first.time();
            lxw_datetime moment{.year = day.year(),
                                .month = day.month(),
                                .day = day.day(),
                                .hour = time.hour(),
                                .min = time.minute(),
                                .sec = time.second() + time.msec() / 1000.0};
            check(worksheet_write_datetime(sheet_, row, column, &moment, format(text, date->second)));
            return;
        }
        const QByteArray digits = numberFormat(text);
        lxw_format* style = format(text, digits);
        check(digits.isEmpty()
                  ? worksheet_write_string(sheet_, row, column, text.whole.left(longestText).toUtf8(), style)
                  : worksheet_write_number(sheet_, row, column, text.number.toDouble(), style));
    }

    lxw_format* format(const TextMark& text, const QByteArray& digits) {
        lxw_format*& format = formats_[{text.font.bold, text.align, digits}];
        if (!format) {
            format = workbook_add_format(book_.get());
            format_set_font_name(format, "Arial");
            format_set_font_size(format, 9);
            format_set_align(format, LXW_ALIGN_LEFT + int(text.align));
            if (text.font.bold)
                format_set_bold(format);
            if (!digits.isEmpty())
                format_set_num_format(format, digits);
        }
        return format;
    }

    std::unique_ptr<lxw_workbook, lxw_error (*)(lxw_workbook*)> book_;
    lxw_worksheet* sheet_;
    std::map<std::tuple<bool, Align, QByteArray>, lxw_format*> formats_;
};

} // namespace

void writeXlsx(const Document& document, const QString& path, const FileInfo& info) {
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Error("The spreadsheet could not be made: " + folder.errorString());
    QFile made(folder.filePath("report.xlsx"));
    Workbook workbook(made.fileName());
    workbook.describe(info.completedFrom(document));
    workbook.fill(toSheet(document));
    workbook.close();
    if (!made.open(QIODevice::ReadOnly))
        throw Error("The spreadsheet could not be made: " + made.errorString());
    const QByteArray bytes = withShortestNumbers(made.readAll());
    writeSafely(path, [&](QIODevice& file) { file.write(bytes); });
}

} // namespace report
