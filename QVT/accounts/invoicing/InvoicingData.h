// The invoicing window's transactions and data sets, and its ways of saving. Its commands all work on this.
#pragma once

#include "QVT/accounts/items/InvoiceItems.h"
#include "QVT/accounts/joblist/JobListData.h"

class TInvoicingData : public TJobListData {
public:
    TInvoicingData();

    /// The same as Save for the invoice and its items alone.
    void SaveInvoiceClick();
    /// Runs `statements` in IB_TransactionInvoicing and commits them, all or none, after the pending edits.
    void write(const std::function<void(db::Transaction&)>& statements);
    /// Runs a statement on the invoice :ID whose WHERE repeats what the command has tested. When that no longer holds,
    /// says "Record Changed" and ends the command.
    void writeInvoiceIfUnchanged(const QString& sql, db::Params params = {});

    QString jobNumber() const { return QString::number(jobId()); }

    db::DataSet IB_QJobInvoices;
    TInvoiceItems items;
};
