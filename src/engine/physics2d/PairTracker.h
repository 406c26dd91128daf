#pragma once
// PairTracker: turns the set of pairs in contact after each step into begin / continue /
// end events. Pairs are keyed by the two colliders' ids. Internal to physics2d.

#include <cstdint>
#include <vector>

namespace gild {

class PairTracker {
public:
    struct Pair {
        uint32_t a = 0; // the lower id
        uint32_t b = 0;
        bool operator==(const Pair&) const = default;
        auto operator<=>(const Pair&) const = default;
    };

    /// Collects the pairs of this step (any order, duplicates allowed).
    void Add(uint32_t x, uint32_t y);
    /// Ends the step: `ended` = pairs of the last step missing now, `current` = every pair
    /// of this step in (a, b) order with `began` marking the new ones.
    void Finish(std::vector<Pair>& ended, std::vector<Pair>& current, std::vector<bool>& began);
    /// Drops every pair of `id` without an end event (a collider switched off).
    void Forget(uint32_t id);

private:
    std::vector<Pair> previous_; // sorted
    std::vector<Pair> collecting_;
};

} // namespace gild
