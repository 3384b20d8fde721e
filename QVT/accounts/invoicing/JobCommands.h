// The invoicing window's commands that make, rebill, close and flag jobs.
#pragma once

class TInvoicingData;

namespace invoicing {

void CopyJob1Click(TInvoicingData& data);
void CreateADocket1Click(TInvoicingData& data);
void IssueCreditNote1Click(TInvoicingData& data);
void DeleteCreditNote1Click(TInvoicingData& data);
void Writeoff1Click(TInvoicingData& data);

void ClearFinalisation1Click(TInvoicingData& data);
/// Toggle Reactive Maintenance Status
void ToggleDODEStatus1Click(TInvoicingData& data);
void ToggleInvoiceReceived1Click(TInvoicingData& data);

} // namespace invoicing
