// The calls of the level and its screens into the live features (event
// windows, win streak, leaderboard), which plug in here. A hook not plugged
// in is not called: the live features then simply are not running, so no
// event is active, no streak is at stake and nothing of theirs opens.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/progress/game_event_enum.h"

struct LiveFeatureHooks {
  // WinStreakRewardEntity.AddWinCount: counts only while its event runs.
  std::function<void(int)> AddWinCount;
  // WinStreakRewardEntity.InteruptWin: the streak count goes back to 0.
  std::function<void()> InteruptWin;
  // RankManager.AddRankScore: adds only while a leaderboard is active.
  std::function<void(int)> AddRankScore;
  // A leaderboard is active and its board is the Halloween one.
  std::function<bool()> IsHalloweenRankActive;

  // EventEntity's queries of one event window.
  std::function<bool(GameEventEnum)> IsEventActived;
  std::function<bool(GameEventEnum)> IsHaveRemainingTime;
  std::function<bool(GameEventEnum)> IsHaveEventRewardToClaim;
  std::function<bool(GameEventEnum)> IsNeedShowEventEnter;

  // WinStreakRewardEntity's queries.
  std::function<bool()> IsAllRewardUnlcok;
  std::function<bool()> IsFirstShow;
  std::function<bool()> IsPupupded;
  // The second value of IsCanCliamFinalPrize: the final prize can be claimed.
  std::function<bool()> CanClaimFinalPrize;
  // GetAllUnClaimedRewards: (ItemType value, count) pairs; none when nothing
  // is left unclaimed.
  std::function<std::optional<std::vector<std::pair<int, int>>>()> GetAllUnClaimedRewards;
  // GiveUnClaimedReward: pays what GetAllUnClaimedRewards listed.
  std::function<void()> GiveUnClaimedReward;

  // RankManager.IsInActiveRank: the player is on a board that runs.
  std::function<bool()> IsInActiveRank;

  // The live features' screens: ActivityEntryHelper.OpenWinStreakLayer and
  // OpenRankLayer, and WinStreakLayer.isAutoPopup.
  std::function<void()> OpenWinStreakLayer;
  std::function<void()> OpenRankLayer;
  std::function<void(bool)> SetWinStreakAutoPopup;
};

// The hooks of the current Context.
LiveFeatureHooks& GetLiveFeatureHooks();
