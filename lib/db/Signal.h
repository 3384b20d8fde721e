// A list of hooks. Unlike Qt's signals it lets an exception pass from a hook to whoever raised it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <functional>
#include <memory>
#include <vector>

namespace db {

template <class... Args>
class Signal {
public:
    using Hook = std::function<void(Args...)>;

    /// For good: the hook must not capture anything that dies before the signal does.
    void connect(Hook hook) { add({false, nullptr, std::move(hook)}); }
    /// Until `owner` is destroyed or disconnected.
    void connect(const QObject* owner, Hook hook) { add({true, owner, std::move(hook)}); }

    void disconnect(const QObject* owner) {
        for (const auto& entry : entries_)
            if (entry->owner == owner)
                entry->owner = nullptr;
    }

    /// Silences the signal while the result lives.
    [[nodiscard]] auto block() {
        ++blocked_;
        return qScopeGuard([this] { --blocked_; });
    }

    /// Blocked, or never connected.
    bool isSilent() const { return blocked_ > 0 || entries_.empty(); }

    void operator()(Args... args) const {
        if (isSilent())
            return;
        // A copy, as a hook may connect or disconnect others.
        for (const auto entries = entries_; const auto& entry : entries)
            if (entry->alive())
                entry->hook(args...);
    }

private:
    struct Entry {
        bool owned;
        QPointer<const QObject> owner;
        Hook hook;
        bool alive() const { return !owned || owner; }
    };

    void add(Entry entry) {
        std::erase_if(entries_, [](const auto& each) { return !each->alive(); });
        entries_.push_back(std::make_shared<Entry>(std::move(entry)));
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int blocked_ = 0;
};

} // namespace db
