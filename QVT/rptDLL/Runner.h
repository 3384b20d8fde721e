// Turns the dialog's filters into one report and sends it to one output.
#pragma once

#include "QVT/rptDLL/ReportOptions.h"

namespace rpt {

/// The estimate of printed pages per master record, for the reports that warn before a long printout.
std::optional<double> pagesPerRecord(int report);
/// Above this many estimated pages the user is asked first.
constexpr double largeReportPages = 20;
/// Whether a report of n master records needs the warning, and the pages it names.
std::optional<int> largeReportWarning(int report, int records);

/// How the spreadsheet button writes a report. Both drawn kinds are named ".xls".
enum class SpreadsheetWriter { Workbook, Dif, Csv, Print };
SpreadsheetWriter spreadsheetWriter(int report);

/// The reports that this library can make.
bool isAvailable(int report);

void RunReport(TfrmReportOptions& dialog, int report, Output output);

} // namespace rpt
