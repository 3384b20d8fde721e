// The job frame: one job in full, with its comments and its contractors' responses, in transactions of its own.
// JobFrame.cpp has the fields and their rules, JobFrameCommands.cpp the pop-up menu.
#pragma once

#include "QVT/core/LocalStore.h"
#include "QVT/jobs/frames/JobData.h"
#include "lib/forms/Layout.h"

class TfrmeJobNoDetails : public QWidget {
public:
    TfrmeJobNoDetails();

    void open(qint64 jobId);
    /// Opens on the list's current job, and follows the list.
    void open(db::DataSet& list);
    /// Asks about an edit that is under way, commits and closes the data sets.
    void finish();
    db::DataSet& job() { return job_; }
    db::DataSet& comments() { return data_.IB_QueryJobComments; }

    /// Tells the user of the first value that is missing, and goes to its field.
    bool ValidateJob();
    void Save1Click();
    void Refresh1Click();
    void CancelEdits1Click();

    /// Save & Close has committed a valid job.
    db::Signal<> saved;
    QTabWidget* memoPages = nullptr;
    forms::Edit* attendedField = nullptr;
    forms::Edit* completedField = nullptr;

private:
    forms::Item callFields();
    forms::Item workFields();
    forms::Item progressFields();
    forms::Item textsAndSubType();
    forms::Item responsesPage();
    forms::Control<forms::Edit> untilChecked(const QString& caption, const QString& column);
    /// Read-only too once the record of the job stands.
    forms::Control<forms::Edit> untilFinished(const QString& caption, const QString& column);
    /// A field that only its picker fills.
    forms::Control<forms::Edit> picked(const QString& caption, const QString& column, forms::Handler pick);
    QWidget* field(const QString& column) const;

    bool isChecked() const;
    bool isEditable() const { return !isChecked() && job_.isModifiable(); }
    void refuseWhenChecked(const QString& lastLine) const;
    void refuseWhenFinished(const QString& lastLine) const;
    void pickTrade();
    void pickWorkType();
    void pickWorkSubType();
    bool pickResponse();
    /// Enter, Right and Down go on to the field `next` when `locate` finds the code, and else run `pick`.
    void confirmsCode(const QString& column, const QString& next, bool (*locate)(db::DataSet&, const QString&),
                      const forms::Handler& pick);
    bool hasKnownResponse();

    forms::MenuItems menu();
    void InsertStandardText1Click();
    void Extinguishrecallstatus1Click();
    void PrintJobComments1Click();
    void CopyDetailstoClipboard1Click();
    void CopyJobNumber1Click();
    /// Also "Email this Comment".
    void FaxthisComment1Click();
    void PrintthisFax1Click();
    void NewJobCommentFaxMemo1Click();

    db::Transaction IB_TransactionJobDetails{dmLocalStore->IB_Connection1, "IB_TransactionJobDetails",
                                             db::Isolation::Concurrency};
    db::Transaction IB_TransactionComments{dmLocalStore->IB_Connection1, "IB_TransactionComments",
                                           db::Isolation::ReadCommitted, db::Access::ReadOnly};
    TJobData data_{IB_TransactionJobDetails, IB_TransactionComments, IB_TransactionJobDetails};
    db::DataSet& job_ = data_.IB_QueryJobDetails;
    db::DataSet IB_QContResponses{IB_TransactionComments, "IB_QContResponses"};
};
