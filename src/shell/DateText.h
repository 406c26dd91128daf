#pragma once
// The game's dates: the one clock every dated rule reads, and the one text form dates are
// stored in ("TIMER_KEY" of the fortune wheel, "LastClaimedDate" of the daily reward).
//
// Stored dates are local dates and times to the second in the general form
// "MM/dd/yyyy HH:mm:ss" ("12/25/2026 13:05:09"). A text that does not parse as that form
// (empty, damaged, edited by hand, a day that does not exist) reads as the earliest date,
// `DateText::Earliest()`, so a cooldown computed from it is over and a day count from it
// is large; callers clamp what they derive from it.
//
// `GameClock::Now()` is the wall clock plus an offset. Tests set the clock outright
// (`GameClock::Set`); scripts and players moving on in time use the offset
// (`GameClock::SetOffset`, the script command `clock-offset`). A deterministic run
// (`--fixed-dt`) starts the clock at the wall clock and moves it with the run's own time
// (`GameClock::FollowRunningTime`), so a script's `wait 3` moves every date 3 s on however
// fast or slow the build runs.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gild {

/// A local date and time to the second.
using LocalTime = std::chrono::local_seconds;

class GameClock {
public:
    /// The local date and time now: the wall clock plus the offset, or the set time.
    static LocalTime Now();
    /// Pins the clock at `moment` (tests); `Now()` returns it until `Reset()`.
    static void Set(LocalTime moment);
    /// Moves a pinned clock on, or adds to the offset of the wall clock.
    static void Advance(std::chrono::seconds by);
    /// Runs on the wall clock shifted by `offset` (scripts, `clock-offset`).
    static void SetOffset(std::chrono::seconds offset);
    /// From now on dates start at the wall clock and move with `runningSeconds` (the run's
    /// unscaled time, in seconds since it started), plus the offset.
    static void FollowRunningTime(std::function<double()> runningSeconds);
    /// Back to the plain wall clock.
    static void Reset();
};

class DateText {
public:
    /// The earliest date a stored text can stand for: 01/01/0001 00:00:00.
    static LocalTime Earliest();
    /// "MM/dd/yyyy HH:mm:ss".
    static std::string Format(LocalTime moment);
    /// The moment a stored text names, or nothing when it does not parse.
    static std::optional<LocalTime> TryParse(std::string_view text);
    /// The moment a stored text names; the earliest date when it does not parse.
    static LocalTime Parse(std::string_view text);
    /// The text of now (`GameClock::Now()`).
    static std::string Now();
};

} // namespace gild
