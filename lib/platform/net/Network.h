// What all network calls share. Each call blocks, has a time-out, may be made from any thread and throws NetworkError.
// On the main thread the windows keep painting meanwhile; keys, clicks and timers wait until the call is over.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace platform {

/// A server, as "host" or "host:port", and the login for it.
struct Account {
    QString host;
    QString user;
    QString password;
};

/// Its text is fit to show: it holds the server's own answer, if there was one, and never a password.
class NetworkError : public std::runtime_error {
public:
    enum class Kind {
        Unreachable, ///< no server answered
        Failed,      ///< it refused or fell silent, or the request could not be made
    };

    explicit NetworkError(const QString& message, Kind kind = Kind::Failed, bool timedOut = false,
                          bool partlySent = false)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_timedOut(timedOut), m_partlySent(partlySent) {}

    QString message() const { return QString::fromUtf8(what()); }
    bool unreachable() const { return m_kind == Kind::Unreachable; }
    /// The whole time-out went by: a further call to the same server is likely to wait as long.
    bool timedOut() const { return m_timedOut; }
    /// Some of what was to be sent had left: the far end may hold part of it, or all.
    bool partlySent() const { return m_partlySent; }

private:
    Kind m_kind;
    bool m_timedOut;
    bool m_partlySent;
};

/// The longest that the windows go unpainted during a call; one second at first.
void setIdleTimeout(std::chrono::milliseconds timeout);

/// How long a server may stay silent before the call fails; 30 seconds at first.
void setNetworkTimeout(std::chrono::seconds timeout);
std::chrono::seconds networkTimeout();

/// Runs slow work on a thread of its own and passes on what it throws. `meanwhile` is called on the caller's thread,
/// several times a second and once at the end.
void whilePainting(const std::function<void()>& work, const std::function<void()>& meanwhile = {});

/// Waits; on the main thread the windows keep painting meanwhile, and keys, clicks and timers wait.
void pauseWhilePainting(std::chrono::milliseconds time);

} // namespace platform
