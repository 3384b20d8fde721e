#include "lib/report/Error.h"
#include "lib/report/Files.h"
#include "lib/report/Sheet.h"

#include <QTemporaryDir>
#include <xlsxwriter.h>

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
    writeSafely(path, [&](QIODevice& file) { file.write(made.readAll()); });
}

} // namespace report
