// The blank audit sheet of a job, and the details of one recorded audit. Both are built on the job call details report.
#pragma once

#include "QVT/dispatch/ReportRun.h"

report::Report TrptJAuditSheet(qint64 jobId);
report::Report TrptJAuditDetails(qint64 jobId, qint64 auditId);

/// Prints when DirectPrint is on, else previews.
void PrintAuditSheet(qint64 jobId);
void PrintAuditDetails(qint64 jobId, qint64 auditId);
