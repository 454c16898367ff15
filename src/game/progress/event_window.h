// The rules of the event windows, as plain functions of a table row and a
// time in UTC seconds: whether now lies in the window, when a countdown
// started now ends, and how a saved countdown runs down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TableRow;

// One row of the table "events".
struct EventConfigData {
  int id = 0;  // a GameEventEnum value
  std::string name;
  // 1: weekly window, start_weekday and end_weekday 0 Sunday .. 6 Saturday,
  // the end exclusive and 7 for the following Sunday. 2: yearly window,
  // both as month × 100 + day, the end day included. Anything else: never.
  int type = 0;
  int unlock_level = 0;  // unlocked while the level to play next is at least this
  int start_weekday = 0;
  int end_weekday = 0;
};
void ReadRow(const TableRow& row, EventConfigData& out);

// A yearly window in one year: its first second and its last (23:59:59 of
// the end day, in the next year when the end day comes before the start).
struct YearlyWindow {
  int64_t start = 0;
  int64_t end = 0;
  int endYear = 0;
};
// The window of the year `year`; empty when a day does not exist that year
// (29 February in a common year).
std::optional<YearlyWindow> YearlyWindowOf(int startMonthDay, int endMonthDay, int year);

// A weekly row whose weekdays are out of range has no window: it is never
// in it and gives no countdown, as a yearly row whose day does not exist.
bool IsWeeklyInRange(const EventConfigData& row);

// Whether `now` lies in the row's window (UTC). A yearly window is that of
// now's year, so a window across New Year tests out from 1 January on.
bool IsInEventTime(const EventConfigData& row, int64_t now);

// The end of a countdown started at `now`: a weekly window ends at 00:00 of
// the coming end weekday (0 to 6 days ahead: inside the window, never
// today), a yearly one at the end of this year's window. Empty for other
// types or a day that does not exist.
std::optional<int64_t> CountdownEnd(const EventConfigData& row, int64_t now);

// The yearly window that holds `now`, the one that began last year
// included; empty when none does. Seconds may be UTC or local.
std::optional<YearlyWindow> RunningYearlyWindow(int startMonthDay, int endMonthDay, int64_t now);

// A saved countdown: seconds left and the time they were counted at
// (0 = no countdown).
struct Countdown {
  int64_t remaining = 0;
  int64_t lastCheck = 0;
  bool operator==(const Countdown&) const = default;
};
// Brought up to `now`: the seconds since the last check come off, never
// below 0, and the check is stamped now. A clock set back changes nothing
// until it passes the last check again.
Countdown Advance(Countdown countdown, int64_t now);
