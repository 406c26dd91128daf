#pragma once
// Signal: a typed list of listeners (button clicks, toggles, value changes).
//
//   button->onClick.AddListener([this] { Spin(); });          // lives as long as the signal
//   button->onClick.AddListener(this, [this] { Spin(); });    // ends with behaviour `this`
//
// A listener tied to a behaviour stops being called once that behaviour is destroyed.
// Listeners added or removed while the signal runs take effect from its next run.

#include <functional>
#include <memory>
#include <vector>

namespace gild {

class Behaviour;
std::weak_ptr<const void> LifeTokenOf(const Behaviour& b);

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(Listener fn) { return Add(std::move(fn), {}, false); }
    /// Adds a listener that ends with `owner`.
    int AddListener(const Behaviour* owner, Listener fn) {
        return Add(std::move(fn), LifeTokenOf(*owner), true);
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        const auto snapshot = listeners_;
        bool anyGone = false;
        for (const Entry& e : snapshot) {
            if (e.owned && e.owner.expired()) {
                anyGone = true;
                continue;
            }
            e.fn(args...);
        }
        if (anyGone) {
            std::erase_if(listeners_, [](const Entry& e) { return e.owned && e.owner.expired(); });
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        std::weak_ptr<const void> owner;
        bool owned;
    };
    int Add(Listener fn, std::weak_ptr<const void> owner, bool owned) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(fn), std::move(owner), owned});
        return id;
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace gild
