#pragma once
// A list of listeners that can be added and removed while it is being
// invoked: removal during an invocation takes effect at once (the removed
// listener is not called later in that pass), additions wait for the next.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id AddListener(Listener l) {
        const Id id = next_++;
        listeners_.push_back({id, std::move(l), true});
        return id;
    }
    void RemoveListener(Id id) {
        for (auto& e : listeners_)
            if (e.id == id) e.live = false;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e.live = false;
        Compact();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& e : listeners_) n += e.live ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!listeners_[i].live || !listeners_[i].fn) continue;
            Listener fn = listeners_[i].fn;  // the listener may remove itself
            fn(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        Id id;
        Listener fn;
        bool live;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.live; });
    }
    std::vector<Entry> listeners_;
    Id next_ = 1;
    int depth_ = 0;
};
