#include "QVT/accounts/Module.h"

#include "QVT/accounts/batching/VoucherBatch.h"
#include "QVT/accounts/checking/InvoiceCheck.h"
#include "QVT/accounts/invoicing/JobInvoicing.h"
#include "QVT/core/Main.h"

void installAccounts() {
    Main->registerModule<TfrmJobInvoicing>(Module::JobInvoicing);
    Main->serve(cmd::CreateBatchVoucher1Click, CreateBatchVoucher1Click);
    installInvoiceChecking();
}
