#pragma once
// The kit's enumerations. Every value is stored and compared as a 32-bit signed integer, so
// the numbers below are part of the saved and scene data and must not change.

#include <cstdint>

namespace Vexa {

/// Answer of a spin request.
enum class SlotReturnCode : int32_t {
    Success = 0, ///< the spin started
    InSpin = 1,  ///< a spin is already running
    NoGold = 2,  ///< the balance is below the total bet
};

/// Random source of the reel results.
enum class RNGType : int32_t {
    EngineRandom = 0,    ///< the engine-wide generator (gild::Random)
    LibraryRandom = 1,   ///< the slot engine's own standard-library generator
    MersenneTwister = 2, ///< the kit's Mersenne Twister (class MersenneTwister)
};

/// Where a machine in the game starts its random sources.
enum class RandomSeeding : int32_t {
    /// From the engine-wide generator each time the machine is built: a new sequence every
    /// visit and every session, the same again under `--seed`.
    Session = 0,
    /// From the sources' own start (the Mersenne Twister's demonstration key): the same
    /// sequence every time the machine is built, for reproducing a machine by hand.
    Fixed = 1,
};

/// Role of a symbol in win evaluation.
enum class SymbolType : int32_t {
    Normal = 0,  ///< pays on lines by its reward table
    Wild = 1,    ///< stands in for any symbol on a line
    Wild2X = 2,  ///< wild that doubles the line (two of them on a line: times four)
    Wild3X = 3,  ///< wild that triples the line
    Scatter = 4, ///< awards free spins by its count anywhere in the window
    Bonus = 5,   ///< no effect on wins; lengthens the reel spins
    WildFC = 6,  ///< wild that covers its whole reel
};

/// Result banners, in the order they are shown.
enum class SplashType : int32_t {
    None = -1,
    FiveInRow = 0,
    BigWin = 1,
    Line = 2,
    FreeSpin = 3,
    FreeSpinEnd = 4,
    Max = 5, ///< count of banner kinds
};

/// Suit of a playing card of the double-up game.
enum class CardType : int32_t { Clover = 0, Heart = 1, Spade = 2, Diamond = 3 };

/// Buttons of a message box.
enum class MsgType : int32_t { None = -1, Ok = 0, OkCancel = 1, Max = 2 };

/// Reels and rows of a machine, and the size of every per-reel table.
inline constexpr int kMaxReels = 10;
inline constexpr int kMinReels = 3;
inline constexpr int kMinRows = 3;
inline constexpr int kMaxRows = 7;

// Bounds a machine file is held to, so that no sum of a spin or a series can overflow: a
// line win is at most bet x multiplier x 3^10 (Wild3X on every reel) per line.
inline constexpr float kMaxBetPerLine = 1.0e6f;      ///< betTable entries
inline constexpr int32_t kMaxLineReward = 1'000'000; ///< a line multiplier
inline constexpr int32_t kMaxFreeSpinAward = 1000;   ///< a Scatter's free spins
inline constexpr int kMaxLines = 1000;               ///< lines of a machine
inline constexpr int kMaxSymbols = 256;              ///< symbols of a machine
/// The free-spin counts of a series (and of a whole simulation) stop growing here.
inline constexpr int32_t kMaxFreeSpinTotal = 1'000'000'000;

} // namespace Vexa
