#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

/// Listeners of one happening (a click, a switch flipped, a popup shown). A listener added while
/// the event is raised waits for the next time; a clear during the call takes effect at once.
template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        listeners_.clear();
        ++generation_;
    }
    bool empty() const { return listeners_.empty(); }

    void Invoke(Args... args) {
        const size_t n = listeners_.size();
        const uint64_t generation = generation_;
        for (size_t i = 0; i < n && generation == generation_ && i < listeners_.size(); ++i) {
            auto listener = listeners_[i];  // the call may add listeners and move the vector
            listener(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
    uint64_t generation_ = 0;
};

}  // namespace engine::ui
