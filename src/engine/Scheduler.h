#pragma once
// Scheduler: the delayed and repeating calls of every behaviour, on the game clock.
//
// Calls that are due run in due-time order, ties in the order they were scheduled. A call
// scheduled while the due calls run waits for the next frame's run at the earliest. A
// repeating call runs at most once per frame.

#include "engine/CallKey.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace gild {

class Behaviour;

class Scheduler {
public:
    /// `period` < 0: once; ≥ 0: repeating (0 = every frame). Returns the call's id.
    uint64_t Schedule(Behaviour* owner, CallKey key, std::function<void()> fn, double due,
                      float period);
    void Cancel(uint64_t id);
    void CancelOwner(const Behaviour* owner);
    void CancelKey(const Behaviour* owner, const CallKey& key);
    /// With `key` nullptr: any call of the owner.
    bool IsPending(const Behaviour* owner, const CallKey* key) const;
    /// Step 7: runs every call due at `now`. `alive` says whether an owner may still run.
    void RunDue(double now, const std::function<bool(const Behaviour*)>& alive);
    size_t pending() const { return calls_.size(); }

private:
    struct Call {
        Behaviour* owner;
        CallKey key;
        std::function<void()> fn;
        double due;
        float period;
        uint64_t seq;
        size_t ownerSlot; // index in byOwner_[owner], for removal in constant time
    };
    struct Entry {
        double due;
        uint64_t seq;
        uint64_t id;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    void Forget(uint64_t id);

    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    std::unordered_map<uint64_t, Call> calls_;
    std::unordered_map<const Behaviour*, std::vector<uint64_t>> byOwner_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
};

} // namespace gild
