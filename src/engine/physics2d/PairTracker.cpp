/*
 * Compares the pairs of one step with those of the step before by walking two sorted lists side by
 * side, then keeps the newer list for the next comparison.
 */
#include "engine/physics2d/PairTracker.h"

#include <algorithm>

namespace gild {

void PairTracker::Add(uint32_t x, uint32_t y) {
    collecting_.push_back(x < y ? Pair{x, y} : Pair{y, x});
}

void PairTracker::Finish(std::vector<Pair>& ended, std::vector<Pair>& current,
                         std::vector<bool>& began) {
    std::sort(collecting_.begin(), collecting_.end());
    collecting_.erase(std::unique(collecting_.begin(), collecting_.end()), collecting_.end());
    ended.clear();
    began.clear();
    size_t i = 0;
    for (const Pair& p : collecting_) {
        // With (1,2), (1,4) before and (1,4), (2,3) now, (1,2) has ended, (1,4) continues and
        // (2,3) began.
        while (i < previous_.size() && previous_[i] < p) {
            ended.push_back(previous_[i++]);
        }
        const bool continuing = i < previous_.size() && previous_[i] == p;
        if (continuing) {
            ++i;
        }
        began.push_back(!continuing);
    }
    ended.insert(ended.end(), previous_.begin() + static_cast<std::ptrdiff_t>(i), previous_.end());
    previous_.swap(collecting_);
    collecting_.clear();
    current = previous_;
}

// Erasing keeps previous_ sorted, as Finish needs; a forgotten pair that touches again counts as
// new.
void PairTracker::Forget(uint32_t id) {
    std::erase_if(previous_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

} // namespace gild
