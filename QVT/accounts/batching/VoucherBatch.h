// Voucher batches: the authorised invoices that are checked, paid and exported together.
#pragma once

#include <QtGlobal>

/// "Create AP Batch Voucher"
void CreateBatchVoucher1Click();

/// Previews or prints the report that goes with a batch for signing.
void PrintBatchReport(bool preview, qint64 batchId);
