#include "lib/forms/Guard.h"

#include "lib/db/Error.h"

#include <QGuiApplication>
#include <QTimer>

namespace forms {
namespace {

ExceptionHandler installedHandler;
ExceptionHandler installedObserver;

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

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace forms
