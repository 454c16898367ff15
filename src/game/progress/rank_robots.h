// The leaderboard's robots: how many of each difficulty a board gets, and
// how their points catch up with the time passed since their last update.
// Plain functions over the saved entries; times are local seconds and every
// draw comes from the generator handed in, so a seed gives the same board.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "game/progress/rank_data.h"

namespace engine {
class Random;
}

namespace RankRobots {

// Robots per difficulty (Easy, Normal, Hard).
inline constexpr std::array<int, 3> firstCreateNum = {15, 4, 0};
inline constexpr std::array<int, 3> normalCreateNum = {7, 10, 2};
inline constexpr std::array<int, 3> halloweenCreateNum = {3, 5, 11};
inline constexpr std::array<int, 4> addScoreRange = {150, 200, 250, 300};
const std::array<int, 3>& CreateNum(RankRobotCreateType type);

// The time-based robots' passes a day: Easy 3, Normal 7, Hard 10.
int DailyCap(RankRobotDifficulty difficulty);
// Passes earned for `minutes` elapsed (every bound strict), by the Easy,
// Normal and Hard columns; CalculateIncrement picks the difficulty's.
int SimpleIncrement(double minutes);
int NormalIncrement(double minutes);
int HardIncrement(double minutes);
int CalculateIncrement(RankRobotDifficulty difficulty, double minutes);
// (passes now, passes left today) for a robot last updated at
// `lastUpdateDate`: on a new day by the minutes since midnight, up to the
// cap; else by the minutes since the update, up to what is left today.
std::pair<int, int> CalculateByRemaining(int64_t lastUpdateDate, int remainingToday, RankRobotDifficulty difficulty,
                                         int64_t now);
// One of addScoreRange.
int AddScore(engine::Random& random);

// A new robot: score 0, the daily cap left today, updated now.
RankSaveItemData MakeRobot(RankRobotDifficulty difficulty, std::string name, int head, int64_t now);

// The daily-plan robots (Halloween and Christmas boards).
// Active days per week and passes per active day, both ends included.
struct Ranges {
  int minDays, maxDays, minPasses, maxPasses;
};
Ranges DiffToRanges(RankRobotDifficulty difficulty);
void RollWeekPlan(RankSaveItemData& bot, int64_t now, engine::Random& random);
void RollTodayPlan(RankSaveItemData& bot, int64_t now, engine::Random& random);
void InitHalloweenRobot(RankSaveItemData& bot, int64_t now, engine::Random& random);

// Brings one robot up to `now` by the board's rule: the daily plan on a
// Halloween board, the time-based rule on the others.
void UpdateRobot(RankSaveItemData& bot, RankType board, int64_t now, engine::Random& random);
void UpdateTimeRobot(RankSaveItemData& bot, int64_t now, engine::Random& random);
void UpdatePlanRobot(RankSaveItemData& bot, int64_t now, engine::Random& random);

}  // namespace RankRobots
