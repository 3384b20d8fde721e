#include "QVT/jobs/comments/CommentPanel.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/jobs/comments/AccountsComment.h"
#include "lib/forms/Message.h"

#include <QDir>

using namespace forms;

namespace {

TCommentPanel& commentPanel() {
    return *Main->panel<TCommentPanel>(Panel::Comment);
}

void commentOnBoardJob() {
    const qint64 job = Main->currentJob();
    if (job == 0)
        return warn("Job Selection", {"No Job selected.", "Please select a job before continuing."});
    const bool unallocated = focusedJobList() == &boardData().IB_QJobsUnAssigned;
    commentPanel().compose({CommentSubject::Job, job},
                           unallocated ? std::nullopt : std::optional(DirectTo::Contractor));
}

void commentOnListed(CommentSubject::Kind kind, DirectTo directTo) {
    if (const qint64 id = Main->currentPanel()->currentParty())
        commentPanel().compose({kind, id}, directTo);
}

void JobComment1Click() {
    if (!QDir(settings.DataDir).exists())
        refuse({"Document Directory Invalid",
                Kind::Error,
                {"Document directory invalid or inaccessible", "Please check or reset before proceeding.", "",
                 "Check Paths & Settings tab of Application Preferences"},
                {{mrOk, "Ok"}}});
    refuseWhileSaving();
    refuseWhileCallout();
    const AutoSaveSuspended suspended;
    requireConnection();
    if (Main->isShowing(Panel::Board))
        commentOnBoardJob();
    else if (Main->isShowing(Panel::Contractors))
        commentOnListed(CommentSubject::Contractor, DirectTo::Contractor);
    else if (Main->isShowing(Panel::Customers))
        commentOnListed(CommentSubject::Client, DirectTo::Client);
}

void CancelFaxMemo1Click() {
    if (dmLocalStore->IB_TransactionFaxMemo.isActive())
        commentPanel().leave();
}

} // namespace

void installComments() {
    Main->registerPanel<TCommentPanel>(Panel::Comment);
    Main->serve(cmd::JobComment1Click, JobComment1Click);
    Main->serve(cmd::CancelFaxMemo1Click, CancelFaxMemo1Click);
    installAccountsComment();
}

TCommentPanel::TCommentPanel()
    : form_(new TCommentForm(Department::CallCentre, dmLocalStore->IB_TransactionFaxMemo,
                             dmLocalStore->IB_TransactionFaxMemo)) {
    Item(form_).attachTo(this, 0);
    setPopup(this, {
                       {"New Callout", "F6", Main->action(cmd::NewCalloutSession1Click)},
                       separator(),
                       {"View Contractor Details", "Shift+F2", Main->action(cmd::MenuItem38Click)},
                       {"Review Comments", "F4", Main->action(cmd::MenuItem39Click)},
                       {"View Job Details", "F2", Main->action(cmd::MenuItem40Click)},
                       {"View Customer Details", "Ctrl+F2", Main->action(cmd::MenuItem41Click)},
                   });
}

void TCommentPanel::compose(CommentSubject subject, std::optional<DirectTo> directTo) {
    form_->cancel(); // whatever an abandoned draft left pending is not this one's
    form_->OpenData(subject, directTo);
    form_->focusContacts(); // or the message would get the focus back as the panel shows, and count as edited
    Main->ShowWorkPanel(Panel::Comment);
}

void TCommentPanel::leave() {
    if (!dmLocalStore->IB_TransactionFaxMemo.isActive() ||
        !confirm("Cancel Fax/Memo", {"Fax/Memo will be cancelled.", "Continue?"}, Kind::Warning))
        return;
    form_->cancel();
    Main->ShowWorkPanel(Panel::Board);
}

bool TCommentPanel::FormCloseQuery() {
    const db::Transaction& draft = dmLocalStore->IB_TransactionFaxMemo;
    if (!draft.isActive())
        return true;
    switch (askAboutPendingWork("Fax/Memo",
                                {"A Fax/Memo is pending. Either save it with F9 ", "or cancel with Shift-F7."},
                                "Cancel Fax/Memo")) {
    case PendingWork::Save: save(); return !draft.isActive();
    case PendingWork::Drop: form_->cancel(); return true;
    case PendingWork::Stay: return false;
    }
    return false;
}

void TCommentPanel::save() {
    form_->save();
    Main->ShowWorkPanel(Panel::Board);
    if (db::DataSet& allJobs = boardData().IB_QJobsAll; allJobs.row())
        allJobs.refreshRow();
}
