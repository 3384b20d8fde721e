// The invoicing window's commands on the selected invoice and its lines.
#pragma once

class TInvoicingData;

namespace invoicing {

void NewDocket1Click(TInvoicingData& data);
void EditDocket1Click(TInvoicingData& data);
void DeleteDocketInvoice1Click(TInvoicingData& data);
void Checked1Click(TInvoicingData& data);
void AuthoriseforPayment1Click(TInvoicingData& data);
void Clearpaymentauthority1Click(TInvoicingData& data);
/// HOLD AP Processing
void AP1Click(TInvoicingData& data);

void Insert1Click(TInvoicingData& data);
void New1Click(TInvoicingData& data);

} // namespace invoicing
