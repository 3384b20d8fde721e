// The forms of the documents that leave the accounts department, and the names of their files.
#pragma once

#include "QVT/dispatch/ReportRun.h"

// Below the documents folder, without ".pdf".
QString rctiName(qint64 jobId);
QString taxInvoiceName(qint64 invoiceId);
QString aggregatedInvoiceName(qint64 arNumber);

/// A job with its client's address and what it is billed at.
report::Source billedJob(db::Transaction& transaction, qint64 jobId);
/// The same for the jobs of an aggregated tax invoice.
report::Source billedJobs(db::Transaction& transaction, qint64 arNumber);

/// `contractor` is the job's contractorQuery().
report::Report TrptRCTaxInvoice(const report::Source& job, const report::Source& contractor, bool byEmail, bool faxing);
report::Report TrptTaxInvoice(const report::Source& billed);
report::Report TrptTaxInvoiceLimited(const report::Source& billed, qint64 arNumber);
report::Report TrptTaxInvoiceJobSummary(const report::Source& billed, qint64 arNumber);
