// The audit window's transactions and data sets, its views of the jobs, and its ways of saving.
#pragma once

#include "QVT/accounts/joblist/JobList.h"
#include "QVT/core/Guards.h"
#include "QVT/jobs/frames/JobData.h"

/// Which allocated jobs the audit window lists. The first six outlive the window: Main->part<TAuditViews>().
struct TAuditViews {
    /// A new window's views: audited jobs only.
    void reset();
    void addConditions(db::Conditions& conditions) const;

    bool audited = true, paid = false, finalised = false, external = false, invoicedOnly = false, notBatchable = false;
    bool openAudits = false, nonConformancesAll = false, nonConformancesOpen = false;
};

class TJobAuditsData {
public:
    TJobAuditsData();

    /// Starts the five transactions and opens their data sets.
    void OpenData();
    void close();
    /// Posts the edits of the comment, the audit, the audit list and the job, and commits them.
    void BitBtnSaveClick();
    /// What a command that writes or prints begins with: refuses during a save, and keeps the auto-save off while the
    /// result lives.
    [[nodiscard]] AutoSaveSuspended beginCommand() const;

    qint64 jobId() const { return jobs.IB_QJobsAccounts.id(); }
    bool isSaving() const { return saving_; }

    db::Transaction IB_TransactionJobListing;
    db::Transaction IB_TransactionInvoicing;
    db::Transaction IB_TransactionJobItems;
    db::Transaction IB_TransactionComments;
    db::Transaction IB_TransactionComment;

    TJobList jobs;
    TJobData job;
    db::DataSet& IB_QJobDetails = job.IB_QueryJobDetails;
    db::DataSet IB_QJobInvoices; ///< the audits of the job
    db::DataSet IB_QInvDetails;  ///< the audit selected there, whole
    db::DataSet IB_QAuditors;
    qint64 lastAuditId = 0; ///< the one the wizard made last

private:
    void IB_QJobsAccountsBeforeScroll();

    bool saving_ = false;
};
