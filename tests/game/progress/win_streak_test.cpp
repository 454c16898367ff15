#include "game/progress/win_streak.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/progress/game_data.h"
#include "live_fixture.h"

namespace {

using live_test::At;

class WinStreakTest : public live_test::LiveTest {
 protected:
  // The season starts as the daily check finds its window.
  WinStreakRewardEntity& Season() {
    GameData::CheckEventsState();
    return WinStreakRewardEntity::Instance();
  }
};

// The ladder needs 3, 5 and 2 wins. Each step entered takes its own wins
// off the count, a negative result counting 0.
TEST_F(WinStreakTest, EachStepEnteredTakesItsOwnWinsOffTheCount) {
  struct Case {
    std::vector<int> wins;
    int step, count;
  } cases[] = {
      {{1, 1, 1}, 1, 0},  // three single wins reach the first step: 3 - 5 is 0
      {{1, 1, 1, 1, 1}, 1, 2},
      {{5}, 1, 0},  // five wins in one go: the second step takes all five
      {{8}, 1, 3},
      {{2, 1, 4}, 1, 4},
      {{3, 5}, 3, 3},  // the second step reached: 5 - 2 reaches the third at once
      {{10}, 3, 3},    // the last step reached: the count stays
  };
  WinStreakRewardEntity& streak = Season();
  for (const Case& c : cases) {
    streak.GM_ResetRewardInfo();
    streak.StartWinStreak();
    for (int w : c.wins) streak.AddWinCount(w);
    EXPECT_EQ(streak.rewardInfo.cur_step_idx, c.step) << testing::PrintToString(c.wins);
    EXPECT_EQ(streak.rewardInfo.cur_win_count, c.count) << testing::PrintToString(c.wins);
  }
}

// Steps of 5 then 3 wins: five wins leave 2 on the second step. A record
// counted the old way (the step completed taking its wins off) holds a count
// below its step's need all the same, and plays on from it.
TEST_F(WinStreakTest, FiveWinsOnStepsOfFiveThenThreeLeaveTwo) {
  PutTable("win_streak_rewards", R"([
      {"id": 1, "group": 0, "rewards_id": "10", "level_num": 5},
      {"id": 2, "group": 0, "rewards_id": "20", "level_num": 3},
      {"id": 3, "group": 0, "rewards_id": "40", "level_num": 4}])");
  WinStreakRewardEntity& streak = Season();
  for (int i = 0; i < 5; ++i) streak.AddWinCount(1);
  EXPECT_EQ(streak.rewardInfo.cur_step_idx, 1);
  EXPECT_EQ(streak.rewardInfo.cur_win_count, 2);
  const auto [fill, index] = streak.GetProgress(false);
  EXPECT_FLOAT_EQ(fill, (1 + 2.0f / 3) / 3);
  EXPECT_EQ(index, 1);

  records.SetString("WinStreakRewardInfo", R"({"cur_group":0,"is_inited":true,"lst_claimed":[],"cur_step_idx":1,)"
                                           R"("cur_win_count":1,"last_pass_level_state":true,)"
                                           R"("last_pass_level_state_2":true,"isPupuped":false})");
  Relaunch();
  WinStreakRewardEntity& again = WinStreakRewardEntity::Instance();
  ASSERT_EQ(again.rewardInfo.cur_step_idx, 1);
  EXPECT_EQ(again.rewardInfo.cur_win_count, 1);
  again.AddWinCount(1);
  EXPECT_EQ(again.rewardInfo.cur_win_count, 2);
  again.AddWinCount(1);  // the second step reached; the third takes its four
  EXPECT_EQ(again.rewardInfo.cur_step_idx, 2);
  EXPECT_EQ(again.rewardInfo.cur_win_count, 0);
  EXPECT_EQ(again.GetAllUnClaimedRewards(), (std::vector<std::pair<int, int>>{{0, 30}}));
}

