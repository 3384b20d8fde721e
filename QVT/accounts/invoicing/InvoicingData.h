// The invoicing window's transactions and data sets, and its ways of saving. Its commands all work on this.
#pragma once

#include "QVT/accounts/items/InvoiceItems.h"
#include "QVT/accounts/joblist/JobList.h"
#include "QVT/core/Guards.h"
#include "QVT/jobs/frames/JobData.h"

class TInvoicingData {
public:
    TInvoicingData();

    void open();
    /// Commits everything first.
    void close();

    /// Posts and commits everything, and reads the job again as it now stands. On an error the edit stays.
    void BitBtnSaveClick();
    /// The same for the invoice and its items alone.
    void SaveInvoiceClick();
    /// Runs `statements` in IB_TransactionInvoicing and commits them, all or none, after the pending edits.
    void write(const std::function<void(db::Transaction&)>& statements);
    /// Runs a statement on the invoice :ID whose WHERE repeats what the command has tested. When that no longer holds,
    /// says "Record Changed" and ends the command.
    void writeInvoiceIfUnchanged(const QString& sql, db::Params params = {});

    /// What a command begins with: refuses during a save, and keeps the auto-save off while the result lives.
    [[nodiscard]] AutoSaveSuspended beginCommand() const;
    qint64 jobId() const { return jobs.IB_QJobsAccounts.id(); }
    QString jobNumber() const { return QString::number(jobId()); }

    db::Transaction IB_TransactionJobListing;
    db::Transaction IB_TransactionInvoicing;
    db::Transaction IB_TransactionJobItems;
    db::Transaction IB_TransactionComments;
    db::Transaction IB_TransactionComment;

    TJobList jobs;
    TJobData job; ///< with its comments, for the job frame
    db::DataSet& IB_QJobDetails = job.IB_QueryJobDetails;
    db::DataSet IB_QJobInvoices;
    TInvoiceItems items;

private:
    void IB_QJobsAccountsBeforeScroll();

    bool saving_ = false;
};
