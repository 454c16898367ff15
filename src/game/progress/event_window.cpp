/*
 * Works out event windows by arithmetic on seconds, without touching saved state. IsInEventTime
 * tells whether a window is open and CountdownEnd when it closes; both branch on the row's type,
 * weekly rows using weekday numbers and yearly rows the dates from YearlyWindowOf. Advance stands
 * apart and only runs a countdown down.
 */
#include "game/progress/event_window.h"

#include <algorithm>

#include "game/foundation/json_utils.h"
#include "game/progress/calendar.h"

void ReadRow(const TableRow& row, EventConfigData& out) {
  row.Field("id", out.id);
  row.Field("name", out.name);
  row.Field("type", out.type);
  row.Field("unlock_level", out.unlock_level);
  row.Field("start_weekday", out.start_weekday);
  row.Field("end_weekday", out.end_weekday);
}

namespace {

std::optional<int64_t> DayOf(int year, int monthDay) {
  // 1031 splits into month 10 and day 31. A negative number would become a huge unsigned value in
  // the casts below.
  if (monthDay < 0) return std::nullopt;
  return Calendar::SecondsOf(std::chrono::year(year) / static_cast<unsigned>(monthDay / 100) /
                             static_cast<unsigned>(monthDay % 100));
}

}  // namespace

std::optional<YearlyWindow> YearlyWindowOf(int startMonthDay, int endMonthDay, int year) {
  const auto start = DayOf(year, startMonthDay);
  auto end = DayOf(year, endMonthDay);
  if (!start || !end) return std::nullopt;
  int endYear = year;
  // From 1220 to 105 the end falls on 5 January of the next year. It is looked up afresh there,
  // since the day may not exist in that year.
  if (*end < *start) {
    end = DayOf(++endYear, endMonthDay);
    if (!end) return std::nullopt;
  }
  return YearlyWindow{*start, *end + Calendar::kSecondsPerDay - 1, endYear};
}

bool IsWeeklyInRange(const EventConfigData& row) {
  return row.start_weekday >= 0 && row.start_weekday <= 6 && row.end_weekday >= 0 && row.end_weekday <= 7;
}

bool IsInEventTime(const EventConfigData& row, int64_t now) {
  if (row.type == 1) {
    if (!IsWeeklyInRange(row)) return false;
    const int w = Calendar::Weekday(now), s = row.start_weekday, e = row.end_weekday;
    // Start 5 and end 1 take in Friday, Saturday and Sunday but not Monday. Equal weekdays give a
    // window that is never open.
    return e < s ? (w < e || w >= s) : (s <= w && w < e);
  }
  if (row.type == 2) {
    const auto window = YearlyWindowOf(row.start_weekday, row.end_weekday, Calendar::Year(now));
    return window && window->start <= now && now <= window->end;
  }
  return false;
}

std::optional<int64_t> CountdownEnd(const EventConfigData& row, int64_t now) {
  if (row.type == 1) {
    if (!IsWeeklyInRange(row)) return std::nullopt;
    int days = row.end_weekday - Calendar::Weekday(now);
    // On a Friday with end 1, 1 - 5 = -4 becomes 3 days ahead: Monday.
    if (days < 0) days += 7;
    return Calendar::StartOfDay(now) + days * Calendar::kSecondsPerDay;
  }
  if (row.type == 2) {
    const auto window = YearlyWindowOf(row.start_weekday, row.end_weekday, Calendar::Year(now));
    if (window) return window->end;
  }
  return std::nullopt;
}

std::optional<YearlyWindow> RunningYearlyWindow(int startMonthDay, int endMonthDay, int64_t now) {
  const int year = Calendar::Year(now);
  // For 1220 to 105, 2 January 2027 is missed by the window of 2027 and found in that of 2026.
  for (int y : {year, year - 1}) {
    const auto window = YearlyWindowOf(startMonthDay, endMonthDay, y);
    if (window && window->start <= now && now <= window->end) return window;
  }
  return std::nullopt;
}

Countdown Advance(Countdown countdown, int64_t now) {
  const int64_t elapsed = std::max<int64_t>(0, now - countdown.lastCheck);
  if (elapsed == 0) return countdown;
  // 100 seconds left at time 1000 become 70 at time 1030.
  return {std::max<int64_t>(countdown.remaining - elapsed, 0), now};
}
