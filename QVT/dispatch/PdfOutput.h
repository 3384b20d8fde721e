// Prepared reports as the PDF files that are kept, mailed and faxed.
#pragma once

#include "lib/report/Document.h"

/// A name below the documents folder, such as "Accounts/RCTI-0001234", as a full path.
QString documentPath(const QString& name);

/// Writes `path` + ".pdf", in test mode with the stamp on every page, and returns that file's path. Without a
/// `DocumentTitle` the report's own title is taken. Writes nothing while the marker APARPrintAbort.txt exists.
/// A failure throws and leaves no half-written file.
QString ExportReportToPdf(const report::Document& pages, const QString& path, const QString& DocumentTitle = {});

/// The same for several reports in one file, in the order given.
QString ExportReportsToPdf(const std::vector<report::Document>& reports, const QString& path,
                           const QString& DocumentTitle = {});
