#include "QVT/rptDLL/Runner.h"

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

bool isAvailable(int report) {
    return report == 0 || report == 5 || report == 6;
}

void RunReport(TfrmReportOptions& dialog, int report, Output output) {
    if (!isAvailable(report)) {
        forms::showMessage("This report is not yet available in this version.");
        return;
    }
    const forms::BusyCursor busy;
    // Each run reads what was committed when it started.
    if (dialog.IB_Transaction1.isActive())
        dialog.IB_Transaction1.commit();
    dialog.IB_Transaction1.start();

    const FormFrame frame{.logo = QImage(QDir(dialog.caller.hostFolder).filePath("kvra.bmp")),
                          .computer = platform::computerName(),
                          .reportNumber = QString::number(report),
                          .printedBy = dialog.caller.firstName + ' ' + dialog.caller.lastName};
    const bool spreadsheet = output == Output::Spreadsheet;
    std::unique_ptr<ReportForm> form;
    if (report == 0)
        form = std::make_unique<TrptJobSummary>(dialog.IB_Transaction1, dialog.criteria, frame, spreadsheet);
    else
        form = std::make_unique<TrptInsExpiry>(dialog.IB_Transaction1, dialog.criteria, frame, report, spreadsheet);

    const int records = form->recordCount();
    if (const auto estimate = largeReportWarning(report, records); estimate && !confirmLarge(records, *estimate))
        return;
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
        if (const auto path = chooseFile("Save Report as PDF", "PDF Document (*.pdf)", "pdf"))
            report::writePdf(pages, *path, info);
        break;
    }
    case Output::Spreadsheet: {
        if (const auto path = chooseFile("Save as Excel Spreadsheet", "EXCEL Spreadsheet (*.xls)", "xls"))
            report::writeDif(pages, *path, info);
        break;
    }
    }
}

} // namespace rpt
