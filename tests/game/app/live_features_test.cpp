#include "game/app/live_features.h"

#include <gtest/gtest.h>

#include "../progress/live_fixture.h"
#include "game/progress/game_data.h"
#include "game/puzzle/data/game_data_manager.h"
#include "game/puzzle/data/live_feature_port.h"

namespace {

using LiveFeatures = live_test::LiveTest;

// A won level reaches the win streak and the board through the plugged
// hooks; a loss from the level breaks the streak.
TEST_F(LiveFeatures, AWonLevelCountsForTheStreakAndTheBoard) {
  PutTable("level", "[]");
  GameData::CheckEventsState();
  ASSERT_TRUE(RankManager::Instance().CreateRankData());
  GameDataManager& level = GameDataManager::Instance();
  level.CurrentLevel = 4;
  for (int i = 0; i < 3; ++i) level.SettleLevelWin();
  EXPECT_EQ(WinStreakRewardEntity::Instance().rewardInfo.cur_step_idx, 1);
  EXPECT_EQ(RankManager::Instance().rankData->getScore, 900);  // 300 a level without goals

  const LiveFeatureHooks& hooks = GetLiveFeatureHooks();
  EXPECT_TRUE(hooks.IsInActiveRank());
  EXPECT_FALSE(hooks.IsHalloweenRankActive());
  EXPECT_TRUE(hooks.IsEventActived(GameEventEnum::winStreak));
  ASSERT_TRUE(hooks.GetAllUnClaimedRewards());
  EXPECT_EQ(*hooks.GetAllUnClaimedRewards(), (std::vector<std::pair<int, int>>{{0, 10}}));
  hooks.GiveUnClaimedReward();
  EXPECT_FALSE(hooks.GetAllUnClaimedRewards());
  EXPECT_EQ(records.Gold(), 40);  // three wins and the step

  level.SettleLevelWin();
  hooks.InteruptWin();
  EXPECT_EQ(WinStreakRewardEntity::Instance().rewardInfo.cur_win_count, 0);
}

}  // namespace
