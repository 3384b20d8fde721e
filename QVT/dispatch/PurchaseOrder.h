// The purchase order, which tells a contractor to do a job, and the ways it leaves.
#pragma once

#include "QVT/dispatch/Outcome.h"

/// The ways in which an order leaves at one call.
struct OrderSending {
    bool faxOrPrint = false; ///< faxed when faxing is on, and printed otherwise
    bool email = false;
};

/// Keeps the job's order as a PDF and sends it as `sending` says. Without fax or print the e-mail is the only way out,
/// so its outcome is awaited.
Delivery PrintandFaxPurchaseOrder(OrderSending sending, qint64 jobId);

/// Keeps the order as a PDF and prints it, whether faxing is on or not. False when another order was under way.
bool PrintPurchaseOrder(qint64 jobId);

/// Previews the order, or prints it when DirectPrint is on. No file is written.
void PreviewPurchaseOrder(qint64 jobId);
