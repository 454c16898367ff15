#include "game/screens/activity/activity_entry_controller.h"

#include <gtest/gtest.h>

#include "../../progress/live_fixture.h"
#include "game/progress/game_data.h"

namespace {

constexpr float kDelay = 0.6f;  // the host's entry animation

// The entries' widgets on plain nodes, and a controller over them.
class ActivityEntry : public live_test::LiveTest {
 protected:
  ActivityEntry() {
    engine::Node& root = world.CreateNode("host");
    host = &root;
    auto node = [&root, this](const char* name) -> engine::Node& { return world.CreateNode(name, &root); };
    winBar = &node("winBar").Add<engine::UiImage>();
    winText = &node("winText").Add<engine::Text>();
    winButton = &node("winButton");
    add1 = &node("add1");
    winDot = &node("winDot");
    rankBar = &node("rankBar").Add<engine::UiImage>();
    rankButton = &node("rankButton");
    rankDot = &node("rankDot");
    rankTimer = &node("rankTimer").Add<TextEventTimer>();
    add1->SetActive(false);
  }

  ActivityEntryController& Make() {
    controller = std::make_unique<ActivityEntryController>(ActivityEntryController::Config{
        .WinStreakProgress = winBar,
        .WinStreakProgressText = winText,
        .WinStreakButton = winButton,
        .WinStreakAdd1 = add1,
        .WinStreakRedPoint = winDot,
        .RankProgress = rankBar,
        .RankButton = rankButton,
        .RankRedPoint = rankDot,
        .RankTimer = rankTimer,
        .GetShowTweenDuration = [] { return kDelay; },
        .IsActiveInHierarchy = [this] { return host->ActiveInHierarchy(); },
    });
    return *controller;
  }

  // The streak at step `stepIndex` with `wins` counted, just after a won level.
  void Streak(int stepIndex, int wins, bool justWon = true) {
    GameData::CheckEventsState();
    WinStreakRewardInfo& info = WinStreakRewardEntity::Instance().rewardInfo;
    info.cur_step_idx = stepIndex;
    info.cur_win_count = wins;
    info.last_pass_level_state_2 = justWon;
    for (int i = 0; i < stepIndex; ++i) info.ClaimReward(WinStreakRewardEntity::Instance().steps[i].id);
    WinStreakRewardEntity::Instance().SaveRewardInfo();
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) Frame(0.05);
  }

  float WinFill() const { return winBar->FillAmount(); }
  std::string WinText() const { return std::string(winText->GetText()); }
  bool Flagged() { return WinStreakRewardEntity::Instance().rewardInfo.last_pass_level_state_2; }

  engine::Node* host;
  engine::UiImage* winBar;
  engine::Text* winText;
  engine::Node *winButton, *add1, *winDot;
  engine::UiImage* rankBar;
  engine::Node *rankButton, *rankDot;
  TextEventTimer* rankTimer;
  std::unique_ptr<ActivityEntryController> controller;
};

TEST_F(ActivityEntry, AWinInsideAStepClimbsTheBarAndTheCountOnce) {
  Streak(1, 3);  // the second step needs 5 wins
  Make().RefreshWinStreak(true);
  EXPECT_TRUE(winButton->ActiveSelf());
  EXPECT_NEAR(WinFill(), 0.464f, 1e-3);  // fill(2/5)
  EXPECT_EQ(WinText(), "2/5");
  Run(kDelay + 0.1);
  EXPECT_TRUE(add1->ActiveSelf());
  Run(1.0);
  EXPECT_NEAR(WinFill(), 0.626f, 1e-3);  // fill(3/5)
  EXPECT_EQ(WinText(), "3/5");
  EXPECT_FALSE(Flagged());
  Run(1.0);
  EXPECT_FALSE(add1->ActiveSelf());

  // Played once: the next refresh shows where the streak stands.
  controller->RefreshWinStreak(true);
  EXPECT_NEAR(WinFill(), 0.626f, 1e-3);
  EXPECT_EQ(WinText(), "3/5");
}

