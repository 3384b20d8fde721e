// The compact job frame of the accounts and audit windows. It reads, writes and commits through its host's data sets.
//
//     frame = new TfrmeSmlJobNoDetails(data);    // a TJobData that outlives it
#pragma once

#include "QVT/jobs/frames/JobData.h"
#include "lib/forms/Layout.h"

class TfrmeSmlJobNoDetails : public QWidget {
public:
    explicit TfrmeSmlJobNoDetails(TJobData& jobData);

    void Refresh1Click();
    void ReceivedClick();
    void NewINVNCComment1Click();
    void NewJFCommentManagers1Click();
    void FinaliseJob1Click();
    void PrintCommentsClick();

    QTabWidget* PageControl1 = nullptr;
    forms::Memo* memCOMMDETAILS = nullptr;

private:
    forms::Item detailsPage();
    forms::Item problemPage();
    forms::Item approvalsPage();
    forms::MenuItems menu();
    forms::Control<forms::Edit> untilPaid(forms::Control<forms::Edit> field);
    bool isPaid() const;
    void pickWorkOrder();
    void addCommentFromTemplate(const QString& code);

    TJobData& data_;
    db::DataSet& job_;
    QWidget* commentsPage_ = nullptr;
};
