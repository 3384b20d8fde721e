#include "tests/support/Stage.h"

#include "lib/db/Error.h"
#include "lib/forms/Dialog.h"
#include "tests/support/Screen.h"

namespace test {
namespace {

/// A program that keeps itself busy with a timer counts as settled after so many rounds of its event loop.
constexpr int mostRounds = 200;
constexpr int mostDialogsToUnwind = 50;
constexpr std::chrono::seconds longestStep(120);

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

bool takesFocus(const QWidget* widget) {
    const auto type = widget->windowType();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           !widget->testAttribute(Qt::WA_ShowWithoutActivating);
}

bool belongsTo(const QWidget* window, const QWidget* owner) {
    // A dialog without a parent belongs to the window that it was opened over.
    if (window->windowHandle() && owner->windowHandle() && owner->windowHandle()->isAncestorOf(window->windowHandle()))
        return true;
    while (window && window != owner)
        window = window->parentWidget();
    return window != nullptr;
}

/// A window manager keeps a window that stays on top, and the windows opened over it, above all the others.
bool standsAbove(const QWidget* window) {
    if (window->windowFlags() & Qt::WindowStaysOnTopHint)
        return true;
    for (const QWindow* handle = window->windowHandle(); handle; handle = handle->transientParent())
        if (handle->flags() & Qt::WindowStaysOnTopHint)
            return true;
    return false;
}

} // namespace

std::shared_ptr<Stage> Stage::shared() {
    static std::weak_ptr<Stage> current;
    auto stage = current.lock();
    if (!stage)
        current = stage = std::make_shared<Stage>();
    return stage;
}

Stage::Stage() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (takesFocus(window))
            stackingOrder_.insert(window->isActiveWindow() ? stackingOrder_.size() : 0, window);
    watchdog_.setSingleShot(true);
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &Stage::aboutToBlock);
    forms::setModalWaiter([this](QDialog& dialog) { waitUntilHidden(dialog); });
    forms::setExceptionObserver([this](const std::exception& exception) { noteException(exception); });
    perform();
}

Stage::~Stage() {
    unwind();
    ending_ = unwinding_ = true;
    perform([] { QCoreApplication::exit(); });
    forms::setModalWaiter({});
    forms::setExceptionObserver({});
}

void Stage::runApplication() {
    applicationLevel_ = loopLevel() + 1;
    while (!ending_) {
        try {
            QApplication::exec();
            hasQuit_ = true;
        } catch (const std::exception& exception) {
            problems << QString("An exception left the event loop: %1").arg(exception.what());
        } catch (const db::Abort&) {
            problems << "An abort left the event loop.";
        }
    }
}

void Stage::perform(std::function<void()> action) {
    if (action)
        forms::later(this, std::move(action));
    rounds_ = quietRounds_ = 0;
    watchdog_.start(longestStep);
    fiber_.resume();
    watchdog_.stop();
}

void Stage::aboutToBlock() {
    if (!fiber_.isRunning())
        return;
    if (!watchdog_.isActive()) {
        problems << "The program did not come back to its user.";
        fiber_.suspend();
    } else if (!waitsForUser()) {
        return;
    } else if (++rounds_ > mostRounds || (++quietRounds_ > 2 && !activateFrontWindow())) {
        fiber_.suspend();
    }
    QAbstractEventDispatcher::instance()->wakeUp();
}

// Any other inner loop is the program waiting for something of its own, in the middle of a step.
bool Stage::waitsForUser() const {
    if (loopLevel() == (waits_.empty() ? applicationLevel_ : waits_.back().level))
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    const bool hasOwnLoop = qobject_cast<const QDialog*>(modal) && !qobject_cast<const QProgressDialog*>(modal) &&
                            std::ranges::none_of(waits_, [&](const Wait& wait) { return wait.dialog == modal; });
    return hasOwnLoop || QApplication::activePopupWidget();
}

bool Stage::activateFrontWindow() {
    QWidget* front = frontWindow();
    if (!front || QGuiApplication::focusWindow() == front->windowHandle())
        return false;
    front->activateWindow();
    quietRounds_ = 0;
    return true;
}

bool Stage::eventFilter(QObject* watched, QEvent* event) {
    quietRounds_ = 0;
    const auto type = event->type();
    if (type == QEvent::Hide) {
        for (const Wait& wait : waits_)
            if (wait.dialog == watched)
                wait.loop->quit();
    } else if (type == QEvent::Show || type == QEvent::WindowActivate) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && takesFocus(widget)) {
            stackingOrder_.removeIf([&](const auto& each) { return !each || each == widget; });
            stackingOrder_ << widget;
        }
    }
    return false;
}

QList<QWidget*> Stage::windows() const {
    QList<QWidget*> shown;
    for (const auto& window : stackingOrder_)
        if (window && window->isVisible() && window->isWindow())
            shown << window;
    if (const QWidget* modal = QApplication::activeModalWidget())
        std::ranges::stable_partition(shown, [&](QWidget* window) { return !belongsTo(window, modal); });
    std::ranges::stable_partition(shown, [](const QWidget* window) { return !standsAbove(window); });
    return shown;
}

QWidget* Stage::frontWindow() const {
    const auto shown = windows();
    return shown.isEmpty() ? nullptr : shown.last();
}

void Stage::waitUntilHidden(QDialog& dialog) {
    if (!fiber_.isRunning() || unwinding_) {
        if (!unwinding_)
            problems << describe(dialog) + " was opened outside a step; call the program through run().";
        dialog.hide();
        // The program may ask again and again until it likes the answer.
        if (++refusedDialogs_ > mostDialogsToUnwind)
            throw db::Abort();
        return;
    }

    QEventLoop loop;
    const QPointer<QDialog> alive(&dialog);
    bool orphaned = false;
    connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A test that ends early destroys its windows, which must not delete a dialog that lives on this stack.
    if (QWidget* parent = dialog.parentWidget())
        connect(parent, &QObject::destroyed, &loop, [&] {
            if (!alive || fiber_.isRunning())
                return;
            if (isPrompt(&dialog))
                problems << "Nobody answered " + describe(dialog);
            orphaned = true;
            dialog.setParent(nullptr);
        });
    if (dialog.isVisible()) {
        waits_.push_back({alive, &loop, loopLevel() + 1});
        const auto pop = qScopeGuard([this] { waits_.pop_back(); });
        loop.exec();
    }
    // Whoever waits for the answer has gone with the window.
    if (orphaned || (!alive && unwinding_))
        throw db::Abort();
    if (alive)
        dialog.hide();
}

void Stage::unwind() {
    const QScopedValueRollback rollback(unwinding_, true);
    refusedDialogs_ = 0;
    for (int attempt = 0; attempt < mostDialogsToUnwind; ++attempt) {
        const QPointer<QWidget> open =
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (!open && waits_.empty())
            break;
        perform([open] {
            if (open)
                open->hide();
        });
    }
}

void Stage::noteException(const std::exception& exception) {
    const QString text = QString::fromUtf8(exception.what());
    const auto announced = std::ranges::find_if(announcedExceptions, [&](auto& part) { return text.contains(part); });
    if (announced != announcedExceptions.end())
        announcedExceptions.erase(announced);
    else
        problems << "An exception reached the application's handler: " + text;
}

} // namespace test
