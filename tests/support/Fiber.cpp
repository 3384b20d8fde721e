#include "tests/support/Fiber.h"

#include <cxxabi.h>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <system_error>
#include <utility>

namespace test {
namespace {

constexpr size_t stackSize = 16 << 20;
constexpr size_t guardSize = 64 << 10;

Fiber* entering = nullptr;

} // namespace

Fiber::Fiber(std::function<void()> body) : body_(std::move(body)) {
    void* stack = mmap(nullptr, stackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        throw std::system_error(errno, std::generic_category(), "No memory for a stack");
    mprotect(stack, guardSize, PROT_NONE);
    inside_.stack = stack;
    inside_.stackSize = stackSize;

    getcontext(&inside_.context);
    inside_.context.uc_stack = {.ss_sp = stack, .ss_flags = 0, .ss_size = stackSize};
    makecontext(&inside_.context, &Fiber::enter, 0);
    // Left in place, it makes the address sanitizer forget all it knows of this stack at every switch.
    inside_.context.uc_stack = {};
}

Fiber::~Fiber() {
    ASAN_UNPOISON_MEMORY_REGION(inside_.stack, stackSize);
    munmap(const_cast<void*>(inside_.stack), stackSize);
}

void Fiber::resume() {
    if (ended_)
        return;
    entering = this;
    running_ = true;
    jump(outside_, inside_);
}

void Fiber::suspend() {
    running_ = false;
    jump(inside_, outside_);
}

void Fiber::enter() {
    Fiber& self = *entering;
    self.arrive(nullptr);
    self.body_();
    self.ended_ = true;
    self.suspend();
}

void Fiber::jump(Side& from, Side& to) {
    from.exceptions = std::exchange(*reinterpret_cast<Exceptions*>(abi::__cxa_get_globals()), to.exceptions);
    void* sanitizerState = nullptr;
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_start_switch_fiber(ended_ ? nullptr : &sanitizerState, to.stack, to.stackSize);
#endif
    swapcontext(&from.context, &to.context);
    arrive(sanitizerState);
}

void Fiber::arrive([[maybe_unused]] void* sanitizerState) {
#ifdef __SANITIZE_ADDRESS__
    Side& from = running_ ? outside_ : inside_;
    __sanitizer_finish_switch_fiber(sanitizerState, &from.stack, &from.stackSize);
#endif
}

} // namespace test
