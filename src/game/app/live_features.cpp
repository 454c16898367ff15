/*
 * Fills three hook tables, for the player data, the level and the developer panel, with small
 * lambdas that forward to the event, win-streak and leaderboard models. Callers thus depend on the
 * tables and not on the models. Most lambdas pass the call straight through; a few reshape the
 * result, turning an empty list into nullopt or keeping one half of a pair.
 */
#include "game/app/live_features.h"

#include "game/foundation/table_preload.h"
#include "game/progress/event_entity.h"
#include "game/progress/game_data.h"
#include "game/progress/rank_manager.h"
#include "game/progress/spin_wheel_entity.h"
#include "game/progress/win_streak.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/developer/gm_layer.h"

namespace {

// The hooks call these accessors each time they run, so no lambda captures a model or keeps a
// pointer to one.
EventEntity& Events() { return EventEntity::Instance(); }
WinStreakRewardEntity& Streak() { return WinStreakRewardEntity::Instance(); }
RankManager& Rank() { return RankManager::Instance(); }

}  // namespace

void PlugLiveFeatures() {
  // Naming the wheel's table keeps it in the program, so it is checked at
  // start-up with the others, before its screen first asks for it.
  RegisterTableLoader("SpinWheelEntity", &PreloadTable<SpinWheelEntity>);

  // Bound by reference, as are the other two tables, so that the assignments land in the shared
  // table and not in a local copy.
  GameData::Hooks& data = GameData::GetHooks();
  data.CheckEventState = [](GameEventEnum id) { Events().CheckEventState(id); };
  data.UpdateUserNameHead = [] { Rank().UpdateUserNameHead(); };
  data.GetRandomName = [] { return RankUserNameEntity::Instance().GetRandomName(); };

  LiveFeatureHooks& live = GetLiveFeatureHooks();
  live.AddWinCount = [](int count) { Streak().AddWinCount(count); };
  live.InteruptWin = [] { Streak().InteruptWin(); };
  live.AddRankScore = [](int score) { Rank().AddRankScore(score); };
  live.IsHalloweenRankActive = [] { return Rank().IsHalloweenRankActive(); };
  live.IsEventActived = [](GameEventEnum id) { return Events().IsEventActived(id); };
  live.IsHaveRemainingTime = [](GameEventEnum id) { return Events().IsHaveRemainingTime(id); };
  live.IsHaveEventRewardToClaim = [](GameEventEnum id) { return Events().IsHaveEventRewardToClaim(id); };
  live.IsNeedShowEventEnter = [](GameEventEnum id) { return Events().IsNeedShowEventEnter(id); };
  live.IsAllRewardUnlcok = [] { return Streak().IsAllRewardUnlcok(); };
  live.IsFirstShow = [] { return Streak().IsFirstShow(); };
  live.IsPupupded = [] { return Streak().IsPupupded(); };
  // The model answers with a pair; its second half is the answer passed on here, and the first is
  // dropped.
  live.CanClaimFinalPrize = [] { return Streak().IsCanCliamFinalPrize().second; };
  // The caller gets either nullopt or a list with at least one pair, so it needn't test for an
  // empty list.
  live.GetAllUnClaimedRewards = []() -> std::optional<std::vector<std::pair<int, int>>> {
    auto rewards = Streak().GetAllUnClaimedRewards();
    if (rewards.empty()) return std::nullopt;
    return rewards;
  };
  live.GiveUnClaimedReward = [] { Streak().GiveUnClaimedReward(); };
  live.IsInActiveRank = [] { return Rank().IsInActiveRank(); };

  // The developer panel's win-streak commands. Its box preview opens a
  // screen, so that screen plugs ShowClaimRewardLayer itself.
  GMHooks& gm = GetGMHooks();
  gm.GM_ResetRewardInfo = [] { Streak().GM_ResetRewardInfo(); };
  gm.GM_AddWinCount = [](int count) { Streak().GM_AddWinCount(count); };
  // The id comes from the first entry of the table, whatever its number, and is nullopt when the
  // table has no steps.
  gm.FirstWinStreakStepId = []() -> std::optional<int> {
    const auto& steps = Streak().steps;
    if (steps.empty()) return std::nullopt;
    return steps.front().id;
  };
}
