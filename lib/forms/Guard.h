// Keeps exceptions out of Qt's event loop: every handler runs guarded, and what it throws goes to one handler.
#pragma once

#include <QObject>
#include <exception>
#include <functional>

namespace forms {

using Handler = std::function<void()>;
using ExceptionHandler = std::function<void(const std::exception&)>;

/// Installs the application's exception handler and returns the one before it.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);
/// Told of each exception before the handler is, whichever is installed; tests use it.
void setExceptionObserver(ExceptionHandler observer);
/// Hands an exception to the application's handler.
void handleException(const std::exception& exception);

/// Runs `work`; returns whether it ran to its end. db::Abort ends it silently.
bool guarded(const Handler& work);

/// QObject::connect for a handler that may throw. Whatever this library is given as a Handler is guarded already.
template <class Sender, class Signal>
QMetaObject::Connection on(Sender* sender, Signal signal, const QObject* owner, Handler handler) {
    return QObject::connect(sender, signal, owner, [handler = std::move(handler)] { guarded(handler); });
}

/// Runs `work`, guarded, when control is back in the event loop, unless `owner` has gone by then.
void later(const QObject* owner, Handler work);

/// Runs `work` as later() does once the command that is running has ended: the handler that an event loop called,
/// with all that it ran meanwhile, even in the loops of its waits, though not in those of the windows it opened; the
/// calls that it queued go first. With no command running, as later().
void afterCommand(Handler work);

/// Shows the hourglass while it lives; a dialog opened meanwhile still gets the arrow.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
};

} // namespace forms
