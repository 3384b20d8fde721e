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

// The blocks of the job call details report, for the forms built on it; they read jobQuery() and contractorQuery().
/// The job's details; `more` goes to the end of the right-hand column. Without `systemIds` the finance system's job
/// and call ids give way to "ROZuz No:".
report::Element jobDetails(qint64 jobId, const std::vector<report::Element>& more, bool systemIds);
/// The problem, location and completion details.
report::Element jobTexts();
/// "Site Details:" without the exclusions.
report::Element jobSiteBlock();
/// "Contractor Allocated to Job:".
report::Element contractorBlock();

// Their forms.
report::Report TrptJobCommentSummary(qint64 jobId);
report::Report TrptJCallDetails(qint64 jobId);
report::Report TrptContractorCompletion(BatchKind kind, qint64 batchId);
