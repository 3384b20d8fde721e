// The writes of the new invoice wizard and of Edit Docket: the contractor's invoice and what it says of its job.
// The wizard asks the user and checks what was typed; these write it, in the caller's transaction.
#pragma once

#include "lib/db/Decimal.h"
#include "lib/db/Transaction.h"

#include <QDateTime>
#include <map>

/// A yes/no of the job that comes with the invoice.
struct DocketFlag {
    const char* column;
    const char* caption;
    bool isEdited; ///< Edit Docket writes it too
};
inline constexpr DocketFlag DocketFlags[] = {
    {"INVAPPROVAL", "Invoice submitted without approval", true},
    {"WFAPPROVAL", "More than 2 men on site without approval", true},
    {"PLANTAPPROVAL", "Use of unauthorised plant", true},
    {"SWMS", "SWMS received", true},
    {"IDVALID", "Work ID valid", false},
    {"RISIVALID", "RISI Expiry or N/A", false},
    {"CHEMCERTVALID", "ChemCert Expiry or N/A", false},
};

/// The invoice as entered, and the job as it stood when it was read afresh.
struct InvoiceEntry {
    qint64 job = 0;
    qint64 invoice = 0; ///< 0 for a new invoice
    QString number;
    QDate received; ///< the Rec'd/Compliance date, which the invoice carries
    db::Decimal amount;
    QDate completed;
    bool completionChanged = false; ///< only then are the completion and its operator written
    QDate firstVisitDate;           ///< invalid while the first visit is not known
    QTime firstVisitTime;
    QString notes;
    std::map<QString, bool> flags; ///< by the job's column
    QString operatorCode;
    QString jobStatus;
};

/// Whom the server names to hear that the invoice has come in; nobody when the address is empty.
struct InvoiceRecipient {
    QString name;
    QString email;
};

/// Adds the invoice and marks its job invoiced.
void enterInvoice(db::Transaction& transaction, const InvoiceEntry& entry);
/// Writes Edit Docket's changes to the invoice and its job. A paid or finalised job keeps its status.
void editDocket(db::Transaction& transaction, const InvoiceEntry& entry);
InvoiceRecipient invoiceRecipient(db::Transaction& transaction, qint64 job);
