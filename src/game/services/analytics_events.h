// The catalogue of the analytics events the game sends, with their exact
// names and parameters. Each sender does nothing while the analytics
// component is absent.
#pragma once

#include <string_view>

namespace AnalyticsEvents {

// Bare events (FirebaseUtil::LogEventNoParam); "once" ones are sent once
// per install.
inline constexpr std::string_view NewUserFirstOpen = "NewUserFirstOpen";
inline constexpr std::string_view NewUser_Level_2 = "NewUser_Level_2";                      // once
inline constexpr std::string_view NewUser_Tutorial_Complete = "NewUser_Tutorial_Complete";  // once
inline constexpr std::string_view Main = "Main";
inline constexpr std::string_view Win_Streak_Enter = "Win_Streak_Enter";
inline constexpr std::string_view Leaderboard_Enter = "Leaderboard_Enter";
inline constexpr std::string_view Seasonal_Events_Enter = "Seasonal_Events_Enter";
inline constexpr std::string_view Leaderboard_Close = "Leaderboard_Close";
inline constexpr std::string_view Chest_Click_Free = "Chest_Click_Free";
inline constexpr std::string_view Wheel_Open = "Wheel_Open";
inline constexpr std::string_view Wheel_Close = "Wheel_Close";

void Send(std::string_view bareEvent, bool once = false);

// "Game_Enter" {"id": the saved level, "method"}: "main", "wheel" or "retry".
void GameEnter(int curPlayLevel, std::string_view method);
// The level's end, sent by the level controller (move_end.cpp).
// "Game_Success" / "Game_Fail" {"id": the level, "time_sec": whole seconds played}.
void GameSuccess(int level, int timeSec);
void GameFail(int level, int timeSec);
// "NewUser_Level_End" {"method": "success" or "fail"}: the controller sends
// it at the first level end of the install and keeps its once-marker
// (GameManager::TrackNewUserLevelEndOnce).
void NewUserLevelEnd(std::string_view method);

// The "method" of the booster events: use and buy spell the light ball
// differently.
namespace BoosterMethod {
inline constexpr std::string_view Hammer = "hammer";
inline constexpr std::string_view Bomb = "bomb";
inline constexpr std::string_view UseLightBall = "lightball";
inline constexpr std::string_view BuyLightBall = "lightBall";
}  // namespace BoosterMethod
// "Booster_Use" / "Booster_Buy" {"id": the level, "method", "time_sec"}.
void BoosterUse(int level, std::string_view method, int timeSec);
void BoosterBuy(int level, std::string_view method, int timeSec);

// "Game_Fail_Click" {"id", "method"}: "close", "coins" or "ads".
void GameFailClick(int level, std::string_view method);
// "Game_Success_Click" {"id": the level just won, "method"}: "ads" or "coins".
void GameSuccessClick(int level, std::string_view method);
// "reward_click" {"method"}: "revive", "coin_triple", "coin_free" or
// "spin_wheel", before any advertisement is shown.
void RewardClick(std::string_view method);

// After a revive paid by an advertisement, with "AdsReviveSuccessCount" as
// it was before counting it: 0, 1, 2, 4 and 6 send the once-only
// "User_Ads_Revive_Sum_" 1, 2, 3, 5 and 7; other counts send nothing.
void AdsReviveSum(int countBefore);

// List events (FirebaseUtil::LogEventWithParam), values as decimal text.
void WinStreakRewards(int stepId);  // "Win_Streak_Rewards" {"idStr"}
void ChestClickAds(int tierIndex);  // "Chest_Click_Ads" {"idStr"}
void WheelSpin(int spinCount);      // "Wheel_Spin" {"method": spins after this one}

// The leaderboard's, normal or seasonal board.
void LeaderboardEnter(bool seasonal);               // bare "Leaderboard_Enter" / "Seasonal_Events_Enter"
void RewardsUnlock(bool seasonal, int tier);        // "..._Rewards_Unlock" {"idStr": the new working tier}
void RankReward(bool seasonal, int place);          // "..._Rank_Reward" {"idStr": 1, 2 or 3}
void RewardsCollect(bool seasonal, int tierIndex);  // "..._Rewards_Collect" {"idStr"}

}  // namespace AnalyticsEvents
