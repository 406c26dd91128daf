/*
 * Keeps a game's bet field and its selection in step. The buttons go through Set, which writes
 * both, while Minus and Plus first parse the field, so they step from what was typed and not from
 * the selection. Without a field, Set still updates the selection.
 */
#include "casino/BetField.h"

#include "engine/ui/InputField.h"

#include <algorithm>

namespace gild {

void BetField::Minus() {
    const std::optional<int> v = Read();
    if (!v) {
        return;
    }
    // Widened so no typed number can overflow on the way to the limit.
    const long long down = static_cast<long long>(*v) - rules_.step;
    Set(static_cast<int>(std::max<long long>(down, rules_.lowest)));
}

void BetField::Plus() {
    const std::optional<int> v = Read();
    if (!v) {
        return;
    }
    const long long up = static_cast<long long>(*v) + rules_.step;
    // Clamps at both ends because typed text can lie below the range: with the default rules, -500
    // steps to -400 and becomes 100.
    Set(static_cast<int>(std::clamp<long long>(up, rules_.lowest, rules_.highest)));
}

bool BetField::Quick(int bet, const std::function<bool()>& start) {
    const std::string text = field_ ? field_->text() : std::string();
    const int selection = selection_;
    // Written before start runs, since the round takes its bet from the field.
    Set(bet);
    if (start()) {
        return true;
    }
    if (field_) {
        field_->SetText(text);
    }
    selection_ = selection;
    return false;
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
