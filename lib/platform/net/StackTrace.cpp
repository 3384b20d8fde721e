#include "lib/platform/net/StackTrace.h"

#include <QtCore>
#include <backtrace.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

using Destructor = void (*)(void*);

struct Calls {
    std::array<void*, 64> frames;
    int count = backtrace(frames.data(), frames.size());
};

struct Throw {
    Calls calls;
    Destructor destructor;
};

struct LiveThrows {
    std::mutex mutex;
    std::unordered_map<const void*, Throw> byObject;
};

/// Never destroyed, because libraries throw while the program ends too; a module that is unloaded releases them.
LiveThrows*& liveThrowsPlace() {
    static LiveThrows* throws = new LiveThrows;
    return throws;
}

LiveThrows& liveThrows() {
    return *liveThrowsPlace();
}

/// Stands in for the destructor of each remembered exception.
void forget(void* object) {
    std::unique_lock lock(liveThrows().mutex);
    const Destructor destructor = liveThrows().byObject.extract(object).mapped().destructor;
    lock.unlock();
    if (destructor)
        destructor(object);
}

Destructor remember(void* object, const std::type_info& type, Destructor destructor) {
    if (type == typeid(std::bad_alloc)) // remembering takes memory
        return destructor;
    const Throw record{.destructor = destructor};
    const std::lock_guard lock(liveThrows().mutex);
    liveThrows().byObject.insert_or_assign(object, record);
    return forget;
}

Calls callsOf(const std::exception& error) {
    const std::lock_guard lock(liveThrows().mutex);
    const auto found = liveThrows().byObject.find(dynamic_cast<const void*>(&error));
    return found != liveThrows().byObject.end() ? found->second.calls : Calls{};
}

/// Reads the program's full symbol table, which also names the functions that are not exported.
QString functionAt(const void* address) {
    const auto ignore = [](void*, const char*, int) {};
    static backtrace_state* const state = backtrace_create_state(nullptr, true, ignore, nullptr);
    QString name = "?";
    const auto found = [](void* data, uintptr_t, const char* symbol, uintptr_t, uintptr_t) {
        if (symbol)
            *static_cast<QString*>(data) = demangled(symbol);
    };
    backtrace_syminfo(state, reinterpret_cast<uintptr_t>(address), found, ignore, &name);
    return name;
}

} // namespace

void releaseThrowRecords() {
    delete std::exchange(liveThrowsPlace(), nullptr);
}

QString demangled(const char* symbol) {
    const std::unique_ptr<char, decltype(&free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), free);
    return name ? name.get() : symbol;
}

QString stackTrace(const std::exception& error) {
    const Calls calls = callsOf(error);
    QStringList lines;
    for (int i = 0; i < calls.count; ++i) {
        // A frame holds the return address, which after a call that never returns lies in the next function.
        const char* call = static_cast<const char*>(calls.frames[i]) - 1;
        Dl_info module{};
        dladdr(call, &module);
        const QString function = functionAt(call);
        lines << QString("%1  [%2+0x%3]")
                     .arg(function, QFileInfo(module.dli_fname).fileName(),
                          QString::number(quintptr(call) - quintptr(module.dli_fbase), 16));
        if (function == "__cxa_throw") // the calls so far are our own recording
            lines.clear();
    }
    return lines.join('\n');
}

} // namespace platform

// Every throw expression calls this function; ours comes before the C++ library's, and hands on to it.
extern "C" void __cxxabiv1::__cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
    using Thrower = void (*)(void*, std::type_info*, platform::Destructor);
    static const auto next = reinterpret_cast<Thrower>(dlsym(RTLD_NEXT, "__cxa_throw"));
    next(object, type, platform::remember(object, *type, destructor));
    std::abort();
}
