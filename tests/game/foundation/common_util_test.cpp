/*
 * Checks the shared helpers for countdown texts, local dates, weighted picks, colours, child
 * removal and developer logging against fixed results. The tests on the fixture set the wall
 * clock, the zone or the random seed of its context before calling the static helpers, so the
 * answers can be worked out in advance. The countdown test uses no context, and the colour test
 * makes one of its own.
 */
#include "game/foundation/common_util.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "foundation_fixture.h"

namespace {

using CommonUtilTest = FoundationTest;

// 2025-03-07 10:59:59.999 UTC, in milliseconds.
constexpr int64_t kJustBeforeEleven = 1'741'345'199'999;

TEST(CommonUtilTexts, CountdownsReadAsTheyShouldAtEveryBoundary) {
  const struct {
    int seconds;
    const char* hms;
    const char* dhms;
    const char* clock;
  } cases[] = {
      {0, "0s", "0s", "00:00:00"},
      {5, "5s", "5s", "00:00:05"},
      {59, "59s", "59s", "00:00:59"},
      {60, "1m 0s", "1m 0s", "00:01:00"},
      {3599, "59m 59s", "59m 59s", "00:59:59"},
      {3600, "1h 0m", "1h 0m", "01:00:00"},
      {3725, "1h 2m", "1h 2m", "01:02:05"},
      {86399, "23h 59m", "23h 59m", "23:59:59"},
      {86400, "24h 0m", "1d 0h", "24:00:00"},
      {86459, "24h 0m", "1d 0h", "24:00:59"},  // under an hour into the day: days and hours still
      {90061, "25h 1m", "1d 1h", "25:01:01"},
      {360000, "100h 0m", "4d 4h", "100:00:00"},
  };
  for (auto& c : cases) {
    // HMS lets its hours run past a day while DHMS carries them into days: 90061 seconds is 25 h 1
    // m 1 s, so one reads "25h 1m" and the other "1d 1h".
    EXPECT_EQ(CommonUtil::TimeToStrHMS(c.seconds), c.hms) << c.seconds;
    EXPECT_EQ(CommonUtil::TimeToStrDHMS(c.seconds), c.dhms) << c.seconds;
    EXPECT_EQ(CommonUtil::secondToFormatTime(c.seconds), c.clock) << c.seconds;
  }
}

TEST_F(CommonUtilTest, SecondsToMidnightComeFromOneReadingOfTheClock) {
  // A clock that moves a millisecond each time it is read, as a real one
  // does between calls: here across the turn of the hour.
  ctx.Time().SetWallClock(kJustBeforeEleven);
  // The zone is asked for in the middle of the calculation, so the shift turns 10:59:59.999 into
  // 11:00:00.000 while the helper is still at work.
  ctx.Time().SetZone([this](int64_t) {
    ctx.Time().ShiftWallClock(1);
    return 0;
  });
  // A single reading gives 39599 seconds since midnight and 46801 left. Taking the hour after the
  // shift but the minutes and seconds before it would lose 3600 of them.
  EXPECT_EQ(CommonUtil::getCurDayRestSecond(), 86400 - (10 * 3600 + 59 * 60 + 59));
}

TEST_F(CommonUtilTest, TheLocalClockAndDateFollowTheZone) {
  ctx.Time().SetWallClock(kJustBeforeEleven);
  ctx.Time().SetZone([](int64_t) { return 13 * 3600; });  // 23:59:59 locally
  // Whole seconds are counted: 86400 - 86399 is 1, although only a millisecond of the day remains.
  EXPECT_EQ(CommonUtil::getCurDayRestSecond(), 1);
  EXPECT_EQ(CommonUtil::getCurHour(), 23);
  EXPECT_EQ(CommonUtil::getCurYearMonthDay(), "2025/3/7");
  EXPECT_EQ(CommonUtil::GetUtcDateText(), "2025-03-07");
  ctx.Time().ShiftWallClock(1);
  // At midnight itself the answer is a full day, not 0.
  EXPECT_EQ(CommonUtil::getCurDayRestSecond(), 86400);
  EXPECT_EQ(CommonUtil::getCurYearMonthDay(), "2025/3/8");
  // The timestamp ignores the zone: it is the UTC milliseconds divided by 1000.
  EXPECT_EQ(CommonUtil::GetTimeStamp_Second(), 1'741'345'200);
}

TEST_F(CommonUtilTest, AWeightedPickTakesOnlyCandidatesAndRepeatsUnderTheSameSeed) {
  // Seeding inside the helper makes each batch depend on its weights and seed alone, which the
  // final comparison of two equal batches relies on.
  auto picks = [&](std::vector<int> weights, uint64_t seed) {
    ctx.Rng().Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < 300; ++i) out.push_back(CommonUtil::GetWeightIndex(weights));
    return out;
  };
  for (int pick : picks({100, 0}, 1)) EXPECT_EQ(pick, 0);
  for (int pick : picks({0, 250, -5}, 2)) EXPECT_EQ(pick, 1);
  const auto none = picks({0, 0}, 3);  // ten empty passes, then any index
  EXPECT_EQ(std::count(none.begin(), none.end(), 0) + std::count(none.begin(), none.end(), 1), 300);
  // A fair choice between two indices gives about 150 of 300, so more than 100 rules out a
  // fallback that leans on index 0.
  EXPECT_GT(std::count(none.begin(), none.end(), 1), 100);
  // Every candidate of the first pass with any has the same chance.
  const auto even = picks({30, 30, 30}, 4);
  for (int index : {0, 1, 2}) EXPECT_GT(std::count(even.begin(), even.end(), index), 70) << index;
  EXPECT_EQ(picks({30, 30, 30}, 4), even);
}

TEST(CommonUtilColours, ParsesHtmlColoursAndZeroAsWhite) {
  engine::Context ctx;
  EXPECT_EQ(CommonUtil::stringToColor("0"), glm::vec4(1));
  EXPECT_EQ(CommonUtil::stringToColor("#6D22BA"), glm::vec4(0x6D / 255.f, 0x22 / 255.f, 0xBA / 255.f, 1));
  // The short form doubles each digit, so the fourth one, 8, becomes an alpha of 0x88.
  EXPECT_EQ(CommonUtil::stringToColor("#f008"), glm::vec4(1, 0, 0, 0x88 / 255.f));
  // One bad digit turns the whole text white; the digits before it are not used.
  EXPECT_EQ(CommonUtil::stringToColor("#12345G"), glm::vec4(1));
}

TEST_F(CommonUtilTest, ClearingChildrenAtOnceLeavesOnlyTheExcluded) {
  engine::Node& root = world.CreateNode("root");
  engine::Node* keep = &root.AddChild("keep");
  root.AddChild("a");
  root.AddChild("b").AddChild("grandchild");
  CommonUtil::ClearChildren(&root, true, std::span(&keep, 1));
  // No frame has run since the call, so the removed children must already be gone, the grandchild
  // along with its parent.
  ASSERT_EQ(root.ChildCount(), 1u);
  EXPECT_EQ(root.Child(0), keep);
  CommonUtil::SetObjValue({keep}, false);
  EXPECT_FALSE(keep->ActiveSelf());
}

TEST_F(CommonUtilTest, TheDeveloperLogWritesOnlyWhenAllowedOrForced) {
  CommonUtil::Log("hidden");
  CommonUtil::Log("forced", true);
  CommonUtil::SetDeveloperLogging(true);
  CommonUtil::Log("allowed");
  // The first line is dropped rather than held back: it does not turn up once logging is allowed.
  EXPECT_EQ(Logged(engine::LogLevel::Info), (std::vector<std::string>{"forced", "allowed"}));
}

}  // namespace
