#include "QVT/accounts/invoicing/InvoiceCommands.h"

#include "QVT/accounts/Money.h"
#include "QVT/accounts/SharedCommands.h"
#include "QVT/accounts/invoicing/InvoicingData.h"
#include "QVT/accounts/invoicing/JobCommands.h"
#include "QVT/accounts/invoicing/NewInvoiceWiz.h"
#include "QVT/core/LocalStore.h"
#include "QVT/dispatch/JobReports.h"

using namespace forms;

namespace invoicing {
namespace {

bool agreeOnTotal(db::DataSet& invoice) {
    const db::Decimal amount = invoice["INVAMOUNT"].decimal(), total = invoice["INVTOTAL"].decimal();
    if (sameAmount(amount, total))
        return true;
    if (!confirm("Totals mismatch...", {"Invoice Amount: " + formatMoney(amount), "Item Total: " + formatMoney(total),
                                        "", "OK to change invoice amount", " or Cancel to exit?"}))
        return false;
    const auto alsoWhenHeld = invoice.withoutModifyRule();
    invoice.set("INVAMOUNT", total);
    return true;
}

void refuseItem(const QStringList& otherReasons) {
    refuse(
        {"Item Creation Denied", Kind::Warning,
         QStringList{"Invoice item creation is not possible.", "Either an invoice does not exist yet for this job,"} +
             otherReasons});
}

} // namespace

void NewDocket1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    data.BitBtnSaveClick();
    const db::Row job = data.IB_QJobDetails.row();
    stopIf(whyNotInvoice(job));
    if (job && (job["SECPAYMENTDEC"].isNull() || job["SECPAYMENTDEC"].dateTime() < QDateTime::currentDateTime()))
        warn("Security of Payment", {"Contractor Security of Payment Declaration has expired."});
    if (!job)
        refuse({"Invoice Exists", Kind::Error, {"or No job is visible. Please change view of jobs."}});
    if (!job["INVID"].isNull())
        refuse({"Invoice Exists",
                Kind::Error,
                {"An invoice for Job Number: " + data.jobNumber() + " already exists.", "Please select a new job."}});

    if (TdlgNewInvoiceWiz(data).showModal() == mrOk)
        Insert1Click(data);
}

void EditDocket1Click(TInvoicingData& data) {
    data.BitBtnSaveClick();
    stopIf(whyNotEditDocket(data.IB_QJobDetails.row(), data.IB_QJobInvoices.row()));
    TdlgNewInvoiceWiz(data).showModal();
}

void DeleteDocketInvoice1Click(TInvoicingData& data) {
    const db::Row invoice = data.IB_QJobInvoices.row();
    if (!invoice)
        return;
    if (invoiceTypeOf(invoice) == InvoiceType::CreditNote)
        return DeleteCreditNote1Click(data);
    stopIf(whyNotDelete(invoice));
    if (confirm("Invoice Delete",
                {"Confirm delete Invoice/Docket?", "This will delete associated line items for this docket.",
                 "and also reset the job completion date, first visit and operator fields.", "Continue?"}))
        data.writeInvoiceIfUnchanged("DELETE FROM QVTINVOICE WHERE ID = :ID AND AUTHORISED IS NULL "
                                     "AND COALESCE(USERCHECK, '') = '' AND FKBATCH IS NULL");
}

void Checked1Click(TInvoicingData& data) {
    if (data.IB_QJobInvoices.isEmpty())
        return;
    stopIf(whyNotCheck(data.IB_QJobInvoices.row(), dmLocalStore->operatorCode()));
    if (!confirm("Confirm checking authority...", {"Mark this docket as checked?"}))
        return;
    data.IB_QJobInvoices.edit(); // refused for an invoice that is authorised or held
    data.writeInvoiceIfUnchanged("UPDATE QVTINVOICE SET CHECKDATE = CURRENT_TIMESTAMP(0), USERCHECK = :OPERATOR "
                                 "WHERE ID = :ID AND CHECKDATE IS NULL",
                                 {{"OPERATOR", dmLocalStore->operatorCode()}});
}

void AuthoriseforPayment1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    // The item total has to include what has just been typed.
    data.BitBtnSaveClick();
    stopIf(whyNotAuthorise(data.IB_QJobInvoices.row()));
    if (!hasMinimumFee(data.items.IB_QInvDetails.rows()) &&
        !confirm("Minimum Fee", {"No minimum fee item included.", "OK to proceed?"}))
        return;
    stopIf(whyNotCompliant(data.IB_QJobDetails.row()));
    if (!agreeOnTotal(data.IB_QJobInvoices) || !confirm("Confirm authority...", {"Authorise this docket for payment?"}))
        return;

    data.writeInvoiceIfUnchanged("UPDATE QVTINVOICE SET AUTHORISED = CURRENT_TIMESTAMP(0) WHERE ID = :ID "
                                 "AND AUTHORISED IS NULL AND COALESCE(INVAMOUNT, 0) = :AMOUNT "
                                 "AND QVTITEMTOTAL(ID) = COALESCE(INVAMOUNT, 0)",
                                 {{"AMOUNT", data.IB_QJobInvoices["INVAMOUNT"].decimal()}});
    if (data.IB_QJobDetails["JDETAILSREQ"].isYes() &&
        confirm("Confirm Job Details report", {"Print the Job Details report?"}))
        PrintJobDetails(data.jobId());
}

void Clearpaymentauthority1Click(TInvoicingData& data) {
    stopIf(whyNotClearAuthority(data.IB_QJobInvoices.row(), dmLocalStore->operatorCode(), dmLocalStore->isAdmin()));
    if (confirm("Confirm Clear authority...", {"Clear authority for this payment?"}))
        data.writeInvoiceIfUnchanged(
            "UPDATE QVTINVOICE SET AUTHORISED = NULL WHERE ID = :ID AND FKBATCH IS NULL AND AUTHORISED IS NOT NULL");
}

void AP1Click(TInvoicingData& data) {
    const db::Row invoice = data.IB_QJobInvoices.row();
    if (invoiceTypeOf(invoice) == InvoiceType::CreditNote && invoice["FINALDATE"].isNull())
        return inform("Credit Note",
                      {"This invoice is a credit not and cannot", "be placed ONHOLD agaisnt AP Processing."});
    if (const auto type = askToToggleHold(invoice))
        data.writeInvoiceIfUnchanged("UPDATE QVTINVOICE SET INVTYPE = :INVTYPE WHERE ID = :ID",
                                     {{"INVTYPE", int(*type)}});
}

void Insert1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    data.SaveInvoiceClick();
    const db::Row& invoice = data.IB_QJobInvoices.row();
    if (!invoice || !invoice["USERCHECK"].isEmpty() || !invoice["AUTHORISED"].isNull())
        refuseItem({"or the existing invoice has already been authorised.",
                    "or the existing invoice has already been checked."});
    data.items.pickItem();
}

void New1Click(TInvoicingData& data) {
    const auto running = data.beginCommand();
    data.SaveInvoiceClick();
    const db::Row& invoice = data.IB_QJobInvoices.row();
    if (!invoice || !invoice["USERCHECK"].isEmpty())
        refuseItem({"or the existing invoice has already been checked."});
    data.items.addLine();
}

} // namespace invoicing
