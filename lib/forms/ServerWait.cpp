#include "lib/forms/ServerWait.h"

#include "lib/db/Waiting.h"
#include "lib/forms/Dialog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

using namespace std::chrono;

namespace forms {
namespace {

/// How long a statement runs before the window offers to cancel it.
constexpr auto serverWaitDelay = seconds(3);

constexpr auto paintInterval = milliseconds(25);

/// Repaints what has changed and runs nothing else: no timer such as the auto-save, no key and no call queued by
/// later() may start work in the middle of the caller's, which most of these waits are far too short to offer.
void paintUntilDone(db::PendingCall& call, milliseconds longest) {
    QElapsedTimer waiting;
    waiting.start();
    while (!call.waitFor(paintInterval) && !waiting.hasExpired(longest.count()))
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

/// Not a modal dialog of runModal(): its event loop would run the timers. Like any message, it lets queued calls run.
class WaitWindow : public QDialog {
public:
    WaitWindow() : QDialog(frontWindow()) {
        setWindowTitle("Waiting for the Server");
        setWindowModality(Qt::ApplicationModal);
        auto* text = new QLabel("The server is still working on this request.\n"
                                "Cancel stops it, and undoes what it has done.");
        text->setObjectName("message");
        auto* buttons = new QDialogButtonBox;
        QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
        cancel->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 12);
        column->setSpacing(14);
        column->addWidget(text);
        column->addWidget(buttons);
        setFixedSize(sizeHint());
    }

    void reject() override {
        cancelled_ = true;
        hide();
    }

    bool isCancelled() const { return cancelled_; }

private:
    bool cancelled_ = false;
};

} // namespace

void waitForServer(db::PendingCall& call) {
    paintUntilDone(call, serverWaitDelay);
    if (call.waitFor({}))
        return;

    WaitWindow window;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    window.show();
    call.whenDone([dispatcher = QAbstractEventDispatcher::instance()] { dispatcher->wakeUp(); });
    while (!call.waitFor({}) && window.isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::X11ExcludeTimers);
    window.hide();
    if (window.isCancelled() && !call.waitFor({}))
        call.cancel();
    paintUntilDone(call, milliseconds::max());
}

} // namespace forms
