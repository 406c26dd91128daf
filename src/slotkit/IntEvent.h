#pragma once
// A notification with one int32 argument. Any number of listeners can be bound; Invoke
// calls each of them with the value, in the order they were added.

#include <cstdint>
#include <functional>
#include <vector>

namespace Vexa {

class IntEvent {
public:
    using Listener = std::function<void(int32_t)>;

    /// Binds a listener and returns its id for RemoveListener. An empty function is
    /// refused (logged) and gets id 0, which removes nothing.
    int AddListener(Listener listener);
    /// Unbinds the listener with that id; false when there is none.
    bool RemoveListener(int id);
    void RemoveAllListeners();
    /// Calls every listener with `value`. A listener may add or remove listeners while it
    /// runs: those changes apply from the next Invoke.
    void Invoke(int32_t value) const;
    size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace Vexa
