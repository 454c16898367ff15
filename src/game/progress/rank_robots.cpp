/*
 * Turns the time passed into robot scores in two ways that share one saved entry. The time-based
 * way converts minutes into passes, limited per day, and draws points for each pass. The
 * plan-based way rolls active days for the week, then passes for the day, and releases those
 * passes as the day goes by. Both leave updateTime behind for the next call to measure from.
 */
#include "game/progress/rank_robots.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace RankRobots {

namespace {

int Uniform(engine::Random& random, int min, int max) { return random.Range(min, max + 1); }

// Passes for elapsed minutes, by the bounds 3, 5, 10, 30, 60, 1440, 2880.
struct Row {
  double overMinutes;
  int easy, normal, hard;
};
// Rows must stay in falling order of their bound, because IncrementOf stops at the first one
// passed.
constexpr Row kIncrements[] = {{2880, 5, 14, 20}, {1440, 4, 10, 15}, {60, 3, 6, 10}, {30, 3, 6, 8},
                               {10, 2, 4, 5},     {5, 1, 1, 2},      {3, 0, 1, 1}};

}  // namespace

const std::array<int, 3>& CreateNum(RankRobotCreateType type) {
  switch (type) {
    case RankRobotCreateType::First: return firstCreateNum;
    case RankRobotCreateType::Normal: return normalCreateNum;
    case RankRobotCreateType::Halloween: break;
  }
  return halloweenCreateNum;
}

int DailyCap(RankRobotDifficulty difficulty) {
  switch (difficulty) {
    case RankRobotDifficulty::Easy: return 3;
    case RankRobotDifficulty::Normal: return 7;
    case RankRobotDifficulty::Hard: return 10;
  }
  return 0;
}

namespace {

// The column of the first row whose bound the minutes pass; 0 below 3.
int IncrementOf(int Row::*column, double minutes) {
  // 45 minutes pass the 30 row and give 3, 6 or 8; exactly 30 fall to the next row and give 2, 4
  // or 5.
  for (const Row& row : kIncrements)
    if (minutes > row.overMinutes) return row.*column;
  return 0;
}

}  // namespace

int SimpleIncrement(double minutes) { return IncrementOf(&Row::easy, minutes); }
int NormalIncrement(double minutes) { return IncrementOf(&Row::normal, minutes); }
int HardIncrement(double minutes) { return IncrementOf(&Row::hard, minutes); }

int CalculateIncrement(RankRobotDifficulty difficulty, double minutes) {
  switch (difficulty) {
    case RankRobotDifficulty::Easy: return SimpleIncrement(minutes);
    case RankRobotDifficulty::Normal: return NormalIncrement(minutes);
    case RankRobotDifficulty::Hard: return HardIncrement(minutes);
  }
  return 0;
}

std::pair<int, int> CalculateByRemaining(int64_t lastUpdateDate, int remainingToday, RankRobotDifficulty difficulty,
                                         int64_t now) {
  const int cap = DailyCap(difficulty);
  // A new day drops yesterday's remainder: a Normal robot seen at 00:20 gets 4 passes now and
  // keeps 3 of its 7.
  if (Calendar::DayNumber(lastUpdateDate) < Calendar::DayNumber(now)) {
    const double minutes = static_cast<double>(now - Calendar::StartOfDay(now)) / 60.0;
    const int passes = std::min(CalculateIncrement(difficulty, minutes), cap);
    return {passes, cap - passes};
  }
  const double minutes = static_cast<double>(now - lastUpdateDate) / 60.0;
  // A Hard robot with 3 left after 20 minutes would earn 5 but gets 3. If the clock went back, the
  // negative minutes earn 0.
  const int passes = std::min(CalculateIncrement(difficulty, minutes), std::max(remainingToday, 0));
  return {passes, std::max(remainingToday - passes, 0)};
}

int AddScore(engine::Random& random) { return addScoreRange[random.Range(0, static_cast<int>(addScoreRange.size()))]; }

RankSaveItemData MakeRobot(RankRobotDifficulty difficulty, std::string name, int head, int64_t now) {
  RankSaveItemData bot;
  bot.name = std::move(name);
  bot.headIcon = std::to_string(head);
  bot.difficulty = difficulty;
  bot.createTime = bot.updateTime = now;
  bot.remainTimesToday = DailyCap(difficulty);
  return bot;
}

