// How the program waits for a long statement: what has changed is repainted and nothing else runs, and after a few
// seconds a small window says that the server is still at work and offers to cancel the statement.
#pragma once

namespace db {
class PendingCall;
}

namespace forms {

/// For db::setWaiter on the main thread.
void waitForServer(db::PendingCall& call);

} // namespace forms
