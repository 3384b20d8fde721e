// Who may enter, change, check, authorise and delete an invoice. Rows are those of QVTINVOICE and QVTJOB.
#pragma once

#include "lib/db/Row.h"
#include "lib/forms/Message.h"

/// QVTINVOICE.INVTYPE
enum class InvoiceType { Invoice, CreditNote, Held };
InvoiceType invoiceTypeOf(const db::Row& invoice);

/// What to tell the user instead of doing it; nothing when the command may go ahead.
using Refusal = std::optional<forms::Message>;
/// Shows the refusal, if there is one, and ends the command.
void stopIf(const Refusal& refusal);
/// The plain error box.
forms::Message errorBox(const QStringList& lines);

bool mayEditInvoice(const db::Row& invoice, bool isAdmin);
bool mayEditItems(const db::Row& invoice, bool isAdmin);
bool hasMinimumFee(const std::vector<db::Row>& items);

Refusal whyNotInvoice(const db::Row& job);
Refusal whyNotEditDocket(const db::Row& job, const db::Row& invoice);
Refusal whyNotCheck(const db::Row& invoice, const QString& operatorCode);
Refusal whyNotAuthorise(const db::Row& invoice);
/// The first of the job's compliance tests that fails.
Refusal whyNotCompliant(const db::Row& job);
Refusal whyNotClearAuthority(const db::Row& invoice, const QString& operatorCode, bool isAdmin);
Refusal whyNotDelete(const db::Row& invoice);
