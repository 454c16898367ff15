#include "game/progress/calendar.h"

#include <gtest/gtest.h>

#include "live_fixture.h"

namespace {

using live_test::At;

TEST(Calendar, DatesReadBackAsWritten) {
  struct Case {
    int64_t at;
    const char* text;
  } cases[] = {
      {At(2026, 12, 24, 23, 59, 59), "12/24/2026 11:59:59 PM"},
      {At(2026, 3, 7), "3/7/2026 12:00:00 AM"},
      {At(2026, 3, 7, 12, 5, 9), "3/7/2026 12:05:09 PM"},
      {At(1969, 7, 20, 1, 2, 3), "7/20/1969 1:02:03 AM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Calendar::FormatDateTime(c.at), c.text);
    EXPECT_EQ(Calendar::ParseDateTime(c.text), c.at) << c.text;
  }
  for (const char* rubbish : {"", "soon", "13/1/2026 1:00:00 AM", "2/30/2026 1:00:00 AM", "3/7/2026 0:00:00 AM",
                              "3/7/2026 1:00:00", "3/7/2026 1:00:00 PMX", "3/7/2026 1:60:00 AM"})
    EXPECT_FALSE(Calendar::ParseDateTime(rubbish)) << rubbish;
}

TEST(Calendar, WeeksStartOnMondayAndTheFirstHoldsFourDays) {
  struct Case {
    int64_t at;
    int week;
  } cases[] = {
      {At(2026, 1, 1), 1},     // a Thursday: its week has four days of 2026
      {At(2027, 1, 1), 53},    // a Friday: still the last week of 2026
      {At(2027, 1, 4), 1},     // the first Monday after
      {At(2026, 3, 8), 10},    // Sunday ends week 10
      {At(2026, 3, 9), 11},    // Monday starts week 11
      {At(2024, 12, 30), 53},  // late December never reads as week 1
  };
  for (const Case& c : cases) EXPECT_EQ(Calendar::WeekOfYear(c.at), c.week) << Calendar::FormatDateTime(c.at);
  EXPECT_EQ(Calendar::Weekday(At(2026, 3, 8)), 0);
  EXPECT_EQ(Calendar::DayId(At(2026, 3, 8, 23)), 20260308);
}

}  // namespace
