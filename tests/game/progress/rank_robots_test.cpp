/*
 * Checks how leaderboard robots earn points as time passes, calling RankRobots directly on entries
 * built by MakeRobot. Time robots turn the minutes since their last update into passes under a
 * daily cap, while plan robots are given passes for a day and complete them in portions. Times and
 * the random generator are passed in, so no game clock is set and a seed repeats its results.
 * Where a number is drawn, the tests check its bounds.
 */
#include "game/progress/rank_robots.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "live_fixture.h"

namespace {

using live_test::At;
using D = RankRobotDifficulty;

TEST(RankRobots, PassesGrowWithTheMinutesPassedByDifficulty) {
  // The counts are totals for the whole span, and a step comes only after its minute has passed:
  // Easy has 0 at 5 minutes and 1 at 5.1, Normal 6 at 1440 and 10 at 1441.
  struct Case {
    double minutes;
    int easy, normal, hard;
  } cases[] = {
      {0, 0, 0, 0},      {3, 0, 0, 0},      {3.5, 0, 1, 1},    {5, 0, 1, 1},   {5.1, 1, 1, 2},
      {10, 1, 1, 2},     {29, 2, 4, 5},     {45, 3, 6, 8},     {61, 3, 6, 10}, {1440, 3, 6, 10},
      {1441, 4, 10, 15}, {2880, 4, 10, 15}, {2881, 5, 14, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RankRobots::CalculateIncrement(D::Easy, c.minutes), c.easy) << c.minutes;
    EXPECT_EQ(RankRobots::CalculateIncrement(D::Normal, c.minutes), c.normal) << c.minutes;
    EXPECT_EQ(RankRobots::CalculateIncrement(D::Hard, c.minutes), c.hard) << c.minutes;
  }
}

TEST(RankRobots, ATimeRobotEarnsUpToItsDailyCap) {
  const int64_t morning = At(2026, 3, 4, 9);
  // The same day: by the minutes since the update, at most what is left.
  EXPECT_EQ(RankRobots::CalculateByRemaining(morning, 7, D::Normal, morning + 120), std::make_pair(0, 7));
  // Each pair is the passes earned and what is left of the cap. At Normal 45 minutes are worth 6,
  // so 7 becomes 1; at Hard they are worth 8, held to the 1 that is left.
  EXPECT_EQ(RankRobots::CalculateByRemaining(morning, 7, D::Normal, morning + 45 * 60), std::make_pair(6, 1));
  EXPECT_EQ(RankRobots::CalculateByRemaining(morning, 1, D::Hard, morning + 45 * 60), std::make_pair(1, 0));
  EXPECT_EQ(RankRobots::CalculateByRemaining(morning, 0, D::Hard, morning + 600 * 60), std::make_pair(0, 0));
  // A new day: by the minutes since midnight, and the cap starts again.
  EXPECT_EQ(RankRobots::CalculateByRemaining(morning, 0, D::Easy, At(2026, 3, 5, 0, 8)), std::make_pair(1, 2));
  // Five days later only the 1200 minutes since that day's midnight count. They give 10, the whole
  // cap, and the days between add nothing.
  EXPECT_EQ(RankRobots::CalculateByRemaining(morning, 0, D::Hard, At(2026, 3, 9, 20)), std::make_pair(10, 0));
}

TEST(RankRobots, TheSameSeedGivesTheSameScores) {
  auto play = [](uint64_t seed) {
    engine::Random random(seed);
    RankSaveItemData bot = RankRobots::MakeRobot(D::Hard, "Bot", 3, At(2026, 3, 4, 9));
    RankRobots::UpdateTimeRobot(bot, At(2026, 3, 4, 9, 45), random);
    RankRobots::UpdateTimeRobot(bot, At(2026, 3, 5, 12), random);
    return bot.score;
  };
  EXPECT_EQ(play(11), play(11));
  // At 150 to 300 points a pass, 18 passes must land between 2700 and 5400.
  EXPECT_GE(play(11), 18 * 150);  // 8 passes, then 10 on the new day
  EXPECT_LE(play(11), 18 * 300);
}

TEST(RankRobots, APlanRobotCompletesAThirdOfItsDayAtATime) {
  engine::Random random(5);
  RankSaveItemData bot = RankRobots::MakeRobot(D::Hard, "Bot", 1, At(2026, 3, 4, 17));
  const int64_t evening = At(2026, 3, 4, 18);
  // The week and day are set to the evening's own so that the update plays the 8 passes planned
  // here; a new week would draw a new plan, as the last test shows.
  bot.weekOfYear = Calendar::WeekOfYear(evening);
  bot.lastDayId = Calendar::DayId(evening);
  bot.plannedPassesToday = bot.remainTimesToday = 8;
  RankRobots::UpdatePlanRobot(bot, evening, random);  // 6 due, the first third is 3
  EXPECT_EQ(bot.completedPassesToday, 3);
  EXPECT_EQ(bot.remainTimesToday, 5);
  EXPECT_GE(bot.score, 3 * 40);
  EXPECT_LE(bot.score, 3 * 60);

  const int score = bot.score;
  RankRobots::UpdatePlanRobot(bot, evening + 30, random);  // under a minute: skipped
  EXPECT_EQ(bot.score, score);
  // The skipped call must not move the last update time, or this one would come only 30 seconds
  // after it and be skipped too.
  RankRobots::UpdatePlanRobot(bot, evening + 60, random);
  EXPECT_EQ(bot.completedPassesToday, 6);
}

TEST(RankRobots, ADayPlanTakesEveryOwedDayByTheWeeksEnd) {
  engine::Random random(9);
  RankSaveItemData bot = RankRobots::MakeRobot(D::Normal, "Bot", 1, 0);
  bot.plannedActiveDays = 3;
  bot.activeDaysThisWeek = 1;
  RankRobots::RollTodayPlan(bot, At(2026, 3, 8, 10), random);  // Sunday: two owed, none left after
  // A call can take only the day it is given, so the count rises by one though two were owed.
  EXPECT_EQ(bot.activeDaysThisWeek, 2);
  EXPECT_GE(bot.plannedPassesToday, 3);
  EXPECT_LE(bot.plannedPassesToday, 5);

  bot.activeDaysThisWeek = 3;  // nothing owed
  RankRobots::RollTodayPlan(bot, At(2026, 3, 7, 10), random);
  EXPECT_EQ(bot.plannedPassesToday, 0);
  EXPECT_EQ(bot.remainTimesToday, 0);

  RankRobots::UpdatePlanRobot(bot, At(2026, 3, 9, 10), random);  // Monday: a new week
  EXPECT_EQ(bot.weekOfYear, 11);
  // A day id is the date written as one number, year first, so later days have larger ids.
  EXPECT_EQ(bot.lastDayId, 20260309);
  EXPECT_GE(bot.plannedActiveDays, 2);
  EXPECT_LE(bot.plannedActiveDays, 3);
}

}  // namespace