TEST_F(ActivityEntry, AWinThatCompletesAStepFillsTheBarThenShowsTheNextStep) {
  Streak(2, 0);  // the second step (5 wins) just reached; the third needs 2
  WinStreakRewardEntity::Instance().rewardInfo.lst_claimed = {WinStreakRewardEntity::Instance().steps[0].id};
  Make().RefreshWinStreak(true);
  EXPECT_NEAR(WinFill(), 0.788f, 1e-3);  // fill(1 - 1/5)
  EXPECT_EQ(WinText(), "4/5");
  Run(kDelay + 0.5);
  EXPECT_GT(WinFill(), 0.8f);
  Run(0.6);
  EXPECT_NEAR(WinFill(), 0.14f, 1e-3);
  EXPECT_EQ(WinText(), "0/2");
  EXPECT_TRUE(winDot->ActiveSelf());  // the step's reward waits
}

TEST_F(ActivityEntry, AHostThatClosesBeforeTheEndKeepsTheClimbForItsNextOpening) {
  Streak(1, 3);
  Make().RefreshWinStreak(true);
  Run(0.3);
  host->SetActive(false);
  Run(2);
  EXPECT_TRUE(Flagged());
  host->SetActive(true);
  controller->RefreshWinStreak(true);
  EXPECT_EQ(WinText(), "2/5");
}

// A claim refreshes the entry during the climb: the climb's end still lands,
// so the climb is not played again at the next opening.
TEST_F(ActivityEntry, AClaimDuringTheClimbLetsItsEndLand) {
  Streak(1, 3);
  WinStreakRewardEntity& streak = WinStreakRewardEntity::Instance();
  streak.rewardInfo.lst_claimed.clear();  // the first step's box waits
  Make().Subscribe();
  controller->RefreshWinStreak(true);
  Run(kDelay + 0.3);
  ASSERT_TRUE(add1->ActiveSelf());
  ASSERT_TRUE(streak.ClaimReward(streak.steps[0].id));
  EXPECT_EQ(WinText(), "3/5");
  Run(2);
  EXPECT_FALSE(Flagged());
  EXPECT_FALSE(add1->ActiveSelf());
  EXPECT_NEAR(WinFill(), 0.626f, 1e-3);
  EXPECT_FALSE(winDot->ActiveSelf());

  controller->Unsubscribe();
  Relaunch();
  EXPECT_FALSE(Flagged());
  controller->RefreshWinStreak(true);
  EXPECT_EQ(WinText(), "3/5");
}

// Left after the climb's end but while the "+1" shows: the menu comes back
// without it.
TEST_F(ActivityEntry, AHostLeftWhileThePlusOneShowsComesBackWithoutIt) {
  Streak(1, 3);
  Make().Subscribe();
  controller->RefreshWinStreak(true);
  Run(kDelay + 1.2);
  ASSERT_FALSE(Flagged());
  ASSERT_TRUE(add1->ActiveSelf());
  host->SetActive(false);
  controller->Unsubscribe();
  Run(1);
  host->SetActive(true);
  controller->Subscribe();
  controller->RefreshAll(true);
  EXPECT_FALSE(add1->ActiveSelf());
  EXPECT_EQ(WinText(), "3/5");
  controller->Unsubscribe();
}

TEST_F(ActivityEntry, WithoutAnimationTheBarShowsTheStreakAndTheRedDotAWaitingReward) {
  Streak(1, 2, false);
  Make().RefreshWinStreak(false);
  EXPECT_NEAR(WinFill(), 0.464f, 1e-3);
  EXPECT_EQ(WinText(), "2/5");
  EXPECT_FALSE(winDot->ActiveSelf());

  // Every step reached, the last reward still to take.
  WinStreakRewardInfo& info = WinStreakRewardEntity::Instance().rewardInfo;
  info.cur_step_idx = static_cast<int>(WinStreakRewardEntity::Instance().steps.size());
  info.cur_win_count = 0;
  controller->RefreshWinStreak(false);
  EXPECT_NEAR(WinFill(), 0.95f, 1e-3);
  EXPECT_TRUE(winDot->ActiveSelf());
}

