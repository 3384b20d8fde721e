// The invoicing window's commands that open another window or a document.
#pragma once

class TInvoicingData;

namespace invoicing {

void ViewADockets1Click(TInvoicingData& data);
void ContractorDetails1Click(TInvoicingData& data);
void ClientDetails1Click(TInvoicingData& data);

void ViewTaxInvoice1Click(TInvoicingData& data);
void ViewContractorRCTI1Click(TInvoicingData& data);
/// Keeps the contractor's RCTI as a PDF, and faxes or previews it.
void PrintInvoice1Click(TInvoicingData& data);
void PrintJobDetails1Click(TInvoicingData& data);

} // namespace invoicing
