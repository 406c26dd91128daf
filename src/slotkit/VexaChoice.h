#pragma once
// A weighted chooser over integer ids: turns a uniform draw in [0, ValueTotal) into an id.
//
// Choice(c) walks the entries in insertion order and returns the first id whose weight is
// larger than what is left of c (subtracting each weight passed over), so id i comes up
// with probability Values[i] / ValueTotal. The walk's answer is kept in a lookup table
// (small totals) or a cumulative table searched by halving (large ones), so a draw costs
// the same whatever the number of entries and always returns exactly the walk's id.

#include <cstdint>
#include <vector>

namespace Vexa {

class VexaChoice {
public:
    /// Totals up to this size are answered from a table with one entry per draw value.
    static constexpr int32_t kDirectTableMax = 4096;

    /// Empties the chooser; ValueTotal becomes 0.
    void Clear();
    /// Appends `id` with weight `value`; a weight of 0 is skipped. A total that would
    /// leave the int32 range is refused (logged) and the chooser is left unchanged.
    void Add(int32_t id, int32_t value);
    /// The id for draw `choice`; -1 when choice < 0, choice >= ValueTotal, or the chooser
    /// is empty.
    int32_t Choice(int32_t choice) const {
        if (choice < 0 || choice >= ValueTotal_) {
            return -1;
        }
        if (!direct_.empty()) {
            return direct_[static_cast<uint32_t>(choice)];
        }
        return ChoiceSlow(choice);
    }

    const std::vector<int32_t>& IDs() const { return IDs_; }       ///< ids, insertion order
    const std::vector<int32_t>& Values() const { return Values_; } ///< weight of each id
    int32_t ValueTotal() const { return ValueTotal_; }             ///< sum of the weights

private:
    int32_t ChoiceSlow(int32_t choice) const;
    void Rebuild();

    std::vector<int32_t> IDs_;
    std::vector<int32_t> Values_;
    int32_t ValueTotal_ = 0;
    bool hasNegative_ = false;        // the walk itself answers when a weight is negative
    std::vector<int32_t> direct_;     // draw value -> id, for small positive totals
    std::vector<int64_t> cumulative_; // end of each entry's share, for large totals
};

} // namespace Vexa
