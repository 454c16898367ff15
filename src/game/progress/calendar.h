// Dates and times of the live features as plain seconds: UTC seconds for
// the event windows, local seconds (UTC plus the zone's offset) for the
// leaderboard's boards and robots. The readings of "now" come from the
// Context's wall clock and zone; every other function is pure.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Calendar {

inline constexpr int64_t kSecondsPerDay = 86400;
// The date that an unreadable date text stands for: before every real time.
inline constexpr int64_t kMinimumDate = std::numeric_limits<int64_t>::min();

// Whole seconds since the epoch, UTC, and the same on the local clock.
int64_t UtcNow();
int64_t LocalNow();

int64_t DayNumber(int64_t seconds);  // days since 1970-01-01, floored
std::chrono::year_month_day DateOf(int64_t seconds);
int64_t StartOfDay(int64_t seconds);  // 00:00:00 of the same day
// 00:00:00 of a date; empty for a date that does not exist.
std::optional<int64_t> SecondsOf(std::chrono::year_month_day date);
int Year(int64_t seconds);
// 0 Sunday to 6 Saturday.
int Weekday(int64_t seconds);
// year × 10000 + month × 100 + day.
int DayId(int64_t seconds);
// The week of the year, weeks starting on Monday, week 1 being the first
// with at least four days in the year; days before it belong to the last
// week of the year before (52 or 53). Late December never reads as week 1.
int WeekOfYear(int64_t seconds);

// "12/24/2026 11:59:59 PM": month/day/year, 12-hour clock, no zero padding
// but for minutes and seconds.
std::string FormatDateTime(int64_t seconds);
// The reverse; empty for any other text.
std::optional<int64_t> ParseDateTime(std::string_view text);

}  // namespace Calendar