Ranges DiffToRanges(RankRobotDifficulty difficulty) {
  switch (difficulty) {
    case RankRobotDifficulty::Easy: return {0, 3, 2, 3};
    case RankRobotDifficulty::Normal: return {2, 3, 3, 5};
    case RankRobotDifficulty::Hard: return {3, 5, 5, 8};
  }
  return {0, 0, 0, 0};
}

void RollWeekPlan(RankSaveItemData& bot, int64_t now, engine::Random& random) {
  const Ranges ranges = DiffToRanges(bot.difficulty);
  // RollTodayPlan subtracts the active days from the planned ones, so in a new week this roll has
  // to come first.
  bot.plannedActiveDays = Uniform(random, ranges.minDays, ranges.maxDays);
  bot.activeDaysThisWeek = 0;
  bot.weekOfYear = Calendar::WeekOfYear(now);
}

void RollTodayPlan(RankSaveItemData& bot, int64_t now, engine::Random& random) {
  // Stamped on idle days too; otherwise each later update would roll again until the robot turned
  // active.
  bot.lastDayId = Calendar::DayId(now);
  const int owed = bot.plannedActiveDays - bot.activeDaysThisWeek;
  const int left = 6 - (Calendar::Weekday(now) + 6) % 7;  // days after today until Sunday
  // Today is certain once the owed days no longer fit after it: with 3 days to follow, 2 owed give
  // a chance of 2/3; with 1 to follow, they force today. When left is 0 the first test already
  // holds, so nothing is divided by 0.
  const bool active = owed > 0 && (left < owed || random.Value() < static_cast<float>(owed) / static_cast<float>(left));
  if (active) {
    const Ranges ranges = DiffToRanges(bot.difficulty);
    bot.plannedPassesToday = bot.remainTimesToday = Uniform(random, ranges.minPasses, ranges.maxPasses);
    bot.completedPassesToday = 0;
    ++bot.activeDaysThisWeek;
  } else {
    bot.plannedPassesToday = bot.remainTimesToday = bot.completedPassesToday = 0;
  }
}

void InitHalloweenRobot(RankSaveItemData& bot, int64_t now, engine::Random& random) {
  RollWeekPlan(bot, now, random);
  RollTodayPlan(bot, now, random);
  bot.updateTime = now;
}

void UpdateTimeRobot(RankSaveItemData& bot, int64_t now, engine::Random& random) {
  const auto [passes, left] = CalculateByRemaining(bot.updateTime, bot.remainTimesToday, bot.difficulty, now);
  for (int i = 0; i < passes; ++i) bot.score += AddScore(random);
  bot.remainTimesToday = left;
  bot.updateTime = now;
}

void UpdatePlanRobot(RankSaveItemData& bot, int64_t now, engine::Random& random) {
  if (Calendar::WeekOfYear(now) != bot.weekOfYear) RollWeekPlan(bot, now, random);
  // Leaves updateTime alone, so short gaps add up to a full minute.
  if (now - bot.updateTime < 60) return;
  if (Calendar::DayId(now) != bot.lastDayId) RollTodayPlan(bot, now, random);
  const int planned = bot.plannedPassesToday;
  if (planned > 0) {
    const double dayShare = static_cast<double>(now - Calendar::StartOfDay(now)) / Calendar::kSecondsPerDay;
    const int due = std::clamp(static_cast<int>(std::floor(dayShare * planned)), 0, planned);
    const int owed = due - bot.completedPassesToday;
    if (owed >= 1) {
      // One call pays at most a third of the plan, rounded up. At noon 8 planned passes make 4 due
      // in chunks of 3: this call makes 3, and one at least a minute later makes the fourth. As
      // planned is above 0, chunk is at least 1 and can divide.
      const int chunk = (planned + 2) / 3;
      const int target = std::min({due, chunk * (bot.completedPassesToday / chunk + 1), planned});
      const int passes = std::clamp(target - bot.completedPassesToday, 0, owed);
      for (int i = 0; i < passes; ++i) bot.score += Uniform(random, 40, 60);
      bot.completedPassesToday += passes;
      bot.remainTimesToday = std::max(planned - bot.completedPassesToday, 0);
    }
  }
  bot.updateTime = now;
}

void UpdateRobot(RankSaveItemData& bot, RankType board, int64_t now, engine::Random& random) {
  if (board == RankType::Halloween) UpdatePlanRobot(bot, now, random);
  else UpdateTimeRobot(bot, now, random);
}

}  // namespace RankRobots