TEST_F(WinStreakTest, ALossKeepsTheStepsAndAWinAfterTheSeasonCountsNothing) {
  WinStreakRewardEntity& streak = Season();
  int changed = 0;
  WinStreakRewardEntity::OnWinCountChanged().Subscribe([&] { ++changed; });
  streak.AddWinCount(4);
  streak.InteruptWin();
  EXPECT_EQ(streak.rewardInfo.cur_step_idx, 1);
  EXPECT_EQ(streak.rewardInfo.cur_win_count, 0);
  EXPECT_TRUE(streak.IsPending(1));

  SetUtc(At(2026, 3, 8, 0, 0, 1));  // Sunday: the week's season has run out
  streak.AddWinCount(1);
  EXPECT_EQ(streak.rewardInfo.cur_win_count, 0);
  EXPECT_EQ(changed, 2);
  streak.InteruptWin();  // still zeroes and tells
  EXPECT_EQ(changed, 3);
}

TEST_F(WinStreakTest, AStepIsGrantedOnceAndOnlyWhenReached) {
  WinStreakRewardEntity& streak = Season();
  EXPECT_FALSE(streak.ClaimReward(1));  // not reached yet
  EXPECT_EQ(records.Gold(), 0);
  streak.AddWinCount(3);
  EXPECT_TRUE(streak.ClaimReward(1));
  EXPECT_FALSE(streak.ClaimReward(1));
  EXPECT_FALSE(streak.ClaimReward(99));  // not on this ladder
  EXPECT_EQ(records.Gold(), 10);

  streak.AddWinCount(5);
  streak.AddWinCount(2);
  EXPECT_EQ(streak.GetAllUnClaimedRewards(), (std::vector<std::pair<int, int>>{{1, 1}, {0, 50}, {2, 1}, {3, 1}}));
  streak.GiveUnClaimedReward();
  streak.GiveUnClaimedReward();
  EXPECT_EQ(records.Gold(), 60);
  EXPECT_EQ(Hammers(), 3);
  EXPECT_FALSE(streak.IsHaveRewardToClaim());
  EXPECT_EQ(streak.IsCanCliamFinalPrize(), std::make_pair(3, false));
}

// A season that ended is read against its own ladder after a relaunch; the
// next season plays the later group from its first step.
TEST_F(WinStreakTest, AFinishedSeasonPaysNothingAgainAfterARelaunch) {
  PutTable("events", R"([{"id": 1, "type": 1, "unlock_level": 1, "start_weekday": 3, "end_weekday": 4}])");
  WinStreakRewardEntity& streak = Season();  // Wednesday
  streak.AddWinCount(10);
  for (int id : {1, 2, 3}) EXPECT_TRUE(streak.ClaimReward(id));
  const int gold = records.Gold(), hammers = Hammers();

  SetUtc(At(2026, 3, 5, 9));  // Thursday: the window has closed
  GameData::CheckEventsState();
  EXPECT_EQ(records.GetInt("WinStreakGroup", 0), 1);
  for (int launch = 0; launch < 2; ++launch) {
    Relaunch();
    WinStreakRewardEntity& again = WinStreakRewardEntity::Instance();
    EXPECT_FALSE(again.IsHaveRewardToClaim());
    again.GiveUnClaimedReward();
    EXPECT_EQ(again.rewardInfo.cur_step_idx, 3);
    EXPECT_EQ(again.steps.front().id, 1);
  }
  EXPECT_EQ(records.Gold(), gold);
  EXPECT_EQ(Hammers(), hammers);

  SetUtc(At(2026, 3, 11, 9));  // next Wednesday
  GameData::CheckEventsState();
  WinStreakRewardEntity& next = WinStreakRewardEntity::Instance();
  EXPECT_EQ(next.steps.front().id, 11);
  EXPECT_EQ(next.rewardInfo.cur_step_idx, 0);
  EXPECT_TRUE(next.rewardInfo.lst_claimed.empty());
  Relaunch();
  EXPECT_EQ(WinStreakRewardEntity::Instance().steps.front().id, 11);
}

TEST_F(WinStreakTest, TheClimbStartsBelowAStepJustReached) {
  WinStreakRewardEntity& streak = Season();
  streak.AddWinCount(3);
  EXPECT_EQ(streak.GetProgress(true), std::make_pair(0.0f, 0));
  EXPECT_EQ(streak.GetProgress(false), std::make_pair(1.0f / 3, 1));
  streak.ClaimReward(1);
  EXPECT_EQ(streak.GetProgress(true), std::make_pair(1.0f / 3, 1));

  streak.AddWinCount(7);
  EXPECT_TRUE(streak.IsAllRewardUnlcok());
  EXPECT_EQ(streak.GetProgress(true), std::make_pair(2.0f / 3, 2));
  EXPECT_EQ(streak.GetProgress(false), std::make_pair(1.0f, 2));
}

