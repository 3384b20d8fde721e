// How the program waits for a long statement: the windows keep painting, keys, clicks and timers wait, and after a few
// seconds a small window says that the server is still at work and offers to cancel the statement.
#pragma once

#include <chrono>

namespace db {
class PendingCall;
}

namespace forms {

/// For db::setWaiter on the main thread.
void waitForServer(db::PendingCall& call);

/// How long a statement runs before the window offers to cancel it; 3 seconds at first.
void setServerWaitDelay(std::chrono::milliseconds delay);

} // namespace forms
