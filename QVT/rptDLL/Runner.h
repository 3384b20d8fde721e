// Turns the dialog's filters into one report and sends it to one output.
#pragma once

#include "QVT/rptDLL/ReportOptions.h"

namespace rpt {

/// Above this many estimated pages the user is asked first.
constexpr double largeReportPages = 20;
/// Whether a report of n master records needs the warning, and the pages it names.
std::optional<int> largeReportWarning(int report, int records);

void RunReport(TfrmReportOptions& dialog, int report, Output output);

} // namespace rpt
