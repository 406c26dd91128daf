#pragma once
// TableRound: one round of a table game, from its charge to its payout; the one round-start
// rule of the colour wheel, the coin flip, the dice and the lucky spinner.
//
// Start() refuses while a round of the game is in play, then checks the bet field against
// the stored balance (CheckRound); a round that starts takes its bet into CoinsSelected,
// charges it and holds a RoundInPlay, so the house banner and the scene's leave controls
// wait, until Settle() stores its payout (or Refund() gives the bet back). The stake, the
// charge and the payout therefore always reach the disk together.
//
// A round whose holder goes while the round is still in play (the game quits or is closed
// mid-round) gives its bet back on disk as it goes, so the wallet reads as if the round had
// never started.

#include "engine/RoundInPlay.h"

#include <cstdint>
#include <optional>

namespace gild {

class BetField;

class TableRound {
public:
    /// Game 1 colour wheel, 2 coin flip, 3 dice, 4 lucky spinner (BetRules::ForGame).
    explicit TableRound(int game) : game_(game) {}
    ~TableRound();
    TableRound(const TableRound&) = delete;
    TableRound& operator=(const TableRound&) = delete;

    /// The round-start check and the charge. False, with the reason shown by the hub (the
    /// shop pop-up or a notice) and nothing changed, when a round is in play, there is no
    /// hub, or the bet or the balance do not allow it. True: `coinsSelected` holds the bet,
    /// the bet is charged, the round is in play.
    bool Start(const BetField& bet, int& coinsSelected);
    /// Stores the round's payout (0 for a loss): the round is over as far as the wallet
    /// goes. Returns the balance after it. Nothing is paid when no round is in play.
    int32_t Settle(int64_t payout);
    /// Gives the bet back and ends the round, as if it had never started.
    void Refund();

    /// From the charge until the payout is stored.
    bool inPlay() const { return held_.has_value(); }
    /// The bet charged for the round in play (0 when none is).
    int stake() const { return inPlay() ? stake_ : 0; }

private:
    int game_;
    int stake_ = 0;
    std::optional<RoundInPlay> held_;
};

} // namespace gild
