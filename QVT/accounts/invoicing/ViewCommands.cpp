#include "QVT/accounts/invoicing/ViewCommands.h"

#include "QVT/accounts/SharedCommands.h"
#include "QVT/accounts/invoicing/InvoicingData.h"
#include "QVT/accounts/runs/TaxDocuments.h"
#include "QVT/core/Utilities.h"
#include "QVT/dispatch/DocumentFiles.h"
#include "QVT/dispatch/Fax.h"
#include "QVT/dispatch/JobQueries.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/dispatch/PdfOutput.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/search/JobLists.h"
#include "lib/report/Files.h"

using namespace forms;

namespace invoicing {
namespace {

void SendRCTI(qint64 jobId) {
    const BusyCursor busy;
    const report::Source job = jobQuery(jobId);
    const report::Source contractor = contractorQuery(firstValue(job, "FKCONTRACTOR"));
    const report::Document pages = TrptRCTaxInvoice(job, contractor, false, false).prepare();
    // Five digits, so that this copy does not replace the one that the AP run kept.
    const QString number = ZeroPadInt64(5, jobId);
    const QString path = documentPath("Accounts/RCTI-" + number);
    QString attachment = ExportReportToPdf(pages, path, "Recipient Created Tax Invoice No: " + number);
    if (!settings.UseFax) {
        outputReport(pages, Output::Preview);
        return;
    }
    if (!settings.UseRightFax) {
        attachment = path + ".qrp";
        report::savePrepared(pages, attachment);
    }
    if (!SendFax({faxNumberFor(firstValue(contractor, "FAX").text()), firstValue(contractor, "CNAME").text(),
                  "RCTI No:" + sevenDigits(jobId), attachment}))
        ShowNoFaxTransport("Purchase No:" + sevenDigits(jobId) + " not faxed");
}

} // namespace

void ViewADockets1Click(TInvoicingData& data) {
    const db::Row& job = data.IB_QJobDetails.row();
    if (job["DOCKETCOUNT"].integer() == 0 && job["FKJOB"].isNull())
        refuse({"No Dockets",
                Kind::Error,
                {"Job Number: " + data.jobNumber() + " does not have an A Docket",
                 "Please select a project job shown in red."}});
    data.BitBtnSaveClick();
    ViewADocketsSml(data.jobId(), data.IB_QJobDetails["FKJOB"].integer());
    data.BitBtnSaveClick(); // the job may have been edited there
}

void ContractorDetails1Click(TInvoicingData& data) {
    ViewContractorSmlDetails(data.IB_QJobDetails["FKCONTRACTOR"].integer());
}

void ClientDetails1Click(TInvoicingData& data) {
    if (const db::Row& job = data.IB_QJobDetails.row())
        ViewCustomerSmlDetails(job["FKCLIENT"].integer(), job["FKCLIENTSITE"].integer());
}

void ViewTaxInvoice1Click(TInvoicingData& data) {
    const db::Row& job = data.IB_QJobDetails.row();
    stopIf(whyNoTaxInvoice(job["DTYPE"], data.IB_QJobInvoices.row()));
    openTaxInvoice(job["INVID"].integer(), job["ARINVNO"].integer());
}

void ViewContractorRCTI1Click(TInvoicingData& data) {
    viewContractorRCTI(data.IB_QJobInvoices.row());
}

void PrintInvoice1Click(TInvoicingData& data) {
    data.BitBtnSaveClick();
    if (data.IB_QJobInvoices.isEmpty())
        return;
    if (data.IB_QJobInvoices["PAID"].isNull() && !settings.UseTestFax)
        return warn("Invoice Un-Paid", {"Invoices must be batched and paid", "before printing is permitted.",
                                        "OR - use test Fax ONLY in preferences."});
    SendRCTI(data.jobId());
}

void PrintJobDetails1Click(TInvoicingData& data) {
    data.BitBtnSaveClick();
    if (data.jobId() != 0)
        PrintJobDetails(data.jobId());
}

} // namespace invoicing
