#include "lib/db/Waiting.h"

#include "lib/db/detail/Attachment.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace std::chrono;

namespace db {
namespace {

/// Calls come in bursts, a row read or two apart, so each side looks out for the other this long before it sleeps.
/// Waking a sleeping thread costs more than most calls to a server nearby.
constexpr microseconds Attentive(200);
/// What is answered within this is waited for without a word.
constexpr milliseconds Prompt(40);

class Call final : public PendingCall {
public:
    Call(isc_db_handle database, const std::function<ISC_STATUS()>& work) : database_(database), work_(work) {}

    void run() {
        const ISC_STATUS result = work_();
        std::function<void()> wake;
        {
            const std::lock_guard lock(mutex_);
            result_ = result;
            done_.store(true, std::memory_order_release);
            wake = std::move(wake_);
        }
        answered_.notify_all();
        if (wake)
            wake();
    }

    ISC_STATUS result() const { return result_; }

    bool waitFor(microseconds time) override {
        for (const auto until = steady_clock::now() + std::min(time, Attentive); steady_clock::now() < until;)
            for (int spin = 0; spin < 64; ++spin)
                if (done_.load(std::memory_order_acquire))
                    return true;
                else
                    std::this_thread::yield();
        std::unique_lock lock(mutex_);
        return answered_.wait_for(lock, time, [this] { return done_.load(); });
    }

    void whenDone(std::function<void()> wake) override {
        std::unique_lock lock(mutex_);
        if (!done_) {
            wake_ = std::move(wake);
            return;
        }
        lock.unlock();
        wake();
    }

    void cancel() override {
        cancelled_ = true;
        fb_cancel_operation(Status(), &database_, fb_cancel_raise);
    }

    bool isCancelled() const override { return cancelled_; }

private:
    isc_db_handle database_;
    const std::function<ISC_STATUS()>& work_; // lives on the caller's stack until the call is done
    std::mutex mutex_;
    std::condition_variable answered_;
    std::atomic<bool> done_ = false;
    ISC_STATUS result_ = 0;
    std::function<void()> wake_;
    bool cancelled_ = false;
};

/// One thread that makes the calls, as the caller waits for each in turn.
class Worker {
public:
    /// Never destroyed, as its thread outlives main().
    static Worker& instance() {
        static auto* worker = new Worker;
        return *worker;
    }

    void start(std::shared_ptr<Call> call) {
        {
            const std::lock_guard lock(mutex_);
            next_ = std::move(call);
            ready_.store(true, std::memory_order_release);
        }
        arrived_.notify_one();
    }

private:
    Worker() {
        std::thread([this] {
            for (;;)
                take()->run();
        }).detach();
    }

    std::shared_ptr<Call> take() {
        for (const auto until = steady_clock::now() + Attentive; !ready_.load(std::memory_order_acquire);) {
            std::this_thread::yield();
            if (steady_clock::now() > until)
                break;
        }
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return ready_.load(); });
        ready_ = false;
        return std::move(next_);
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::atomic<bool> ready_ = false;
    std::shared_ptr<Call> next_;
};

struct Waiter {
    std::function<void(PendingCall&)> wait;
    std::thread::id thread;
    bool isWaiting = false;
};

Waiter& current() {
    static Waiter waiter;
    return waiter;
}

} // namespace

void setWaiter(std::function<void(PendingCall&)> waiter) {
    current() = {std::move(waiter), std::this_thread::get_id(), false};
}

ISC_STATUS Attachment::await(Status& status, const std::function<ISC_STATUS(ISC_STATUS*)>& call) {
    Waiter& waiter = current();
    if (!waiter.wait || waiter.isWaiting || std::this_thread::get_id() != waiter.thread)
        return call(status);

    const std::function<ISC_STATUS()> work = [&] { return call(status); };
    const auto pending = std::make_shared<Call>(*handle(), work);
    ++callsAway_;
    const auto back = qScopeGuard([&] {
        // Whatever happens here, the call uses this stack until it is done.
        while (!pending->waitFor(seconds(1))) {
        }
        if (--callsAway_ == 0)
            afterWait();
    });
    Worker::instance().start(pending);
    if (!pending->waitFor(Prompt)) {
        const QScopedValueRollback waiting(waiter.isWaiting, true);
        waiter.wait(*pending);
    }
    if (pending->result() != 0 && pending->isCancelled() && status.has(isc_cancelled))
        throw Abort();
    return pending->result();
}

} // namespace db
