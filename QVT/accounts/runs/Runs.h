// The accounts-payable run sends contractors their recipient-created tax invoices and marks them paid; the
// accounts-receivable run then sends clients their tax invoices and finalises the jobs.
#pragma once

#include "QVT/dispatch/Outcome.h"

/// "Process Accounts Payable"
void ProcessBatches();
/// "Process Accounts Receivables"
void ProcessAccountsReceivable();

// Each of these writes its document's PDF, and returns whether the document has really left.
/// By e-mail, fax or printer, as the contractor and the settings have it.
Outcome SendRCTI(qint64 jobId);
/// Prints a job's tax invoice again.
Outcome RegenerateTaxInvoice(qint64 jobId);
/// Prints an aggregated tax invoice and its job summary again.
Outcome RegenerateAggregatedTaxInvoice(qint64 arNumber);
