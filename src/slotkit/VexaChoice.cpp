/*
 * Add keeps the entries and their total, and Rebuild derives from them the one lookup form that
 * fits: a direct table, a cumulative table, or none when a weight is negative. Choice range-checks
 * the draw and reads the direct table itself, leaving the other two forms to ChoiceSlow.
 */
#include "slotkit/VexaChoice.h"

#include "engine/Log.h"

#include <algorithm>
#include <limits>

namespace Vexa {

void VexaChoice::Clear() {
    IDs_.clear();
    Values_.clear();
    ValueTotal_ = 0;
    hasNegative_ = false;
    direct_.clear();
    cumulative_.clear();
}

void VexaChoice::Add(int32_t id, int32_t value) {
    if (value == 0) {
        return;
    }
    // Summed in 64 bits so the range check sees the true total before anything is stored.
    const int64_t total = static_cast<int64_t>(ValueTotal_) + value;
    if (!GILD_ASSERT(total <= std::numeric_limits<int32_t>::max() &&
                         total >= std::numeric_limits<int32_t>::min(),
                     "chooser weights add up beyond the int32 range")) {
        return;
    }
    IDs_.push_back(id);
    Values_.push_back(value);
    ValueTotal_ = static_cast<int32_t>(total);
    hasNegative_ = hasNegative_ || value < 0;
    Rebuild();
}

void VexaChoice::Rebuild() {
    direct_.clear();
    cumulative_.clear();
    // Negative weights cannot be repeated as table entries or kept as ascending ends, so both
    // tables stay empty.
    if (hasNegative_) {
        return;
    }
    // Weights 2 and 3 for ids 7 and 9 give 7 7 9 9 9, so draw 2 yields 9.
    if (ValueTotal_ <= kDirectTableMax) {
        direct_.reserve(static_cast<size_t>(ValueTotal_));
        for (size_t i = 0; i < IDs_.size(); ++i) {
            direct_.insert(direct_.end(), static_cast<size_t>(Values_[i]), IDs_[i]);
        }
        return;
    }
    int64_t end = 0;
    for (const int32_t value : Values_) {
        end += value;
        cumulative_.push_back(end);
    }
}

int32_t VexaChoice::ChoiceSlow(int32_t choice) const {
    if (!cumulative_.empty()) {
        // The first entry whose share ends after the draw is the one the walk stops at.
        const auto it =
            std::upper_bound(cumulative_.begin(), cumulative_.end(), static_cast<int64_t>(choice));
        return IDs_[static_cast<size_t>(it - cumulative_.begin())];
    }
    int64_t left = choice;
    for (size_t i = 0; i < IDs_.size(); ++i) {
        if (left < Values_[i]) {
            return IDs_[i];
        }
        left -= Values_[i];
    }
    return -1;
}

} // namespace Vexa
