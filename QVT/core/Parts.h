// One instance of each type, made on first use: where a module keeps its state, so that it ends with the session.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

class TParts {
public:
    TParts() = default;
    TParts(const TParts&) = delete;
    ~TParts() { clear(); }

    template <class T>
    T& get() {
        if (T* existing = find<T>())
            return *existing;
        // Made before it is listed, so that the parts its constructor asks for outlive it.
        const auto part = std::make_shared<T>();
        parts_.push_back({typeid(T), part});
        return *part;
    }

    /// Null when it has not been made.
    template <class T>
    T* find() const {
        for (const auto& [type, part] : parts_)
            if (type == typeid(T))
                return static_cast<T*>(part.get());
        return nullptr;
    }

    /// The last made goes first.
    void clear() {
        while (!parts_.empty()) {
            const auto last = std::move(parts_.back().second);
            parts_.pop_back();
        }
    }

private:
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> parts_;
};
