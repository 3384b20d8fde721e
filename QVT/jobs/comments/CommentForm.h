// The form on which a memo or fax is composed: the body of the comment panel and of the accounts comment window.
#pragma once

#include "QVT/jobs/comments/SaveComment.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"

/// What a comment is about: a job, or else a contractor or a client alone.
struct CommentSubject {
    enum Kind { Job, Contractor, Client };
    Kind kind = Job;
    qint64 id = 0;
};

class TCommentForm : public QWidget {
public:
    /// Its lists are read in `lookups`, and its rows written in `writes`, which may be the same transaction.
    TCommentForm(Department department, db::Transaction& lookups, db::Transaction& writes);

    /// Starts a new draft. Without `directTo` the last choice stays.
    void OpenData(CommentSubject subject, std::optional<DirectTo> directTo = {});
    /// See saveComment(); the draft has ended when it returns.
    void save();
    /// Drops the draft, and its approval numbers.
    void cancel();
    void BitBtnGenApprovalClick();
    void focusContacts() { zorvGrid9->setFocus(); }

    /// 0 for a comment without a job.
    qint64 jobId() const { return subject_.kind == CommentSubject::Job ? subject_.id : 0; }
    /// No row for a comment without a job.
    db::Row job() const { return jobId() != 0 ? IB_QJobDetails.row() : db::Row(); }

private:
    void setUpGrids();
    forms::Item header();
    void arrangeForSubject();
    void openLists();
    void reopenLists();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void IB_QFaxMemoTypeAfterScroll();
    /// Of the "Direct to" choice.
    db::DataSet& contacts();
    bool isFax() const;

    const Department department_;
    db::Transaction& writes_;
    db::DataSet IB_QJobDetails, IB_QFaxMemoType, IB_QFMContactCont, IB_QFMContact, IB_QFMContactSites;
    CommentSubject subject_;
    bool composing_ = false;
    bool followsLists_ = true; ///< a move in a list changes the message or the fax number
    bool MemoEdited = false;
    qint64 chosenType_ = 0, chosenContact_ = 0;

    forms::TzorvGrid* zorvGrid8 = new forms::TzorvGrid(IB_QFaxMemoType);
    forms::TzorvGrid* zorvGrid9 = new forms::TzorvGrid(IB_QFMContactCont);
    QLabel* StaticText9;
    forms::Text *IB_Text27, *IB_Text28, *IB_Edit17;
    forms::RadioGroup *RadioGroup1, *RadioGroup2;
    forms::Edit* faxNumber_;
    forms::Memo* Memo1;
    QPushButton* BitBtnGenApproval;
    QWidget *jobMemos_, *typeChoice_, *directionChoice_;
};
