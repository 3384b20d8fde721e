#include "QVT/accounts/invoicing/ViewCommands.h"

#include "QVT/accounts/SharedCommands.h"
#include "QVT/accounts/invoicing/InvoicingData.h"
#include "QVT/dispatch/JobReports.h"

using namespace forms;

namespace invoicing {

void ViewADockets1Click(TInvoicingData& data) {
    const db::Row& job = data.IB_QJobDetails.row();
    if (job["DOCKETCOUNT"].integer() == 0 && job["FKJOB"].isNull())
        refuse({"No Dockets",
                Kind::Error,
                {"Job Number: " + data.jobNumber() + " does not have an A Docket",
                 "Please select a project job shown in red."}});
}

void ContractorDetails1Click(TInvoicingData&) {}

void ClientDetails1Click(TInvoicingData&) {}

void ViewTaxInvoice1Click(TInvoicingData& data) {
    const db::Row& job = data.IB_QJobDetails.row();
    stopIf(whyNoTaxInvoice(job["DTYPE"], job));
    openTaxInvoice(job["INVID"].integer(), job["ARINVNO"].integer());
}

void ViewContractorRCTI1Click(TInvoicingData& data) {
    viewContractorRCTI(data.IB_QJobInvoices.row());
}

void PrintInvoice1Click(TInvoicingData&) {}

void PrintJobDetails1Click(TInvoicingData& data) {
    data.BitBtnSaveClick();
    if (data.jobId() != 0)
        PrintJobDetails(data.jobId());
}

} // namespace invoicing
