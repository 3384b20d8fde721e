// How the thread that talks to the windows waits for the server's longer answers: the running of a statement and its
// first rows, which is where the server does the work of a report, a search or a run. A waiter keeps the windows
// painted meanwhile and may let the user give the statement up; the layer itself shows nothing.
//
//     db::setWaiter([](db::PendingCall& call) {
//         while (!call.waitFor(std::chrono::milliseconds(25)))
//             paint();
//     });
#pragma once

#include <chrono>
#include <functional>

namespace db {

/// A call to the server that is under way on a worker thread.
class PendingCall {
public:
    virtual ~PendingCall() = default;

    /// Waits at most `time`; true once the server has answered, or the call has failed.
    virtual bool waitFor(std::chrono::microseconds time) = 0;
    /// `wake` runs once, on the worker as the answer comes, or at once if it has come already. It must be quick.
    virtual void whenDone(std::function<void()> wake) = 0;
    /// Asks the server to give the statement up, which it undoes. The command then ends silently, as db::Abort does,
    /// and the connection stays. A server that has fallen silent is given up on as before.
    virtual void cancel() = 0;
    virtual bool isCancelled() const = 0;
};

/// Hands the longer calls of the thread that calls this to a worker, and `waiter` waits for them; it must not return
/// before the call has come back. An empty waiter makes every call on the caller's thread again. A call that a waiter
/// makes while it waits runs on its own thread.
void setWaiter(std::function<void(PendingCall&)> waiter);

} // namespace db
