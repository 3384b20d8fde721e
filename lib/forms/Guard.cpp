#include "lib/forms/Guard.h"

#include "lib/db/Error.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace forms {
namespace {

ExceptionHandler installedHandler;
ExceptionHandler installedObserver;

/// A guarded handler that an event loop called directly, and what is to follow its end.
struct Command {
    int loopLevel;
    std::vector<Handler> afterwards;
};

/// Those of the windows' thread, innermost last. A modal window's loop runs commands of its own; a wait that only lets
/// events through does not. Not thread_local: a library with such a variable can no longer be unloaded.
std::vector<Command> commands;

bool onWindowsThread() {
    return qApp && QThread::currentThread() == qApp->thread();
}

/// Marks the command that a guarded handler begins, unless one of the same event loop is running already.
class CommandScope {
public:
    CommandScope() {
        if (!onWindowsThread())
            return;
        const int level = QThread::currentThread()->loopLevel();
        begins_ = commands.empty() || commands.back().loopLevel != level;
        if (begins_)
            commands.push_back({level, {}});
    }
    ~CommandScope() {
        if (!begins_)
            return;
        const std::vector<Handler> afterwards = std::move(commands.back().afterwards);
        commands.pop_back();
        for (const Handler& work : afterwards)
            if (qApp)
                later(qApp, work);
    }
    CommandScope(const CommandScope&) = delete;

private:
    bool begins_ = false;
};

/// The handler is the last stop, so whatever it throws in its turn can only be logged.
void tell(ExceptionHandler listener, const std::exception& exception) {
    try {
        listener(exception);
    } catch (const db::Abort&) {
    } catch (const std::exception& another) {
        qWarning("While handling \"%s\": %s", exception.what(), another.what());
    }
}

} // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler) {
    return std::exchange(installedHandler, std::move(handler));
}

void setExceptionObserver(ExceptionHandler observer) {
    installedObserver = std::move(observer);
}

void handleException(const std::exception& exception) {
    if (installedObserver)
        tell(installedObserver, exception);
    if (installedHandler)
        tell(installedHandler, exception);
    else
        qWarning("Unhandled exception: %s", exception.what());
}

bool guarded(const Handler& work) {
    const CommandScope command;
    try {
        if (work)
            work();
        return true;
    } catch (const db::Abort&) {
    } catch (const std::exception& exception) {
        handleException(exception);
    } catch (...) {
        handleException(std::runtime_error("An exception of an unknown type was thrown."));
    }
    return false;
}

void later(const QObject* owner, Handler work) {
    QTimer::singleShot(0, owner, [work = std::move(work)] { guarded(work); });
}

void afterCommand(Handler work) {
    if (!onWindowsThread() || commands.empty())
        return later(qApp, std::move(work));
    commands.back().afterwards.push_back(std::move(work));
}

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace forms
