/*
 * Supplies the current game time and converts moments to and from their stored text. Now checks
 * state shared by the whole file in a fixed order: a pinned moment wins outright, then a
 * running-time source counted from followStart, then the wall clock. The offset is added to the
 * last two but not to a pin. Format and TryParse share one 19-character layout, so a formatted
 * date with a year from 1 to 9999 reads back unchanged.
 */
#include "shell/DateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace gild {

namespace {

using std::chrono::seconds;

std::optional<LocalTime> pinned;
seconds offset{0};
// Set while dates follow the run's own time: the wall clock when it began, and the clock.
std::optional<LocalTime> followStart;
std::function<double()> running;

// Rebuilds the moment from local calendar fields, so the result already includes the machine's
// zone and daylight time; tm_year counts from 1900 and tm_mon from 0.
LocalTime WallNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto day = std::chrono::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday;
    return std::chrono::local_days{day} + std::chrono::hours{tm.tm_hour} +
           std::chrono::minutes{tm.tm_min} + seconds{tm.tm_sec};
}

// Reads exactly `width` ASCII digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
    if (pos + width > text.size())
        return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

LocalTime GameClock::Now() {
    if (pinned) {
        return *pinned;
    }
    if (running) {
        // Negative running time counts as 0 and fractions are dropped, so 2.9 s moves the date on
        // by 2 s.
        const double s = std::max(0.0, running());
        return *followStart + seconds{static_cast<int64_t>(std::floor(s))} + offset;
    }
    return WallNow() + offset;
}
void GameClock::FollowRunningTime(std::function<double()> runningSeconds) {
    followStart = WallNow();
    running = std::move(runningSeconds);
}
void GameClock::Set(LocalTime moment) {
    pinned = moment;
}
void GameClock::Advance(seconds by) {
    // A pin takes the whole step and the offset stays as it was, so the step is gone once the pin
    // is cleared.
    if (pinned) {
        *pinned += by;
    } else {
        offset += by;
    }
}
void GameClock::SetOffset(seconds by) {
    pinned.reset();
    offset = by;
}
void GameClock::Reset() {
    pinned.reset();
    offset = seconds{0};
    followStart.reset();
    running = nullptr;
}

LocalTime DateText::Earliest() {
    return std::chrono::local_days{std::chrono::year{1} / 1 / 1} + seconds{0};
}

std::string DateText::Format(LocalTime moment) {
    // Rounds down rather than toward zero, so the time of day is not negative before 1970: one
    // second before that year gives 12/31/1969 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss time{moment - day};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", unsigned(ymd.month()),
                       unsigned(ymd.day()), int(ymd.year()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::optional<LocalTime> DateText::TryParse(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss: 19 characters, separators in fixed places.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto month = Digits(text, 0, 2), day = Digits(text, 3, 2), year = Digits(text, 6, 4);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2),
               second = Digits(text, 17, 2);
    if (!month || !day || !year || !hour || !minute || !second)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*year} / *month / *day};
    // ok() refuses days such as 02/30; year 0 needs its own test because chrono accepts it.
    if (*year < 1 || !ymd.ok() || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return std::chrono::local_days{ymd} + std::chrono::hours{*hour} +
           std::chrono::minutes{*minute} + seconds{*second};
}

LocalTime DateText::Parse(std::string_view text) {
    return TryParse(text).value_or(Earliest());
}

std::string DateText::Now() {
    return Format(GameClock::Now());
}

} // namespace gild
