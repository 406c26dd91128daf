#pragma once
// The result of the latest spin and the state of the free-spin series.
//
// Free-spin counters through a series of n free spins:
//   no series:                       FreeSpinCount 0,     FreeSpinTotalCount 0
//   after the paid spin awarding n:  FreeSpinCount 1,     FreeSpinTotalCount n
//   after free spin k:               FreeSpinCount k + 1  (a retrigger adds to the total)
//   after the last free spin:        FreeSpinCount total + 1: the series has ended
//   start of the next spin:          Spin() puts both back to 0.

#include "slotkit/TestItem.h"
#include "slotkit/WinItem.h"

#include <cstdint>
#include <vector>

namespace Vexa {

class GameResult {
public:
    /// SpinWin 0, no wins, no new free spins.
    void ResetSpin();
    /// GameWin 0, ResetSpin, and every free-spin counter and sum 0.
    void ResetGame();
    /// Ends a series that has run out (FreeSpinCount > FreeSpinTotalCount): FreeSpinCount,
    /// FreeSpinTotalCount and FreeSpinTotalWins become 0. Changes nothing otherwise.
    void Spin();
    /// True while a series runs: FreeSpinTotalCount != 0 and FreeSpinCount <= the total.
    bool InFreeSpin() const;

    float GameWin = 0.0f;              ///< win of the paid spin and the free spins that follow it
    float SpinWin = 0.0f;              ///< sum of this spin's line wins
    std::vector<WinItem> Wins;         ///< this spin's winning lines, in line order
    int32_t NewFreeSpinCount = 0;      ///< free spins awarded by this spin
    int32_t FreeSpinCount = 0;         ///< position of the current spin in the series
    int32_t FreeSpinTotalCount = 0;    ///< free spins awarded in this series, retriggers included
    float FreeSpinTotalWins = 0.0f;    ///< won during this series's free spins
    int32_t FreeSpinAccumCount = 0;    ///< free spins awarded since the last ResetGame
    float FreeSpinAccumWins = 0.0f;    ///< won in free spins since the last ResetGame
    int32_t Line = 0;                  ///< active lines: lines 0 .. Line-1 pay
    float RealBet = 0.0f;              ///< bet per line
    float TotalBet = 0.0f;             ///< kept for the kit's record layout; the kit never sets it
    std::vector<TestItem> TestSymbols; ///< per-symbol tallies; empty outside a simulation
    std::vector<TestItem> TestLines;   ///< per-line tallies; empty outside a simulation
};

} // namespace Vexa
