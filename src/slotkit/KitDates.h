#pragma once
// The kit's date texts: the 12-hour time stamps it keeps ("2020-01-02 오후 03:04:05"),
// eight-digit dates ("20200102") and "how long ago" texts. All dates are local times.

#include "slotkit/Outcome.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Vexa {

/// A local date and time to the second.
using LocalDateTime = std::chrono::local_seconds;

/// The clock's local date and time now.
LocalDateTime LocalNow();

/// Parses "year-month-day marker hour:minute:second" (three fields split at single spaces;
/// decimal numbers). The hour is taken modulo 12 once (h - 12 from 12 on); the marker
/// "오후" (afternoon) adds 12, any other marker adds nothing; 24 or more is then reduced by
/// 24. Fails, naming the part, for a wrong number of fields, a number that does not parse,
/// or a date or time that does not exist (month 13, 30 February, minute 60).
Outcome<LocalDateTime> ParseTimeStamp12(std::string_view text);

/// Parses exactly eight ASCII digits as year (4), month (2) and day (2), whatever the
/// device's date conventions; fails for anything else or a day that does not exist.
Outcome<std::chrono::year_month_day> ParseDate8(std::string_view text);

/// How long before `now` the moment `then` was, in whole days, hours, minutes and seconds:
/// "2day 3hoursbefore", "2hour 5minutebefore", "4minute 30secondbefore", or "justbefore"
/// below a minute (and for moments after `now`).
std::string TimeAgoText(LocalDateTime then, LocalDateTime now);

/// "2020-01-02" and "2020-01-02 15:04:05", for messages.
std::string DateText(std::chrono::year_month_day date);
std::string DateTimeText(LocalDateTime moment);

} // namespace Vexa
