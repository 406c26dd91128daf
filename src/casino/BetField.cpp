#include "casino/BetField.h"

#include "engine/ui/InputField.h"

#include <algorithm>

namespace gild {

void BetField::Minus() {
    const int v = Read().value_or(rules_.lowest);
    Set(std::max(rules_.lowest, v - rules_.step));
}

void BetField::Plus() {
    const int v = Read().value_or(rules_.lowest);
    // Widened so a huge typed number cannot overflow on the way to the clamp.
    const long long up = static_cast<long long>(v) + rules_.step;
    Set(static_cast<int>(std::clamp<long long>(up, rules_.lowest, rules_.highest)));
}

void BetField::Reset() {
    SetFieldText(rules_.resetBet);
    if (rules_.resetSetsSelection) {
        selection_ = rules_.resetBet;
    }
}

void BetField::Set(int bet) {
    SetFieldText(bet);
    selection_ = bet;
}

void BetField::SetFieldText(int bet) {
    if (field_) {
        field_->SetText(std::to_string(bet));
    }
}

std::optional<int> BetField::Read() const {
    return field_ ? ParseBet(field_->text()) : std::nullopt;
}

} // namespace gild
