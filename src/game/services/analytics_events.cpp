/*
 * Gives game events their names and parameters and hands them to FirebaseUtil. Typed parameters go
 * through Bundle, a single number sent as text goes through List, and bare names go through Send.
 * These three look the component up at the moment of sending, so an event raised while it is
 * absent is dropped, not queued.
 */
#include "game/services/analytics_events.h"

#include <string>
#include <vector>

#include "game/services/firebase_util.h"

namespace AnalyticsEvents {

namespace {

void Bundle(std::string_view name, const TrackParams& parameters) {
  if (FirebaseUtil* analytics = FirebaseUtil::s_instance()) analytics->Track(name, parameters);
}

// The number becomes text because the list form travels as joined strings: 7 under "idStr" is sent
// as "7".
void List(std::string_view name, std::string_view key, int value) {
  if (FirebaseUtil* analytics = FirebaseUtil::s_instance())
    analytics->LogEventWithParam(name, {KeyValue(std::string(key), std::to_string(value))});
}

// Levels are sent as text while times stay numbers: level 12 won in 40 seconds gives "id" the
// string "12" and "time_sec" the integer 40.
std::string Id(int level) { return std::to_string(level); }

}  // namespace

void Send(std::string_view bareEvent, bool once) {
  if (FirebaseUtil* analytics = FirebaseUtil::s_instance()) analytics->LogEventNoParam(bareEvent, once);
}

void GameEnter(int curPlayLevel, std::string_view method) {
  Bundle("Game_Enter", {{"id", Id(curPlayLevel)}, {"method", method}});
}

void GameSuccess(int level, int timeSec) { Bundle("Game_Success", {{"id", Id(level)}, {"time_sec", timeSec}}); }

void GameFail(int level, int timeSec) { Bundle("Game_Fail", {{"id", Id(level)}, {"time_sec", timeSec}}); }

void NewUserLevelEnd(std::string_view method) { Bundle("NewUser_Level_End", {{"method", method}}); }

void BoosterUse(int level, std::string_view method, int timeSec) {
  Bundle("Booster_Use", {{"id", Id(level)}, {"method", method}, {"time_sec", timeSec}});
}

void BoosterBuy(int level, std::string_view method, int timeSec) {
  Bundle("Booster_Buy", {{"id", Id(level)}, {"method", method}, {"time_sec", timeSec}});
}

void GameFailClick(int level, std::string_view method) {
  Bundle("Game_Fail_Click", {{"id", Id(level)}, {"method", method}});
}

void GameSuccessClick(int level, std::string_view method) {
  Bundle("Game_Success_Click", {{"id", Id(level)}, {"method", method}});
}

void RewardClick(std::string_view method) { Bundle("reward_click", {{"method", method}}); }

// The counts are exact matches, not thresholds: 4 sends the event ending in 5, while 3 and 5 send
// nothing. The once flag keeps a repeated count from sending its event again.
void AdsReviveSum(int countBefore) {
  switch (countBefore) {
    case 0: Send("User_Ads_Revive_Sum_1", true); break;
    case 1: Send("User_Ads_Revive_Sum_2", true); break;
    case 2: Send("User_Ads_Revive_Sum_3", true); break;
    case 4: Send("User_Ads_Revive_Sum_5", true); break;
    case 6: Send("User_Ads_Revive_Sum_7", true); break;
    default: break;
  }
}

void WinStreakRewards(int stepId) { List("Win_Streak_Rewards", "idStr", stepId); }
void ChestClickAds(int tierIndex) { List("Chest_Click_Ads", "idStr", tierIndex); }
// The count goes under "method" here, unlike the "idStr" of its neighbours.
void WheelSpin(int spinCount) { List("Wheel_Spin", "method", spinCount); }

void LeaderboardEnter(bool seasonal) { Send(seasonal ? Seasonal_Events_Enter : Leaderboard_Enter); }

// The board chooses the event name and the tier is passed unshifted: seasonal with tier 3 sends
// "Seasonal_Events_Rewards_Unlock" with "idStr" "3".
void RewardsUnlock(bool seasonal, int tier) {
  List(seasonal ? "Seasonal_Events_Rewards_Unlock" : "Leaderboard_Progress_Rewards_Unlock", "idStr", tier);
}

void RankReward(bool seasonal, int place) {
  List(seasonal ? "Seasonal_Events_Rank_Reward" : "Leaderboard_Rank_Reward", "idStr", place);
}

void RewardsCollect(bool seasonal, int tierIndex) {
  List(seasonal ? "Seasonal_Events_Rewards_Collect" : "Leaderboard_Progress_Rewards_Collect", "idStr", tierIndex);
}

}  // namespace AnalyticsEvents
