// The checking window's commands that change the current batch or invoice, or send its documents again.
#pragma once

#include "QVT/accounts/checking/CheckingData.h"

class TCheckingCommands {
public:
    explicit TCheckingCommands(TCheckingData& data)
        : work_(data.IB_TransactionInvoicing),
          batches_(data.IB_QJobsAccounts),
          invoices_(data.IB_QJobInvoices),
          items_(data.items.IB_QInvDetails) {}

    void DuplicateBatchasADockets1Click();
    void DeleteBatch1Click();

    void Checked1Click();
    void Clearpaymentauthority1Click();
    void HOLDAPProcessing1Click();
    void HOl1Click();
    void RemovefromBatch1Click();

    void ViewInvoice1Click();
    void RegenerateTaxInvoice1Click();
    void ReFaxRCTItoContractor1Click();

private:
    qint64 jobId() const { return invoices_["FKJOB"].integer(); }
    bool jobIsPaid();
    /// Changes the current invoice and saves, unless somebody has meanwhile made `stillTrue` false.
    void updateInvoice(const QString& assignments, const QString& stillTrue, db::Params params = {});

    db::Transaction& work_;
    db::DataSet& batches_;
    db::DataSet& invoices_;
    db::DataSet& items_;
};
