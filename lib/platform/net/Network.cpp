#include "lib/platform/net/Network.h"

#include <QtCore>
#include <future>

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

} // namespace platform
