#pragma once
// Callbacks: an event with zero or more listeners. Invoking an event with no listeners, or an
// empty Action, does nothing. Listeners may add or remove listeners while being invoked; the
// change applies from the next Invoke.
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    std::size_t AddListener(Listener l) {
        listeners_.push_back({++next_, std::move(l)});
        return next_;
    }
    void RemoveListener(std::size_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t Count() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        std::size_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::size_t next_ = 0;
};

// A parameterless callback that may be absent.
using Action = std::function<void()>;
inline void InvokeAction(const Action& a) {
    if (a) a();
}

}  // namespace engine
