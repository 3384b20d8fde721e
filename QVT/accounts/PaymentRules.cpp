#include "QVT/accounts/PaymentRules.h"

using forms::Kind;
using forms::Message;

namespace {

Message toCorrect(const QString& caption, const QString& what) {
    return {caption, Kind::Confirmation, {what, "Please correct."}};
}

} // namespace

InvoiceType invoiceTypeOf(const db::Row& invoice) {
    return InvoiceType(invoice["INVTYPE"].integer());
}

void stopIf(const Refusal& refusal) {
    if (refusal)
        forms::refuse(*refusal);
}

Message errorBox(const QStringList& lines) {
    return {"Error", Kind::Error, lines};
}

bool mayEditInvoice(const db::Row& invoice, bool isAdmin) {
    // What the checker saw stands while the check does, as the server holds it.
    return invoice["AUTHORISED"].isNull() && invoiceTypeOf(invoice) != InvoiceType::Held &&
           (invoice["USERCHECK"].isEmpty() || isAdmin);
}

bool mayEditItems(const db::Row& invoice, bool isAdmin) {
    // The lines that a checker added up stand while the check does; a credit note's are a copy of its invoice's.
    const bool checked = !invoice["USERCHECK"].isEmpty() && invoiceTypeOf(invoice) != InvoiceType::CreditNote;
    return (invoice["AUTHORISED"].isNull() && !checked) || isAdmin;
}

bool hasMinimumFee(const std::vector<db::Row>& items) {
    return std::ranges::any_of(items, [](const db::Row& item) { return item["ITEM"].text().startsWith("MF"); });
}

Refusal whyNotInvoice(const db::Row& job) {
    if (job["CONTRACTOR"] == "CANCELLED" || job["CANCELLED"].isYes())
        return Message{"Job Cancelled", Kind::Error, {"Job has been cancelled - cannot proceed."}};
    if (!job["FINALISED"].isNull())
        return Message{"Job Finalised", Kind::Error, {"Job has been finalised - cannot proceed."}};
    return {};
}

Refusal whyNotEditDocket(const db::Row& job, const db::Row& invoice) {
    const QString number = QString::number(job["ID"].integer());
    Message refusal{"Edits not permitted", Kind::Warning, {}};
    if (!invoice)
        refusal.lines = {"No invoice for Job Number: " + number + ".", "Please select an invoice."};
    else if (!invoice["AUTHORISED"].isNull())
        refusal.lines = {"Job Number: " + number + " has been authorised.", "Clear authorisation before editing."};
    else
        return {};
    return refusal;
}

Refusal whyNotCheck(const db::Row& invoice, const QString& operatorCode) {
    if (!invoice["CHECKDATE"].isNull())
        return errorBox({"This invoice is already marked as checked."});
    if (invoice["USERCREATE"] == operatorCode)
        return errorBox({"Cannot check your own invoice."});
    return {};
}

Refusal whyNotAuthorise(const db::Row& invoice) {
    if (!invoice)
        return Message{
            "No Invoice", Kind::Warning, {"No invoice created...", "Docket must be created before authorisation."}};
    if (!invoice["AUTHORISED"].isNull())
        return errorBox({"This invoice is already authorised."});
    return {};
}

Refusal whyNotCompliant(const db::Row& job) {
    if (!job["SWMS"].isYes())
        return toCorrect("SWMS Missing", "Safe Work Method Statement declared missing.");
    if (job["COMDATE"].isNull())
        return toCorrect("Complete Date missing", "Job Completion date is missing.");
    if (job["FIRSTVISIT"].isNull())
        return toCorrect("First Visit missing", "Job First Visit date and time is missing.");
    if (!job["IDVALID"].isYes())
        return toCorrect("Contractor ID Missing", "Contractor ID acknowlegement missing.");
    if (!job["RISIVALID"].isYes())
        return toCorrect("RISI Validity Missing", "RISI acknowledgement missing.");
    if (!job["CHEMCERTVALID"].isYes())
        return toCorrect("Chem Cert Validity Missing", "Chem Cert Qualification acknowledgment missing.");
    return {};
}

Refusal whyNotClearAuthority(const db::Row& invoice, const QString& operatorCode, bool isAdmin) {
    if (!invoice["FKBATCH"].isNull())
        return errorBox({"This invoice has been batched and cannot be de-authorised."});
    if (invoice["AUTHORISED"].isNull())
        return errorBox({"This invoice is not currently authorised.", "Please select an authorised invoice to clear."});
    if (invoice["USERCREATE"] != operatorCode.toUpper() && !isAdmin)
        return errorBox({"This invoice has not been created by you.",
                         "It must be cleared by " + invoice["USERCREATE"].text() + "."});
    return {};
}

Refusal whyNotDelete(const db::Row& invoice) {
    if (invoice["USERCHECK"].isEmpty() && invoice["AUTHORISED"].isNull())
        return {};
    return Message{"Invoice Delete Error",
                   Kind::Warning,
                   {"This invoice has been authorised and/or checked.", "Deletion is not possible."}};
}
