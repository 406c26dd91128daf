#pragma once
// The bet rules of one table game: what each bet control sets, the steps, the range a
// round accepts and the least balance a round needs. One row per game (BetRules::ForGame).

#include <optional>
#include <string>

namespace gild {

struct BetRules {
    int minBet = 100;               // MinInputField
    int maxBet = 30000;             // MaxInputField
    int gold100 = 10000;            // gold100InputField
    int gold200 = 20000;            // gold200InputField
    int gold300 = 30000;            // gold300InputField
    int step = 100;                 // MinusBet / PlusBet step
    int lowest = 100;               // MinusBet never goes below this
    int highest = 30000;            // PlusBet never goes above this
    int resetBet = 100;             // what the reset writes into the field
    bool resetSetsSelection = true; // the reset also sets CoinsSelected
    bool checksRange = true;        // a round refuses bets outside rangeMin..rangeMax
    int rangeMin = 100;
    int rangeMax = 30000;
    int walletFloor = 100;    // a balance below this cannot start a round
    int quickBet = 200;       // AutoBet's bet
    int startField = 100;     // the field's text when the hub starts
    int startSelection = 100; // CoinsSelected when the game's controller starts

    /// The rules of game n: 1 colour wheel, 2 coin flip, 3 dice, 4 lucky spinner.
    static const BetRules& ForGame(int game);
};

/// A bet field's text as a whole number: digits only (an optional leading minus), within
/// the 32-bit range. None for an empty field or anything else.
std::optional<int> ParseBet(const std::string& text);

/// Why a round may not start.
enum class RoundCheck {
    Start,      // the round starts with this bet
    NoBet,      // the field holds no whole number
    LowBalance, // the balance is below the floor or does not cover the bet: the shop pop-up
    OutOfRange, // the bet is outside the range the game accepts
};

/// The round-start check: a field that is not a number, a balance below the game's floor,
/// a bet out of range, and a balance that does not cover the bet, in that order.
RoundCheck CheckRound(const BetRules& rules, std::optional<int> bet, int balance);

} // namespace gild
