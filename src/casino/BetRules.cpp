/*
 * Holds the bet limits per game and decides whether a round may start. Each row function overrides
 * only what differs from the BetRules defaults. ParseBet supplies the optional bet that CheckRound
 * judges.
 */
#include "casino/BetRules.h"

#include <charconv>

namespace gild {
namespace {

BetRules ColourWheel() {
    BetRules r;
    r.startSelection = 1000;
    return r;
}

BetRules CoinFlip() {
    BetRules r;
    r.maxBet = 10000;
    r.resetSetsSelection = false;
    return r;
}

BetRules Dice() {
    BetRules r;
    r.minBet = 10000;
    r.step = 1000;
    r.lowest = 1000;
    r.resetBet = 10000;
    // Leaves only the positive-bet, floor and cover checks for this game.
    r.checksRange = false;
    r.walletFloor = 1000;
    r.quickBet = 10000;
    r.startField = 1000;
    r.startSelection = 1000;
    return r;
}

BetRules LuckySpinner() {
    BetRules r;
    r.resetSetsSelection = false;
    return r;
}

} // namespace

const BetRules& BetRules::ForGame(int game) {
    static const BetRules kRules[] = {ColourWheel(), CoinFlip(), Dice(), LuckySpinner()};
    // An unknown game number falls back to the first row.
    const int i = (game >= 1 && game <= 4) ? game - 1 : 0;
    return kRules[i];
}

std::optional<int> ParseBet(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12a" fails on ptr and "+5" on
    // ec.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

RoundCheck CheckRound(const BetRules& rules, std::optional<int> bet, int balance) {
    if (!bet) {
        return RoundCheck::NoBet;
    }
    // The floor comes before the bet: in Dice, a balance of 900 is refused even for a bet of 500.
    if (balance < rules.walletFloor) {
        return RoundCheck::LowBalance;
    }
    if (rules.checksRange && (*bet < rules.rangeMin || *bet > rules.rangeMax)) {
        return RoundCheck::OutOfRange;
    }
    // Still needed when checksRange is off, as a negative bet would pass the balance test below.
    if (*bet <= 0) {
        return RoundCheck::OutOfRange;
    }
    if (balance < *bet) {
        return RoundCheck::LowBalance;
    }
    return RoundCheck::Start;
}

} // namespace gild
