#include "QVT/rptDLL/Runner.h"

#include "QVT/rptDLL/Catalogue.h"
#include "QVT/rptDLL/rptInsExpiry.h"
#include "QVT/rptDLL/rptMain.h"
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
#include <set>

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

std::optional<double> pagesPerRecord(int report) {
    static const std::map<int, double> ratios{{0, 0.071},  {1, 0.343},  {2, 0.346}, {3, 0.395},  {4, 0.178},
                                              {5, 0.056},  {6, 0.036},  {26, 0.71}, {27, 0.343}, {29, 0.178},
                                              {31, 0.178}, {32, 0.178}, {44, 0.343}};
    if (const auto found = ratios.find(report); found != ratios.end())
        return found->second;
    return std::nullopt;
}

std::optional<int> largeReportWarning(int report, int records) {
    const auto ratio = pagesPerRecord(report);
    if (!ratio)
        return std::nullopt;
    const double estimate = records * *ratio;
    if (estimate <= largeReportPages)
        return std::nullopt;
    return int(estimate);
}

/// The report's form, by its number. Each family adds its own reports.
const Catalogue& catalogue() {
    static const Catalogue forms = [] {
        Catalogue all;
        all[0] = [](FormArgs& a) {
            return std::make_unique<TrptJobSummary>(a.transaction, a.criteria, a.frame, a.spreadsheet);
        };
        for (const int insurance : {5, 6})
            all[insurance] = [](FormArgs& a) {
                return std::make_unique<TrptInsExpiry>(a.transaction, a.criteria, a.frame, a.report, a.spreadsheet);
            };
        addJobMoneyForms(all);
        addScheduleForms(all);
        addJobListingForms(all);
        addPortfolioStatsForms(all);
        addAuditPerformanceForms(all);
        addOperatorStatsForms(all);
        addCallAndAuditStatistics(all);
        return all;
    }();
    return forms;
}

bool isAvailable(int report) {
    return catalogue().contains(report);
}

SpreadsheetWriter spreadsheetWriter(int report) {
    static const std::set<int> workbooks{1, 2, 3, 7, 8, 9, 10, 11, 18, 19, 22, 23, 24, 26, 27, 28, 30, 33, 34, 35, 44};
    if (report == 12)
        return SpreadsheetWriter::Print;
    if (report == 4 || report == 13 || report == 29)
        return SpreadsheetWriter::Csv;
    return workbooks.contains(report) ? SpreadsheetWriter::Workbook : SpreadsheetWriter::Dif;
}

void RunReport(TfrmReportOptions& dialog, int report, Output output) {
    const auto maker = catalogue().find(report);
    if (maker == catalogue().end())
        throw report::Error(QString("There is no report %1.").arg(report));
    // The work-order journals keep the normal cursor.
    std::optional<forms::BusyCursor> busy;
    if (report != 11 && report != 12)
        busy.emplace();
    // Each run reads what was committed when it started.
    if (dialog.IB_Transaction1.isActive())
        dialog.IB_Transaction1.commit();
    dialog.IB_Transaction1.start();

    const FormFrame frame{.logo = QImage(QDir(dialog.caller.hostFolder).filePath("kvra.bmp")),
                          .computer = platform::computerName(),
                          .reportNumber = QString::number(report),
                          .printedBy = dialog.caller.firstName + ' ' + dialog.caller.lastName};
    const SpreadsheetWriter writer = spreadsheetWriter(report);
    // Report 12 has no spreadsheet: that button prints it.
    if (output == Output::Spreadsheet && writer == SpreadsheetWriter::Print)
        output = Output::Print;
    const bool spreadsheet = output == Output::Spreadsheet;
    FormArgs args{.transaction = dialog.IB_Transaction1,
                  .criteria = dialog.criteria,
                  .frame = frame,
                  .report = report,
                  .spreadsheet = spreadsheet,
                  .filters = dialog.filters()};
    std::unique_ptr<ReportForm> form = maker->second(args);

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
        if (const auto path =
                chooseFile(report == 12 ? "Save Report" : "Save Report as PDF", "PDF Document (*.pdf)", "pdf"))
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
