#include "lib/forms/Dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QWindow>

namespace forms {
namespace {

std::function<void(QDialog&)> modalWaiter;

} // namespace

QWidget* frontWindow() {
    for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (window && window->isVisible())
            return window;
    return nullptr;
}

Dialog::Dialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    if (parent)
        return;
    // The window in front is not made the parent: it would delete a dialog that lives on the stack or in a member.
    owner_ = frontWindow();
    if (owner_)
        connect(owner_, &QObject::destroyed, this, [this] {
            if (testAttribute(Qt::WA_DeleteOnClose))
                delete this;
        });
}

ModalResult Dialog::showModal() {
    return ModalResult(runModal(*this));
}

void Dialog::closeWith(ModalResult result) {
    if (closing_)
        return;
    const QPointer<Dialog> alive(this);
    closing_ = true;
    result_ = result;
    bool agreed = false;
    const bool ran = guarded([&] {
        agreed = FormCloseQuery();
        if (agreed && alive)
            FormClose();
    });
    if (!alive)
        return;
    closing_ = false;
    if (ran && agreed) {
        opening_ = false;
        done(result);
    } else {
        result_ = mrNone;
    }
}

ModalResult Dialog::modalResult() const {
    return result_;
}

void Dialog::setEscapeResult(ModalResult result) {
    escapeResult_ = result;
}

void Dialog::stayOnTop() {
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

void Dialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        if (opening_)
            return;
        const QPointer<Dialog> alive(this);
        result_ = mrNone;
        opening_ = true;
        guarded([this] { FormShow(); });
        if (!alive || !std::exchange(opening_, false))
            return; // FormShow closed it
        keepEnterForDefaultButton();
        if (QWidget* above = isModal() ? frontWindow() : owner_.data(); above && isWindow() && !parentWidget()) {
            create();
            windowHandle()->setTransientParent(above->windowHandle());
        }
    }
    QDialog::setVisible(visible);
}

void Dialog::keepEnterForDefaultButton() {
    // Qt would make the first button the default. In a button box the default follows the focus, as in any message.
    for (auto* button : findChildren<QPushButton*>())
        if (button->window() == this && !button->parent()->inherits("QDialogButtonBox"))
            button->setAutoDefault(false);
}

int runModal(QDialog& dialog) {
    const QPointer<QDialog> alive(&dialog);
    const QPointer<QWidget> behind = frontWindow();
    const bool deletesItself = dialog.testAttribute(Qt::WA_DeleteOnClose);
    const Qt::WindowModality modality = dialog.windowModality();

    const bool busy = QGuiApplication::overrideCursor();
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restoreCursor = qScopeGuard([busy] {
        if (busy)
            QGuiApplication::restoreOverrideCursor();
    });

    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    if (dialog.isVisible())
        dialog.hide(); // a window turns modal only as it is shown
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setResult(0);
    dialog.show();
    if (alive && dialog.isVisible()) {
        if (const auto wait = modalWaiter)
            wait(dialog);
        else
            dialog.exec();
    }

    if (behind && behind->isVisible())
        behind->activateWindow();
    if (!alive)
        return 0;
    dialog.setWindowModality(modality);
    if (deletesItself)
        dialog.deleteLater();
    return dialog.result();
}

void setModalWaiter(std::function<void(QDialog&)> waitUntilHidden) {
    modalWaiter = std::move(waitUntilHidden);
}

} // namespace forms
