#include "QVT/jobs/comments/AccountsComment.h"

#include "QVT/core/Dialog.h"
#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/comments/CommentForm.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

class TfrmAccountsFaxComment : public TDialog {
public:
    TfrmAccountsFaxComment() : TDialog("Accounts Fax/Comment") {
        Item(&form_).attachTo(this, 0);
        setPopup(this, {
                           MenuItem("Save/Send", "F9", [this] { SaveSend1Click(); })
                               .hint("Save Comment or Send Fax")
                               .icon(TdmImages::icon("save")),
                           {"Generate Approval Number", [this] { form_.BitBtnGenApprovalClick(); }},
                           MenuItem("New Session Callout", "F6", [] { Main->startSecondCopy({"/n"}); })
                               .enabled(dmLocalStore->roleIs(Role::Operator)),
                           separator(),
                           {"Close", [this] { closeWith(mrCancel); }},
                       });
        resize(1000, 600);
    }

    void OpenData(qint64 job) {
        form_.OpenData({CommentSubject::Job, job});
        form_.focusContacts();
    }

    void SaveSend1Click() {
        {
            const QScopedValueRollback saving(saving_, true);
            form_.save();
        }
        closeWith(mrOk);
    }

private:
    bool FormCloseQuery() override { return !saving_; }
    void FormClose() override {
        form_.cancel();
        IB_TransactionFaxMemo.commitAndClose();
    }

    db::Transaction IB_TransactionFaxMemo{dmLocalStore->IB_Connection1, "IB_TransactionFaxMemo",
                                          db::Isolation::ReadCommitted, db::Access::ReadOnly};
    // Writable for a manager too: the server lets him write a follow-up and nothing else.
    db::Transaction IB_TransactionComment{dmLocalStore->IB_Connection1, "IB_TransactionComment",
                                          db::Isolation::ReadCommitted, db::Access::AlwaysWrite};
    TCommentForm form_{Department::Accounts, IB_TransactionFaxMemo, IB_TransactionComment};
    bool saving_ = false;
};

/// Holds the one window, so that it does not outlast the session.
struct TAccountsCommentHolder {
    ~TAccountsCommentHolder() { delete window; }
    QPointer<TfrmAccountsFaxComment> window;
};

/// Null while none is open; a closed one only waits to be freed.
TfrmAccountsFaxComment* openWindow() {
    const auto& window = Main->part<TAccountsCommentHolder>().window;
    return window && window->isVisible() ? window.data() : nullptr;
}

void AccntsComment1Click() {
    if (dmLocalStore->roleIs(Role::Manager))
        return inform("Job Comments Restricted",
                      {"Comment creation for MANAGER Role is restricted.",
                       "Select Job and insert JF Comment type only from comments tab."},
                      "Ok");
    if (openWindow())
        return;
    const bool checking = Main->isActive(Module::InvoiceChecking);
    const qint64 job = checking || Main->isActive(Module::JobInvoicing) ? Main->currentJob() : 0;
    if (job != 0)
        openAccountsComment(job, CommentOpener::MainWindow);
    else if (checking)
        showMessage("No Invoice visible");
    else if (Main->isActive(Module::JobInvoicing) || Main->moduleWindow(Module::AccntContractorDetails))
        showMessage("A job must be visible to use this function.");
}

} // namespace

void openAccountsComment(qint64 jobId, CommentOpener opener) {
    if (TfrmAccountsFaxComment* window = openWindow())
        return window->showModeless();
    auto window = std::make_unique<TfrmAccountsFaxComment>();
    if (opener == CommentOpener::MainWindow)
        window->stayOnTop();
    else
        window->setWindowFlags(Qt::Tool);
    window->OpenData(jobId);
    Main->part<TAccountsCommentHolder>().window = window.get();
    window.release()->showModeless();
}

void installAccountsComment() {
    Main->serve(cmd::AccntsComment1Click, AccntsComment1Click);
    Main->beforeSaveJob.connect([] {
        if (TfrmAccountsFaxComment* window = openWindow())
            window->SaveSend1Click();
    });
}
