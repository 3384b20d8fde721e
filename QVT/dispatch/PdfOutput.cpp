#include "QVT/dispatch/PdfOutput.h"

#include "QVT/core/Settings.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/report/Files.h"

QString documentPath(const QString& name) {
    return settings.DataDir + '/' + name;
}

QString ExportReportToPdf(const report::Document& pages, const QString& path, const QString& DocumentTitle) {
    const QString file = path + ".pdf";
    if (platform::markerExists("APARPrintAbort.txt"))
        return file;
    QDir().mkdir(QFileInfo(file).path()); // a newly chosen documents folder has no subfolders yet
    report::writePdf(pages, file,
                     {.title = DocumentTitle,
                      .author = platform::deployment("Organisation/Name"),
                      .creator = platform::deployment("Maker/CreditLine"),
                      .keywords = "QVT",
                      .stamp = settings.UseTestFax ? report::testStamp() : QImage()});
    return file;
}

QString ExportReportsToPdf(const std::vector<report::Document>& reports, const QString& path,
                           const QString& DocumentTitle) {
    report::Document whole{.title = reports.empty() ? QString() : reports.front().title,
                           .description = "Composite Report"};
    for (const report::Document& pages : reports)
        whole.append(pages);
    return ExportReportToPdf(whole, path, DocumentTitle);
}
