// What the invoicing window and the checking window both do to an invoice or its job. Refusals abort the command.
#pragma once

#include "QVT/accounts/PaymentRules.h"
#include "lib/db/Transaction.h"

/// Asks, and then bills the job to the write-off client and says so in its comments: both or neither. Returns whether
/// it did. The caller commits.
bool writeOffJob(db::Transaction& transaction, qint64 jobId);

/// Asks whether to hold the invoice from AP processing, or to release it. Returns the type that it is to get; nothing
/// when declined, and for a credit note, which the caller refuses in its own words.
std::optional<InvoiceType> askToToggleHold(const db::Row& invoice);

/// `invoice` has FINALDATE.
Refusal whyNoTaxInvoice(const db::Value& debtorType, const db::Row& invoice);
/// Opens the consolidated tax invoice of `arNumber`, or the invoice's own when that is 0.
void openTaxInvoice(qint64 invoiceId, qint64 arNumber);
/// Opens the RCTI that the AP run kept. `invoice` has PAID and FKJOB.
void viewContractorRCTI(const db::Row& invoice);
/// The same for a job whose invoice was paid on `paid`; says so when the document is missing.
void viewContractorRCTI(qint64 jobId, const db::Value& paid);

/// Someone else's change has overtaken what the window showed.
forms::Message recordChanged();