// Rubbish would be met again at every launch: it is replaced by a fresh
// record at once, and the launches after it read that one quietly.
TEST_F(WinStreakTest, ARubbishRecordIsReplacedByAFreshOne) {
  for (const char* rubbish : {"not json", R"({"cur_step_idx": "two"})", R"({"cur_step_idx": 4})",
                              R"({"cur_group": 7, "is_inited": true})", R"({"lst_claimed": {"a": 1}})"}) {
    records.SetString("WinStreakRewardInfo", rubbish);
    Relaunch();
    WinStreakRewardEntity& streak = WinStreakRewardEntity::Instance();
    EXPECT_TRUE(streak.HasRecord()) << rubbish;
    EXPECT_FALSE(streak.rewardInfo.is_inited) << rubbish;
    EXPECT_EQ(streak.GetProgress(false), std::make_pair(0.0f, 0));
    EXPECT_EQ(records.GetString("WinStreakRewardInfo").find("{\"cur_group\":0,\"is_inited\":false"), 0u) << rubbish;
  }
  const size_t warnings = Logged(engine::LogLevel::Warning).size();
  EXPECT_EQ(warnings, 5u);
  Relaunch();
  WinStreakRewardEntity& streak = Season();  // the season starts as for a new player
  EXPECT_EQ(Logged(engine::LogLevel::Warning).size(), warnings);
  EXPECT_TRUE(streak.rewardInfo.is_inited);
  streak.AddWinCount(3);
  EXPECT_TRUE(streak.ClaimReward(1));
  Relaunch();
  EXPECT_FALSE(WinStreakRewardEntity::Instance().ClaimReward(1));
  EXPECT_EQ(records.Gold(), 10);
}

// A step of no wins is reached as its season starts, never before it, and
// is paid once a season.
TEST_F(WinStreakTest, AStepOfNoWinsIsPaidOnceASeason) {
  PutTable("win_streak_rewards", R"([
      {"id": 1, "group": 0, "rewards_id": "10", "level_num": 0},
      {"id": 2, "group": 0, "rewards_id": "20", "level_num": 0},
      {"id": 3, "group": 0, "rewards_id": "40", "level_num": 2},
      {"id": 11, "group": 1, "rewards_id": "100", "level_num": 0}])");
  EXPECT_FALSE(WinStreakRewardEntity::Instance().IsHaveRewardToClaim());  // no season yet
  WinStreakRewardEntity::Instance().GiveUnClaimedReward();
  EXPECT_EQ(records.Gold(), 0);

  WinStreakRewardEntity& streak = Season();
  EXPECT_TRUE(streak.IsPending(1));
  EXPECT_FALSE(streak.IsPending(2));  // passed only by a counted win
  EXPECT_EQ(streak.GetProgress(false), std::make_pair(0.0f, 0));
  streak.AddWinCount(1);
  EXPECT_EQ(streak.rewardInfo.cur_step_idx, 2);
  EXPECT_EQ(streak.rewardInfo.cur_win_count, 0);  // the steps of none took nothing off, the third its two
  streak.GiveUnClaimedReward();
  streak.GiveUnClaimedReward();
  EXPECT_EQ(records.Gold(), 30);

  SetUtc(At(2026, 3, 8, 9));  // Sunday: the next season, the later group
  GameData::CheckEventsState();
  Relaunch();
  WinStreakRewardEntity& next = Season();
  EXPECT_EQ(next.GetAllUnClaimedRewards(), (std::vector<std::pair<int, int>>{{0, 100}}));
  next.GiveUnClaimedReward();
  next.AddWinCount(1);  // past the last step, paid already
  next.GiveUnClaimedReward();
  EXPECT_EQ(records.Gold(), 130);
  EXPECT_EQ(next.GetProgress(true), std::make_pair(1.0f, 0));
}

}  // namespace
