// The level's calls into the live features (win streak and leaderboard),
// which sit above the puzzle and plug in here. A hook not plugged in is
// not called: the win streak and the leaderboard then simply are not
// running.
#pragma once

#include <functional>

struct LiveFeatureHooks {
  // WinStreakRewardEntity.AddWinCount: counts only while its event runs.
  std::function<void(int)> AddWinCount;
  // WinStreakRewardEntity.InteruptWin: the streak count goes back to 0.
  std::function<void()> InteruptWin;
  // RankManager.AddRankScore: adds only while a leaderboard is active.
  std::function<void(int)> AddRankScore;
  // A leaderboard is active and its board is the Halloween one.
  std::function<bool()> IsHalloweenRankActive;
};

// The hooks of the current Context.
LiveFeatureHooks& GetLiveFeatureHooks();