TEST_F(ActivityEntry, TheEntryFollowsTheWinCountWhileSubscribed) {
  Streak(1, 1, false);
  Make().Subscribe();
  controller->RefreshAll(false);
  WinStreakRewardEntity::Instance().AddWinCount(1);
  EXPECT_EQ(WinText(), "2/5");
  controller->Unsubscribe();
  WinStreakRewardEntity::Instance().AddWinCount(1);
  EXPECT_EQ(WinText(), "2/5");
}

TEST_F(ActivityEntry, TheLeaderboardCountdownFollowsTheLastBoardThatShows) {
  SetUtc(live_test::At(2026, 10, 25, 12));  // the weekly and the Halloween boards both run
  GameData::CheckEventsState();
  Make().RefreshRank();
  EXPECT_TRUE(rankButton->ActiveSelf());
  EXPECT_EQ(rankTimer->eventEnum, GameEventEnum::rank_halloween);
  EXPECT_FLOAT_EQ(rankBar->FillAmount(), 0);  // nothing joined yet: empty
  EXPECT_FALSE(rankDot->ActiveSelf());
}

TEST_F(ActivityEntry, ATierReachedOnTheBoardFillsTheBarAndLightsTheRedDot) {
  GameData::CheckEventsState();
  RankManager& rank = RankManager::Instance();
  ASSERT_TRUE(rank.CreateRankData());
  rank.GetRankProcessInfo(true);  // the board screen has seen 0 points
  rank.AddRankScore(320);         // past the first tier (300)
  Make().RefreshRank();
  EXPECT_NEAR(rankBar->FillAmount(), 0.14f, 1e-3);
  Run(kDelay + 2.1);
  EXPECT_NEAR(rankBar->FillAmount(), 0.95f, 1e-3);
  EXPECT_EQ(rankDot->ActiveSelf(), rank.HasRewardNotGet());
  EXPECT_TRUE(rankDot->ActiveSelf());
}

// A settled board is deleted when its screen closes, and the next board's
// event starts at once: the button offers it, although the week's event
// had run out.
TEST_F(ActivityEntry, TheLeaderboardButtonStaysForTheNextBoardAfterASettlement) {
  GameData::CheckEventsState();
  RankManager& rank = RankManager::Instance();
  ASSERT_TRUE(rank.CreateRankData());
  Make().Subscribe();
  SetUtc(live_test::At(2026, 3, 9, 12));  // Monday: the board and its event have ended
  controller->RefreshRank();
  ASSERT_TRUE(rankButton->ActiveSelf());  // its result waits
  ASSERT_TRUE(rank.IsOutTimeWaitResult());

  rank.GetRankFinalResult();
  rank.ResetData();  // the board screen closes
  EXPECT_FALSE(rank.rankData);
  EXPECT_TRUE(rankButton->ActiveSelf());
  EXPECT_FLOAT_EQ(rankBar->FillAmount(), 0);  // a board to join
  controller->Unsubscribe();
}

TEST_F(ActivityEntry, BothButtonsHideWhileTheirEventsAreLocked) {
  PutTable("events", R"([
      {"id": 1, "type": 1, "unlock_level": 50, "start_weekday": 0, "end_weekday": 7},
      {"id": 2, "type": 1, "unlock_level": 50, "start_weekday": 0, "end_weekday": 7}])");
  EventEntity::Release();
  Make().RefreshAll(true);
  EXPECT_FALSE(winButton->ActiveSelf());
  EXPECT_FALSE(rankButton->ActiveSelf());
}

}  // namespace
