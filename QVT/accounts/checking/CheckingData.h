// The voucher batches, the invoices of the current batch and the lines of the current invoice, on one transaction.
#pragma once

#include "QVT/accounts/items/InvoiceItems.h"

struct BatchViews {
    bool myBatches = true; ///< mine to check: those that somebody else made
    bool apUnprocessed = false;
    bool arUnprocessed = false;
    bool aborted = false;

    bool operator==(const BatchViews&) const = default;
};

struct TCheckingData {
    TCheckingData();

    db::Transaction IB_TransactionInvoicing;
    db::DataSet IB_QJobsAccounts;
    db::DataSet IB_QJobInvoices;
    TInvoiceItems items{IB_QJobInvoices, IB_QJobInvoices};

    BatchViews views;
    bool apUploadOnly = false; ///< only the invoices that the AP export takes
};
