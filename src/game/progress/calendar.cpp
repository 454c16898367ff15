/*
 * Converts between counts of seconds and calendar dates by way of a floored day number. DateOf,
 * StartOfDay, Weekday and WeekOfYear all build on DayNumber, so they agree on where a day begins.
 * ParseDateTime reads back what FormatDateTime writes, taking one field after another off the
 * front of the text.
 */
#include "game/progress/calendar.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "game/foundation/number_text.h"

namespace Calendar {

using namespace std::chrono;

int64_t UtcNow() { return engine::Context::Current().Time().UtcSeconds(); }
int64_t LocalNow() { return engine::Clock::FloorDiv(engine::Context::Current().Time().LocalMillis(), 1000); }

// Floored, not truncated: second -1 belongs to day -1 (31 December 1969), where plain division
// would give day 0.
int64_t DayNumber(int64_t seconds) { return engine::Clock::FloorDiv(seconds, kSecondsPerDay); }
year_month_day DateOf(int64_t seconds) { return year_month_day(sys_days(days(DayNumber(seconds)))); }
int64_t StartOfDay(int64_t seconds) { return DayNumber(seconds) * kSecondsPerDay; }

std::optional<int64_t> SecondsOf(year_month_day date) {
  if (!date.ok()) return std::nullopt;
  return static_cast<int64_t>(sys_days(date).time_since_epoch().count()) * kSecondsPerDay;
}

int Year(int64_t seconds) { return static_cast<int>(DateOf(seconds).year()); }

int Weekday(int64_t seconds) { return static_cast<int>(weekday(sys_days(days(DayNumber(seconds)))).c_encoding()); }

// 24 December 2026 gives 20261224, so ids compare in the order of their dates.
int DayId(int64_t seconds) {
  const year_month_day date = DateOf(seconds);
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

namespace {

// The Monday that starts week 1 of a year: that of the week holding 4 January.
int64_t FirstWeekStart(int year) {
  const int64_t jan4 = sys_days(std::chrono::year(year) / January / 4).time_since_epoch().count();
  // Turns Sunday 0 into Monday 0 .. Sunday 6. 4 January 2026 is a Sunday, so 6 days come off and
  // week 1 starts on 29 December 2025.
  const int64_t mondayBased = (weekday(sys_days(days(jan4))).c_encoding() + 6) % 7;
  return jan4 - mondayBased;
}

}  // namespace

int WeekOfYear(int64_t seconds) {
  const int64_t day = DayNumber(seconds);
  int year = static_cast<int>(DateOf(seconds).year());
  int64_t start = FirstWeekStart(year);
  // 1 January 2027 lies before that year's first Monday, 4 January, so it is counted from 29
  // December 2025: 368 / 7 + 1 = week 53.
  if (day < start) start = FirstWeekStart(--year);
  return static_cast<int>((day - start) / 7 + 1);
}

std::string FormatDateTime(int64_t seconds) {
  const year_month_day date = DateOf(seconds);
  const int64_t inDay = seconds - StartOfDay(seconds);
  const int hour = static_cast<int>(inDay / 3600), minute = static_cast<int>(inDay % 3600 / 60);
  const int second = static_cast<int>(inDay % 60);
  // Hours 0 and 12 both show as 12, told apart by AM and PM; 13 shows as 1.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour12, minute, second,
                     hour < 12 ? "AM" : "PM");
}

namespace {

// Digits up to `stop` (or the end when stop is 0), within [min, max].
std::optional<int> TakeNumber(std::string_view& text, char stop, int min, int max) {
  const size_t end = stop ? text.find(stop) : text.size();
  // Four digits at most, so the value can't overflow an int; a missing separator or an empty field
  // fails too.
  if (end == std::string_view::npos || end == 0 || end > 4) return std::nullopt;
  for (size_t i = 0; i < end; ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  const auto value = TryParseInteger<int>(text.substr(0, end));
  if (!value || *value < min || *value > max) return std::nullopt;
  // The separator goes with the number, so the next call starts right at the next field.
  text.remove_prefix(stop ? end + 1 : end);
  return value;
}

}  // namespace

std::optional<int64_t> ParseDateTime(std::string_view text) {
  // Each field is read only if the one before it succeeded, so testing `second` alone covers all
  // six.
  const auto month = TakeNumber(text, '/', 1, 12);
  const auto day = month ? TakeNumber(text, '/', 1, 31) : std::nullopt;
  const auto year = day ? TakeNumber(text, ' ', 1, 9999) : std::nullopt;
  const auto hour = year ? TakeNumber(text, ':', 1, 12) : std::nullopt;
  const auto minute = hour ? TakeNumber(text, ':', 0, 59) : std::nullopt;
  const auto second = minute ? TakeNumber(text, ' ', 0, 59) : std::nullopt;
  if (!second || (text != "AM" && text != "PM")) return std::nullopt;
  // The day was only held to 1..31; a date such as 2/30 is refused here.
  const auto start = SecondsOf(std::chrono::year(*year) / static_cast<unsigned>(*month) / static_cast<unsigned>(*day));
  if (!start) return std::nullopt;
  // 12 % 12 is 0, so 12 AM becomes hour 0, 12 PM hour 12 and 11 PM hour 23.
  const int hour24 = *hour % 12 + (text == "PM" ? 12 : 0);
  return *start + hour24 * 3600 + *minute * 60 + *second;
}

}  // namespace Calendar
