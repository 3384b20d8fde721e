// The data sets behind a job frame: one job, its comments, and the text of the selected comment.
//
//     TJobData data{IB_TransactionInvoicing, IB_TransactionComments, IB_TransactionComment};
//     data.follow(IB_QJobsAccounts);
//     data.open();
#pragma once

#include "QVT/core/RowLock.h"

struct TJobData {
    /// On the data module's transactions: dmLocalStore->group<TJobData>().
    TJobData();
    /// `moreColumns` are further expressions over QVTJOB for the job's select list, with commas between them.
    TJobData(db::Transaction& ofJob, db::Transaction& ofComments, db::Transaction& ofComment,
             const QString& moreColumns = {});

    /// The job becomes the one whose number is in that column of the list's current row.
    void follow(db::DataSet& list, const QString& column = "ID");
    /// Opens all three, on the job that follow() leads to.
    void open();
    void open(qint64 jobId);
    /// Posts and commits the edits of all three, and reads them again.
    void refresh();
    /// Reads the current row of the followed list again.
    void refreshListRow();

    /// Every column of QVTJOB, and DOCKETCOUNT, CALLDATETIME, CONTNAME, ALERTCOUNT, FLAG2, ORDNODESCRIPTION,
    /// EVENTNODESCRIPTION, JOBCOSTSELL and, of the invoice, FKBATCH, USERCHECK, INVDATE, PAYDATE and GROSS.
    db::DataSet IB_QueryJobDetails;
    /// Read-only, newest first.
    db::DataSet IB_QueryJobComments;
    /// Only its author and the administrators may change a comment, and nobody an approval.
    db::DataSet IB_QueryJobComment;
    /// The codes of those approvals.
    QStringList fixedCommentCodes{"EA", "QA"};
    /// Logs the job's row lock and answers its conflicts.
    TRowLock lock;

private:
    QPointer<db::DataSet> list_;
};
