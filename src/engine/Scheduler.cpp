#include "engine/Scheduler.h"

#include "engine/Clock.h"

#include <algorithm>

namespace gild {

uint64_t Scheduler::Schedule(Behaviour* owner, CallKey key, std::function<void()> fn, double due,
                             float period) {
    const uint64_t id = nextId_++;
    const uint64_t seq = nextSeq_++;
    auto& owned = byOwner_[owner];
    calls_.emplace(id, Call{owner, key, std::move(fn), due, period, seq, owned.size()});
    owned.push_back(id);
    queue_.push({due, seq, id});
    return id;
}

void Scheduler::Forget(uint64_t id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) {
        return;
    }
    auto owned = byOwner_.find(it->second.owner);
    if (owned != byOwner_.end()) {
        // Swap-remove: the owner's last call takes this one's slot.
        auto& ids = owned->second;
        const size_t slot = it->second.ownerSlot;
        ids[slot] = ids.back();
        calls_.at(ids[slot]).ownerSlot = slot;
        ids.pop_back();
        if (ids.empty()) {
            byOwner_.erase(owned);
        }
    }
    calls_.erase(it);
}

void Scheduler::Cancel(uint64_t id) {
    Forget(id); // its queue entry is skipped when it comes up
}

void Scheduler::CancelOwner(const Behaviour* owner) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) {
        return;
    }
    for (uint64_t id : owned->second) {
        calls_.erase(id);
    }
    byOwner_.erase(owned);
}

void Scheduler::CancelKey(const Behaviour* owner, const CallKey& key) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) {
        return;
    }
    std::vector<uint64_t> matching;
    for (uint64_t id : owned->second) {
        if (calls_.at(id).key == key) {
            matching.push_back(id);
        }
    }
    for (uint64_t id : matching) {
        Forget(id);
    }
}

bool Scheduler::IsPending(const Behaviour* owner, const CallKey* key) const {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) {
        return false;
    }
    if (!key) {
        return !owned->second.empty();
    }
    return std::any_of(owned->second.begin(), owned->second.end(),
                       [&](uint64_t id) { return calls_.at(id).key == *key; });
}

void Scheduler::RunDue(double now, const std::function<bool(const Behaviour*)>& alive) {
    // Calls scheduled from here on carry a sequence number at or past this mark and wait
    // for the next frame, even when their due time has already come.
    const uint64_t mark = nextSeq_;
    while (!queue_.empty()) {
        const Entry top = queue_.top();
        if (top.due > now + Clock::kDueSlack || top.seq >= mark) {
            break;
        }
        queue_.pop();
        auto it = calls_.find(top.id);
        if (it == calls_.end() || it->second.seq != top.seq) {
            continue; // cancelled, or an old entry of a rescheduled repeating call
        }
        Call& call = it->second;
        if (!alive(call.owner)) {
            Forget(top.id);
            continue;
        }
        const bool repeating = call.period >= 0;
        if (!repeating) {
            auto fn = std::move(call.fn);
            Forget(top.id);
            if (fn) {
                fn();
            }
            continue;
        }
        // Reschedule before running, so the call can cancel itself.
        call.due += call.period;
        if (call.period == 0 || call.due < now) {
            call.due = std::max(call.due, now);
        }
        call.seq = nextSeq_++;
        queue_.push({call.due, call.seq, top.id});
        auto fn = call.fn; // the call may cancel itself while it runs
        if (fn) {
            fn();
        }
    }
}

} // namespace gild
