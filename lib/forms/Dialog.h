// The base of every window that is not part of the main window: pickers, detail windows, wizards, prompts.
#pragma once

#include "lib/forms/Guard.h"

#include <QDialog>
#include <QPointer>

namespace forms {

enum ModalResult { mrNone, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo };

/// Enter presses only a button made with isDefault(); the hooks below run guarded.
class Dialog : public QDialog {
public:
    /// Without a parent it belongs to the window in front.
    explicit Dialog(const QString& caption, QWidget* parent = nullptr);

    ModalResult showModal();
    /// Asks FormCloseQuery, runs FormClose and hides the window; showModal() then returns `result`.
    void closeWith(ModalResult result);
    /// The result that the window is closing with.
    ModalResult modalResult() const;
    /// What Escape and the title bar's button close with: mrCancel unless said.
    void setEscapeResult(ModalResult result);
    void stayOnTop();

    void setVisible(bool visible) override;
    void accept() override { closeWith(mrOk); }
    void reject() override { closeWith(escapeResult_); }

protected:
    /// Runs as the window is about to appear.
    virtual void FormShow() {}
    virtual bool FormCloseQuery() { return true; }
    /// If this throws, the window stays open.
    virtual void FormClose() {}

private:
    void keepEnterForDefaultButton();

    QPointer<QWidget> owner_;
    ModalResult result_ = mrNone;
    ModalResult escapeResult_ = mrCancel;
    bool opening_ = false;
    bool closing_ = false;
};

/// The modal window on top, else the active one; null when no window shows.
QWidget* frontWindow();

/// Shows any dialog modally and waits until it is closed. Every modal window passes through here, Qt's own too.
int runModal(QDialog& dialog);
/// Replaces the waiting of runModal(), which is given a dialog that already shows; tests use it.
void setModalWaiter(std::function<void(QDialog&)> waitUntilHidden);

} // namespace forms
