// The main window's panel for a new memo or fax about a job, a contractor or a client.
#pragma once

#include "QVT/core/WorkPanel.h"
#include "QVT/jobs/comments/CommentForm.h"

/// Serves F7, Shift+F7 and the accounts comment command, and registers the panel.
void installComments();

class TCommentPanel : public TWorkPanel {
public:
    TCommentPanel();

    /// Shows the panel with a new draft.
    void compose(CommentSubject subject, std::optional<DirectTo> directTo = {});

    void FormShow(Panel) override { form_->focusContacts(); }
    /// Cancel Fax/Memo.
    void leave() override;
    void save() override;
    bool FormCloseQuery() override;
    qint64 currentJob() const override { return form_->jobId(); }

private:
    TCommentForm* form_;
};
