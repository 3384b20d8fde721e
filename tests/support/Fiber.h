// A second stack on the same thread, which runs only between resume() and suspend().
#pragma once

#include <functional>
#include <ucontext.h>

namespace test {

class Fiber {
public:
    /// `body` must not throw.
    explicit Fiber(std::function<void()> body);
    ~Fiber();
    Fiber(const Fiber&) = delete;

    /// From outside: runs the body until it suspends itself or ends.
    void resume();
    /// From inside: returns from resume().
    void suspend();
    bool isRunning() const { return running_; }
    bool hasEnded() const { return ended_; }

private:
    /// The C++ runtime's record of the exceptions in flight. It keeps one for each thread; each stack needs its own.
    struct Exceptions {
        void* caught = nullptr;
        unsigned uncaught = 0;
    };
    struct Side {
        ucontext_t context{};
        Exceptions exceptions;
        const void* stack = nullptr;
        size_t stackSize = 0;
    };

    static void enter();
    void jump(Side& from, Side& to);
    void arrive(void* sanitizerState);

    std::function<void()> body_;
    Side inside_;
    Side outside_;
    bool running_ = false;
    bool ended_ = false;
};

} // namespace test
