#include "QVT/rptDLL/Runner.h"

#include "QVT/rptDLL/Catalogue.h"
#include "lib/forms/Guard.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Machine.h"
#include "lib/platform/Paths.h"
#include "lib/report/Error.h"
#include "lib/report/Files.h"
#include "lib/report/Printing.h"
#include "lib/report/StandardPreview.h"

#include <QFileInfo>

namespace rpt {
namespace {

/// Asks whether to go on; false to stop without a word.
bool confirmLarge(int records, int pages) {
    const forms::Message warning{
        .caption = "Large Report Warning",
        .kind = forms::Kind::Warning,
        .lines = {QString("The report you are about to process contains %1 master records.").arg(records),
                  QString("The report may require approximately %1 pages to print.").arg(pages),
                  "You may cancel now and re-check the selection criteria.", "", "Do you wish to continue?"},
        .buttons = {{forms::mrYes, "Continue"}, {forms::mrCancel, "Cancel"}},
        .defaultButton = forms::mrCancel};
    return forms::show(warning) == forms::mrYes;
}

std::optional<QString> chooseFile(const QString& title, const QString& filter, const QString& extension) {
    auto path = forms::promptSaveFile(title, platform::documentsDir() + "/", filter);
    if (path && QFileInfo(*path).suffix().isEmpty())
        *path += '.' + extension;
    return path;
}

} // namespace

std::optional<int> largeReportWarning(int report, int records) {
    const ReportEntry* entry = reportEntry(report);
    const auto ratio = entry ? entry->pagesPerRecord : std::nullopt;
    if (!ratio)
        return std::nullopt;
    const double estimate = records * *ratio;
    if (estimate <= largeReportPages)
        return std::nullopt;
    return int(estimate);
}

void RunReport(TfrmReportOptions& dialog, int report, Output output) {
    const ReportEntry* entry = reportEntry(report);
    if (!entry)
        throw report::Error(QString("There is no report %1.").arg(report));
    std::optional<forms::BusyCursor> busy;
    if (entry->busyCursor)
        busy.emplace();
    // Each run reads what was committed when it started.
    if (dialog.IB_Transaction1.isActive())
        dialog.IB_Transaction1.commit();
    dialog.IB_Transaction1.start();

    const FormFrame frame{.logo = QImage(QDir(dialog.caller.hostFolder).filePath("kvra.bmp")),
                          .computer = platform::computerName(),
                          .reportNumber = QString::number(report),
                          .printedBy = dialog.caller.firstName + ' ' + dialog.caller.lastName};
    const SpreadsheetWriter writer = entry->sheet;
    if (output == Output::Spreadsheet && writer == SpreadsheetWriter::None)
        throw report::Error(QString("Report %1 has no spreadsheet.").arg(report));
    // A report without a spreadsheet of its own prints at that button.
    if (output == Output::Spreadsheet && writer == SpreadsheetWriter::Print)
        output = Output::Print;
    const bool spreadsheet = output == Output::Spreadsheet;
    FormArgs args{.transaction = dialog.IB_Transaction1,
                  .criteria = dialog.criteria,
                  .frame = frame,
                  .spreadsheet = spreadsheet,
                  .filters = dialog.filters(),
                  .entry = *entry};
    std::unique_ptr<ReportForm> form = entry->form(args);

    const int records = form->recordCount();
    if (const auto estimate = largeReportWarning(report, records); estimate && !confirmLarge(records, *estimate))
        return;
    if (spreadsheet && writer == SpreadsheetWriter::Csv) {
        if (const auto path = chooseFile("Save as Excel Spreadsheet", "EXCEL Spreadsheet (*.csv)", "csv"))
            dynamic_cast<CsvExport&>(*form).writeCsv(*path);
        return;
    }
    report::Document pages = form->prepare();

    const report::FileInfo info{.author = platform::deployment("Organisation/Name")};
    switch (output) {
    case Output::Preview: {
        report::TQRStandardPreview({.folder = platform::documentsDir(), .userName = frame.printedBy.trimmed()})
            .preview(std::move(pages));
        break;
    }
    case Output::Print:
        if (const auto printed = report::print(pages); !printed.error.isEmpty())
            throw report::Error(printed.error);
        break;
    case Output::Pdf: {
        if (const auto path = chooseFile(entry->pdfTitle, "PDF Document (*.pdf)", "pdf"))
            report::writePdf(pages, *path, info);
        break;
    }
    case Output::Spreadsheet: {
        if (const auto path = chooseFile("Save as Excel Spreadsheet", "EXCEL Spreadsheet (*.xls)", "xls")) {
            if (writer == SpreadsheetWriter::Workbook)
                report::writeXlsx(pages, *path, info);
            else
                report::writeDif(pages, *path, info);
        }
        break;
    }
    }
}

} // namespace rpt
