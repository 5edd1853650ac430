#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace slowshot {

/// A multicast event. Handlers may add or remove handlers while it is raised: a handler added then
/// waits for the next raise, a removed one is not called any more.
template <class... Args>
class Multicast {
public:
    using Id = uint64_t;

    Id Add(std::function<void(Args...)> handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Remove(Id id) {
        for (auto& h : handlers_)
            if (h.id == id) h.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    void Raise(Args... args) {
        ++depth_;
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i)
            if (handlers_[i].fn) {
                auto fn = handlers_[i].fn;  // the handler may remove itself
                fn(args...);
            }
        if (--depth_ == 0) Compact();
    }
    size_t size() const {
        size_t live = 0;
        for (const auto& h : handlers_) live += h.fn ? 1 : 0;
        return live;
    }
    void Clear() {
        for (auto& h : handlers_) h.fn = nullptr;
        if (depth_ == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> handlers_;
    Id nextId_ = 1;
    int depth_ = 0;
};

}  // namespace slowshot
