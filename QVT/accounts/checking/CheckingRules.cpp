#include "QVT/accounts/checking/CheckingRules.h"

#include "QVT/accounts/Money.h"

using forms::Kind;
using forms::Message;

Refusal whyNotReadyToCheck(const db::Row& invoice) {
    const auto missing = [](const QString& caption, const QString& line) {
        return Message{caption, Kind::Error, {line, "Please correct before proceeding."}};
    };
    if (invoice["SAPCODE"].isEmpty())
        return missing("Missing Account Code", "Cannot mark invoice checked with missing account code.");
    if (invoice["WORKORDER"].isEmpty())
        return missing("Missing Workorder", "Cannot mark invoice checked with missing workorder.");
    if (invoice["COMDATE"].isNull())
        return missing("Job not complete", "Cannot mark invoice checked with missing completion date.");
    return {};
}

Refusal whyNotToggleChecked(const db::Row& invoice, const QString& operatorCode) {
    if (!sameAmount(invoice["INVAMOUNT"].decimal(), invoice["INVTOTAL"].decimal()))
        return errorBox({"Invoice Amount must equal total of invoice items.", "Edit the Amount column to match."});
    if (invoice["USERCREATE"] == operatorCode)
        return errorBox({"This invoice was created by you", "and cannot be checked by you."});
    if (!invoice["PAID"].isNull() && invoiceTypeOf(invoice) != InvoiceType::CreditNote)
        return errorBox({"This invoice has been finalised", "and cannot be modified"});
    return {};
}

Refusal whyNotDuplicate(const db::Row& batch, bool isAdmin) {
    const auto refusal = [](const QStringList& lines) {
        return Message{"Batch Duplication", Kind::Information, lines};
    };
    if (!isAdmin)
        return refusal({"Must be DBADMIN or RDB$ADMIN", "to duplicate batches."});
    if (batch["ABORTED"].isYes())
        return refusal({"Cannot duplicate aborted batches"});
    if (!batch["PROCESSED"].isYes())
        return refusal({"Cannot duplicate unprocessed batches"});
    return {};
}
