// The saved leaderboard board ("RankData"): the player and 19 robots, with
// the times as local seconds. Saved as one JSON object whose keys are the
// field names below in this order, dates as "12/24/2026 11:59:59 PM".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/calendar.h"

enum class RankType { Normal = 0, Halloween = 1, Christmas = 2 };
enum class RankRobotDifficulty { Easy = 0, Normal = 1, Hard = 2 };
enum class RankRobotCreateType { First = 0, Normal = 1, Halloween = 2 };

// One entry of a board.
struct RankSaveItemData {
  int score = 0;
  std::string name;
  std::string headIcon;  // avatar number "1" to "10"
  bool isUser = false;
  int uid = 0;             // 1 for the player, 0 for robots
  int64_t createTime = 0;  // local seconds
  // The daily-plan robots' plans.
  int weekOfYear = 0;
  int plannedActiveDays = 0;
  int activeDaysThisWeek = 0;
  int plannedPassesToday = 0;
  int completedPassesToday = 0;
  int lastDayId = 0;  // year × 10000 + month × 100 + day
  RankRobotDifficulty difficulty = RankRobotDifficulty::Easy;
  int64_t updateTime = 0;    // local seconds of the last score update
  int remainTimesToday = 0;  // the time-based robots' passes left today

  bool IsPlayer() const { return isUser && uid == 1; }
};

struct RankData {
  // Local seconds; kMinimumDate for a text that is no date (the board has
  // then ended).
  int64_t ActivityEndTime = Calendar::kMinimumDate;
  RankType rankType = RankType::Normal;
  int getScore = 0;
  bool isGetFinialReward = false;  // the final ranking has been paid
  std::vector<int> getRewardList;  // tier orders granted
  int group = 0;
  std::vector<RankSaveItemData> robotSaveDatas;  // the player first at creation

  RankSaveItemData* Player();
};

std::string RankDataToJson(const RankData& data);
// Empty for a text that is not a JSON object of this shape (wrong types,
// kinds or difficulties out of range); `problem` then says why. An end date
// that does not read is kept as kMinimumDate, as a board that has ended; an
// entry's date that does not read counts as now.
std::optional<RankData> RankDataFromJson(std::string_view text, std::string* problem = nullptr);
