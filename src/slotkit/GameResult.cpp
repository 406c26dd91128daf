/*
 * Resets the win sums and free-spin counters per spin or per game, and closes a free-spin series
 * that has run out.
 */
#include "slotkit/GameResult.h"

namespace Vexa {

void GameResult::ResetSpin() {
    SpinWin = 0.0f;
    Wins.clear();
    NewFreeSpinCount = 0;
}

void GameResult::ResetGame() {
    GameWin = 0.0f;
    ResetSpin();
    FreeSpinCount = 0;
    FreeSpinTotalCount = 0;
    FreeSpinAccumCount = 0;
    FreeSpinTotalWins = 0.0f;
    FreeSpinAccumWins = 0.0f;
}

void GameResult::Spin() {
    // Equal counts mean the last free spin is still to be played, so only a greater count ends the
    // series.
    if (FreeSpinCount > FreeSpinTotalCount) {
        FreeSpinCount = 0;
        FreeSpinTotalCount = 0;
        FreeSpinTotalWins = 0.0f;
    }
}

bool GameResult::InFreeSpin() const {
    return FreeSpinTotalCount != 0 && FreeSpinCount <= FreeSpinTotalCount;
}

} // namespace Vexa
