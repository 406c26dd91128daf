/*
 * Keeps callbacks in a vector under rising ids and calls them in turn with an int32 value.
 */
#include "slotkit/IntEvent.h"

#include "engine/Log.h"

#include <algorithm>

namespace Vexa {

int IntEvent::AddListener(Listener listener) {
    if (!GILD_ASSERT(listener, "IntEvent listener is empty")) {
        return 0;
    }
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

bool IntEvent::RemoveListener(int id) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) {
        return false;
    }
    listeners_.erase(it);
    return true;
}

void IntEvent::RemoveAllListeners() {
    listeners_.clear();
}

void IntEvent::Invoke(int32_t value) const {
    // A listener may change listeners_ while it runs; looping over a copy keeps the iteration
    // valid, and a listener removed midway is still called this time.
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
        entry.listener(value);
    }
}

} // namespace Vexa
