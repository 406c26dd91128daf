/*
 * Collects the results of simulated spins and turns them into return figures. Reset sizes the
 * tables and sets the stake, the spin figures are added while a game is open, and CloseGame moves
 * openGameWin into the per-game sums. Merge joins finished tallies, and the two return methods
 * read the sums at the end. They divide by paidSpins, so each game should be closed before merging
 * or reading.
 */
#include "slotkit/SimulationTally.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Vexa {

void SimulationTally::Reset(int symbolCount, int lineCount, double stake) {
    *this = SimulationTally{};
    // Set after the line above, which clears every field, an open game included.
    totalBet = stake;
    symbolHits.assign(static_cast<size_t>(symbolCount), 0);
    symbolWin.assign(static_cast<size_t>(symbolCount), 0.0);
    lineHits.assign(static_cast<size_t>(lineCount), 0);
    lineWin.assign(static_cast<size_t>(lineCount), 0.0);
}

void SimulationTally::CloseGame() {
    // A second call does nothing, so a game cannot be counted twice.
    if (!gameOpen) {
        return;
    }
    // Without a stake the multiple is 0 instead of a division by zero.
    const double multiple = totalBet > 0.0 ? openGameWin / totalBet : 0.0;
    gameReturnSq += multiple * multiple;
    largestGameWin = std::max(largestGameWin, openGameWin);
    winningGames += openGameWin > 0.0 ? 1 : 0;
    histogram[static_cast<size_t>(HistogramBin(multiple))] += 1;
    gameBands[static_cast<size_t>(WinBand(multiple))] += 1;
    openGameWin = 0.0;
    gameOpen = false;
}

void SimulationTally::AddSpinWin(double win) {
    const double multiple = totalBet > 0.0 ? win / totalBet : 0.0;
    spinReturnSq += multiple * multiple;
    spinBands[static_cast<size_t>(WinBand(multiple))] += 1;
}

int SimulationTally::WinBand(double multiple) {
    // Written as a negation so that NaN also lands in band 0.
    if (!(multiple > 0.0)) {
        return 0;
    }
    for (int b = 1; b < kWinBands - 1; ++b) {
        // Upper edges belong to their band: 2.0 gives band 2, 2.01 gives band 3, and 600 passes
        // every edge and takes the last band.
        if (multiple <= kWinBandTop[b]) {
            return b;
        }
    }
    return kWinBands - 1;
}

const char* SimulationTally::WinBandLabel(int band) {
    static const char* kLabels[kWinBands] = {"0",         "(0, 1]",     "(1, 2]",
                                             "(2, 5]",    "(5, 10]",    "(10, 50]",
                                             "(50, 100]", "(100, 500]", "> 500"};
    return band >= 0 && band < kWinBands ? kLabels[band] : "?";
}

int SimulationTally::HistogramBin(double multiple) {
    if (!(multiple > 0.0)) {
        return 0;
    }
    // floor(log2(multiple)) + shift + 1, from the bit width of multiple * 2^shift.
    const double scaled = std::ldexp(multiple, kHistogramShift);
    // Tested before the cast, because converting a double too large for uint64_t is undefined.
    if (scaled >= std::ldexp(1.0, kHistogramBins)) {
        return kHistogramBins - 1;
    }
    // A multiple of 1 scales to 256, whose bit width is 9, so bin 9 holds [1, 2). Tiny wins scale
    // below 1 and give width 0; the clamp puts them in bin 1, as bin 0 is for no win.
    const int bin = std::bit_width(static_cast<uint64_t>(scaled));
    return std::clamp(bin, 1, kHistogramBins - 1);
}

void SimulationTally::Merge(const SimulationTally& other) {
    // totalBet and the open game are not merged: this tally must already carry the same stake, and
    // a game still open in other is lost.
    spins += other.spins;
    paidSpins += other.paidSpins;
    freeSpins += other.freeSpins;
    winningSpins += other.winningSpins;
    winningGames += other.winningGames;
    series += other.series;
    retriggers += other.retriggers;
    freeSpinsAwarded += other.freeSpinsAwarded;
    totalWin += other.totalWin;
    freeSpinWin += other.freeSpinWin;
    gameReturnSq += other.gameReturnSq;
    spinReturnSq += other.spinReturnSq;
    largestGameWin = std::max(largestGameWin, other.largestGameWin);
    largestSpinWin = std::max(largestSpinWin, other.largestSpinWin);
    const auto add = [](auto& into, const auto& from) {
        // Growing fills with zeros, so tables of different lengths add up without losing entries.
        into.resize(std::max(into.size(), from.size()));
        for (size_t i = 0; i < from.size(); ++i) {
            into[i] += from[i];
        }
    };
    add(symbolHits, other.symbolHits);
    add(symbolWin, other.symbolWin);
    add(lineHits, other.lineHits);
    add(lineWin, other.lineWin);
    for (size_t b = 0; b < histogram.size(); ++b) {
        histogram[b] += other.histogram[b];
    }
    for (size_t b = 0; b < spinBands.size(); ++b) {
        spinBands[b] += other.spinBands[b];
        gameBands[b] += other.gameBands[b];
    }
}

double SimulationTally::ReturnToPlayer() const {
    const double stake = totalBet * static_cast<double>(paidSpins);
    return stake > 0.0 ? totalWin / stake : 0.0;
}

double SimulationTally::ReturnToPlayerHalfWidth() const {
    if (paidSpins < 2 || totalBet <= 0.0) {
        return 0.0;
    }
    const double games = static_cast<double>(paidSpins);
    const double mean = ReturnToPlayer();
    // Sample variance of the game multiples; max guards the square root against a slightly
    // negative rounding result. Two games returning 0 and 2 have mean 1 and squares 4, so the
    // variance is (4/2 - 1) * 2/1 = 2 and the half width 1.96.
    const double variance = std::max(0.0, gameReturnSq / games - mean * mean) * games / (games - 1);
    return 1.96 * std::sqrt(variance / games);
}

} // namespace Vexa
