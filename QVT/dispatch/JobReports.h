// The reports on one job, and on the invoices of a batch, that several windows print.
#pragma once

#include "QVT/dispatch/ReportRun.h"

/// The job comment report. Even with `preview` it is printed when DirectPrint is on.
void PrintJobComments(bool preview, qint64 jobId);

/// The job call details report.
void PrintJobDetails(qint64 jobId, Output output = Output::Preview);

enum class BatchKind { Voucher, APExport, ARExport };
/// Previews the contractor completion report for the invoices of a batch.
void PrintCompletionReport(BatchKind kind, qint64 batchId);

// Their forms.
report::Report TrptJobCommentSummary(qint64 jobId);
report::Report TrptJCallDetails(qint64 jobId);
report::Report TrptContractorCompletion(BatchKind kind, qint64 batchId);
