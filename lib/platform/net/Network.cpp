#include "lib/platform/net/Network.h"

#include <QtCore>
#include <future>
#include <thread>

using namespace std::chrono_literals;

namespace platform {
namespace {

std::atomic idleTimeout = 1000ms;
std::atomic silenceTimeout = 30s;

} // namespace

void setIdleTimeout(std::chrono::milliseconds timeout) {
    idleTimeout = timeout;
}

void setNetworkTimeout(std::chrono::seconds timeout) {
    silenceTimeout = timeout;
}

std::chrono::seconds networkTimeout() {
    return silenceTimeout;
}

void whilePainting(const std::function<void()>& work, const std::function<void()>& meanwhile) {
    const bool onMainThread = qApp && qApp->thread() == QThread::currentThread();
    auto outcome = std::async(std::launch::async, work);
    QDeadlineTimer nextPaint(idleTimeout.load());
    for (bool done = false; !done;) {
        done = outcome.wait_for(25ms) == std::future_status::ready;
        if (meanwhile)
            meanwhile();
        if (!done && onMainThread && nextPaint.hasExpired()) {
            // A timer such as the auto-save must not start work in the middle of the caller's.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
            nextPaint.setRemainingTime(idleTimeout.load());
        }
    }
    outcome.get();
}

void pauseWhilePainting(std::chrono::milliseconds time) {
    const bool onMainThread = qApp && qApp->thread() == QThread::currentThread();
    for (const QDeadlineTimer deadline(time); !deadline.hasExpired();) {
        if (onMainThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        std::this_thread::sleep_for(std::min(std::chrono::milliseconds(deadline.remainingTime()), 5ms));
    }
}

} // namespace platform
