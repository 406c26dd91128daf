#pragma once
// The figures of a simulation run, kept in 64-bit integers and doubles so that a billion
// spins still add up to the cent. A tally is filled by one engine on one thread; tallies
// of several threads are merged (in a fixed order, so a run gives the same figures every
// time).

#include <array>
#include <cstdint>
#include <vector>

namespace Vexa {

struct SimulationTally {
    /// Histogram of game wins in multiples of the total bet: bin 0 holds the games that
    /// won nothing, bin b >= 1 the wins in [2^(b-1-kHistogramShift), 2^(b-kHistogramShift))
    /// (the last bin also everything above).
    static constexpr int kHistogramBins = 32;
    static constexpr int kHistogramShift = 8;

    /// The designers' win bands, in multiples of the total bet: 0, (0,1], (1,2], (2,5],
    /// (5,10], (10,50], (50,100], (100,500] and above 500.
    static constexpr int kWinBands = 9;
    /// Upper edge of band b >= 1 (the last band has none).
    static constexpr double kWinBandTop[kWinBands - 1] = {0, 1, 2, 5, 10, 50, 100, 500};
    /// Band of a win of `multiple` times the total bet.
    static int WinBand(double multiple);
    /// "0", "(0, 1]", ..., "> 500".
    static const char* WinBandLabel(int band);

    /// Prepares the per-symbol and per-line tallies and the stake of a game.
    void Reset(int symbolCount, int lineCount, double totalBet);
    /// Adds another thread's tally.
    void Merge(const SimulationTally& other);
    /// Closes the game in progress (its win goes into the game figures).
    void CloseGame();
    /// Counts a spin's own win (`win` in credits) into the spin figures.
    void AddSpinWin(double win);
    /// Bin of a game win of `multiple` times the total bet.
    static int HistogramBin(double multiple);

    double totalBet = 0.0;    ///< stake of one paid spin: bet per line x active lines
    int64_t spins = 0;        ///< every evaluated spin, free spins included
    int64_t paidSpins = 0;    ///< spins that took a stake: the games
    int64_t freeSpins = 0;    ///< spins played inside a free-spin series
    int64_t winningSpins = 0; ///< spins with a line win
    int64_t winningGames = 0; ///< games (paid spin and its free spins) with any win
    int64_t series = 0;       ///< free-spin series started by a paid spin
    int64_t retriggers = 0;   ///< awards during a series
    int64_t freeSpinsAwarded = 0;
    double totalWin = 0.0;     ///< everything won
    double freeSpinWin = 0.0;  ///< won during free spins
    double gameReturnSq = 0.0; ///< sum over games of (game win / total bet)^2
    double spinReturnSq = 0.0; ///< sum over spins of (spin win / total bet)^2
    double largestGameWin = 0.0;
    double largestSpinWin = 0.0;
    std::vector<int64_t> symbolHits; ///< line wins per paying symbol
    std::vector<double> symbolWin;
    std::vector<int64_t> lineHits; ///< line wins per line
    std::vector<double> lineWin;
    std::array<int64_t, kHistogramBins> histogram{};
    std::array<int64_t, kWinBands> spinBands{}; ///< spins by the band of their own win
    std::array<int64_t, kWinBands> gameBands{}; ///< games by the band of their win

    double openGameWin = 0.0; ///< win of the game in progress
    bool gameOpen = false;

    /// Return to player: total win / total stake (0 before the first game).
    double ReturnToPlayer() const;
    /// Half width of the 95 % confidence interval of ReturnToPlayer.
    double ReturnToPlayerHalfWidth() const;
};

} // namespace Vexa
