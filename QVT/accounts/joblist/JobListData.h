// What the windows that work down the list of allocated jobs share: the five transactions, the list, the job frame's
// data, and the one way of opening, saving and closing them all.
#pragma once

#include "QVT/accounts/joblist/JobList.h"
#include "QVT/core/Guards.h"
#include "QVT/jobs/frames/JobData.h"

class TJobListData {
public:
    TJobListData(const TJobListData&) = delete;
    TJobListData& operator=(const TJobListData&) = delete;

    /// Starts the five transactions and opens their data sets.
    void open();
    /// Saves, keeps the job for the next opening, and ends the five transactions.
    void close();
    /// Posts and commits everything, and reads the job's row of the list again. On an error the edit stays.
    void BitBtnSaveClick();
    /// What a command that writes or prints begins with: refuses during a save, and keeps the auto-save off while the
    /// result lives.
    [[nodiscard]] AutoSaveSuspended beginCommand() const;

    qint64 jobId() const { return jobs.IB_QJobsAccounts.id(); }
    bool isSaving() const { return saving_; }

    db::Transaction IB_TransactionJobListing; ///< the list, read-only
    db::Transaction IB_TransactionInvoicing;  ///< the job, snapshot
    db::Transaction IB_TransactionJobItems;   ///< what the window keeps of the job: invoices or audits
    db::Transaction IB_TransactionComments;
    db::Transaction IB_TransactionComment;

    TJobList jobs;
    TJobData job; ///< with its comments, for the job frame
    db::DataSet& IB_QJobDetails = job.IB_QueryJobDetails;

protected:
    /// `jobColumns` are the job's further columns over QVTJOB, for the frame, besides those that every such window
    /// keeps: CONTRACTOR, DTYPE, INVID and ARINVNO (the latest tax invoice's number).
    TJobListData(TJobListShape shape, const QString& jobColumns);
    ~TJobListData() = default;

private:
    void IB_QJobsAccountsBeforeScroll();

    bool saving_ = false;
};
