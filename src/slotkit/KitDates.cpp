/*
 * Reads the kit's date texts into chrono values and writes chrono values back as text. Both
 * parsers cut the text into fields, turn them into ints and pass year, month and day through
 * CalendarDate, so an impossible day ends as a Failure that quotes the input. The values carry no
 * time zone: LocalNow puts the device's wall clock into the same local type that ParseTimeStamp12
 * returns, which lets TimeAgoText subtract one from the other directly.
 */
#include "slotkit/KitDates.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace Vexa {
namespace {

using namespace std::chrono;

constexpr std::string_view kAfternoon = "\xEC\x98\xA4\xED\x9B\x84"; // 오후

// The parts are views into `text` and must not outlive its characters. Empty parts are kept: "a
// b" split at a space gives "a", "" and "b", which is how a doubled space makes the field count
// wrong in ParseTimeStamp12.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(at, start);
        // On the last part `end` is npos, and substr cuts the oversized count off at the end of
        // the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// A decimal int32 that is all of `text` (an optional '-' then digits).
bool ParseNumber(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so comparing r.ptr with `end`
    // is what refuses "12x".
    return r.ec == std::errc() && r.ptr == end && !text.empty();
}

// Three numbers separated by `at`; false when the count or a number is wrong.
bool ParseTriple(std::string_view text, char at, int (&out)[3]) {
    const auto parts = Split(text, at);
    if (parts.size() != 3) {
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!ParseNumber(parts[i], out[i])) {
            return false;
        }
    }
    return true;
}

// The date when it exists in years 1..9999 (checked before the calendar types see the
// numbers: they keep months and days in a byte).
std::optional<year_month_day> CalendarDate(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
        return std::nullopt;
    }
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)},
                             day{static_cast<unsigned>(d)}};
    // The range check above lets 30 February through; ok() knows month lengths and leap years and
    // refuses it.
    return ymd.ok() ? std::optional(ymd) : std::nullopt;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

LocalDateTime LocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const local_days day{year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
    return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

Outcome<LocalDateTime> ParseTimeStamp12(std::string_view text) {
    using Result = Outcome<LocalDateTime>;
    const auto fields = Split(text, ' ');
    if (fields.size() != 3) {
        return Result::Failure("time stamp " + Quoted(text) +
                               ": expected date, marker and time separated by spaces");
    }
    int date[3];
    if (!ParseTriple(fields[0], '-', date)) {
        return Result::Failure("time stamp " + Quoted(text) + ": the date is not year-month-day");
    }
    int time[3];
    if (!ParseTriple(fields[2], ':', time)) {
        return Result::Failure("time stamp " + Quoted(text) +
                               ": the time is not hour:minute:second");
    }
    // Folding 12 to 0 first makes both halves of the day work: 12 with the afternoon marker is 0 +
    // 12 = 12 (noon), 12 with another marker stays 0 (midnight), and 3 in the afternoon becomes
    // 15.
    int hour = time[0] >= 12 ? time[0] - 12 : time[0];
    if (fields[1] == kAfternoon) {
        hour += 12;
    }
    if (hour >= 24) {
        hour -= 24;
    }
    const auto ymd = CalendarDate(date[0], date[1], date[2]);
    if (!ymd) {
        return Result::Failure("time stamp " + Quoted(text) + ": no such date");
    }
    if (hour < 0 || hour > 23 || time[1] < 0 || time[1] > 59 || time[2] < 0 || time[2] > 59) {
        return Result::Failure("time stamp " + Quoted(text) + ": no such time of day");
    }
    return Result::Success(local_days{*ymd} + hours{hour} + minutes{time[1]} + seconds{time[2]});
}

Outcome<year_month_day> ParseDate8(std::string_view text) {
    using Result = Outcome<year_month_day>;
    const bool digits =
        text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits) {
        return Result::Failure("date " + Quoted(text) + ": expected eight digits YYYYMMDD");
    }
    int y = 0;
    int m = 0;
    int d = 0;
    // The results can be dropped: the text is known to be digits, and two or four of them fit an
    // int.
    ParseNumber(text.substr(0, 4), y);
    ParseNumber(text.substr(4, 2), m);
    ParseNumber(text.substr(6, 2), d);
    const auto ymd = CalendarDate(y, m, d);
    if (!ymd) {
        return Result::Failure("date " + Quoted(text) + ": no such date");
    }
    return Result::Success(*ymd);
}

std::string TimeAgoText(LocalDateTime then, LocalDateTime now) {
    const int64_t total = (now - then).count();
    const int64_t days = total / 86400;
    // 183600 seconds are 51 hours, and 51 % 24 = 3 beside 2 days gives "2day 3hoursbefore". When
    // `then` is after `now` the parts are zero or negative, so none of the tests below passes.
    const int64_t hoursPart = total / 3600 % 24;
    const int64_t minutesPart = total / 60 % 60;
    const int64_t secondsPart = total % 60;
    if (days > 0) {
        return std::to_string(days) + "day " + std::to_string(hoursPart) + "hoursbefore";
    }
    if (hoursPart > 0) {
        return std::to_string(hoursPart) + "hour " + std::to_string(minutesPart) + "minutebefore";
    }
    if (minutesPart > 0) {
        return std::to_string(minutesPart) + "minute " + std::to_string(secondsPart) +
               "secondbefore";
    }
    return "justbefore";
}

std::string DateText(year_month_day date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buf;
}

std::string DateTimeText(LocalDateTime moment) {
    // floor rounds toward the past, so the time of day does not turn negative for moments before
    // 1970.
    const local_days day = floor<days>(moment);
    const hh_mm_ss<seconds> clock{moment - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return DateText(year_month_day{day}) + buf;
}

} // namespace Vexa
