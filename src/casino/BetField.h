#pragma once
// BetField: the bet controls of one game, working on its bet field and its selection
// (`CoinsSelected`) by the game's BetRules. The controls write both; typing changes only
// the field, and a round takes its bet from the field when it starts.

#include "casino/BetRules.h"

#include <functional>
#include <optional>

namespace gild {

class InputField;

class BetField {
public:
    BetField(const BetRules& rules, InputField*& field, int& selection)
        : rules_(rules), field_(field), selection_(selection) {}

    void Min() { Set(rules_.minBet); }
    void Max() { Set(rules_.maxBet); }
    void Gold100() { Set(rules_.gold100); }
    void Gold200() { Set(rules_.gold200); }
    void Gold300() { Set(rules_.gold300); }
    /// One step down, not below the lowest bet. A field without a number is left as it is.
    void Minus();
    /// One step up, not above the highest bet. A field without a number is left as it is.
    void Plus();
    /// A quick bet: writes `bet` into the field and the selection and runs `start` (the
    /// game's round start). When the round is refused, the field and the selection go back
    /// to what they held. Returns what `start` returned.
    bool Quick(int bet, const std::function<bool()>& start);
    /// The reset: the reset bet into the field (and the selection, where the rules say so).
    void Reset();
    /// Writes `bet` into the field and the selection.
    void Set(int bet);
    /// Writes the text into the field only.
    void SetFieldText(int bet);
    /// The field's number, or none.
    std::optional<int> Read() const;

private:
    const BetRules& rules_;
    InputField*& field_;
    int& selection_;
};

} // namespace gild
