// The win-streak screens as a player uses them: the box popup pays the step
// it opened for, once; boxes wait while it is open; input always comes back
// when the ladder closes; the ladder enters the right way; the countdown
// copes with a broken record and a clock gone astray.
#include <gtest/gtest.h>

#include <string>

#include "../../app/game_world.h"
#include "engine/ui/text.h"
#include "game/app/live_features.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/timer_util.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/event_entity.h"
#include "game/progress/game_data.h"
#include "game/progress/win_streak.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/winstreak/text_event_timer.h"
#include "game/screens/winstreak/win_streak_box_reward_layer.h"
#include "game/screens/winstreak/win_streak_layer.h"
#include "game/screens/winstreak/win_streak_tip_layer.h"

namespace {

constexpr int64_t kMonday = 1798459200000;  // 2026-12-28 12:00 UTC

// Steps needing 1, 1 and 2 wins: 30 coins, 50 coins, then a hammer.
constexpr const char* kSteps = R"([
  {"id": 1, "group": 0, "rewards_id": "30", "level_num": 1},
  {"id": 2, "group": 0, "rewards_id": "50", "level_num": 1},
  {"id": 3, "group": 0, "rewards_id": "0_1", "level_num": 2}])";

struct Ladder {
  explicit Ladder(const char* steps = kSteps) {
    game.files.Put("/assets/datas/language.json",
                   R"([{"key": "end", "EN": "Ended"}, {"key": "win_streak_desc", "EN": "Win {0} more"}])");
    game.files.Put("/assets/datas/events.json",
                   R"([{"id": 1, "name": "w", "type": 1, "unlock_level": 6, "start_weekday": 0, "end_weekday": 7}])");
    game.files.Put("/assets/datas/win_streak_rewards.json", steps);
    game.ctx.Time().SetWallClock(kMonday);
    PlugLiveFeatures();
    game.Launch();
    game.Frame();
    Records().SetInt("CurPlayLevel", 8);
    GameData::CheckEventsState();
  }
  static RecordDataManager& Records() { return *RecordDataManager::Instance(); }
  static WinStreakRewardEntity& Streak() { return WinStreakRewardEntity::Instance(); }
  // Opens the ladder as its entry does, past the first visit.
  WinStreakLayer* Open(bool firstVisit = false) {
    if (!firstVisit) Streak().SetFirstShow(1);
    GetLiveFeatureHooks().OpenWinStreakLayer();
    game.Seconds(0.1);
    return WinStreakLayer::Instance();
  }
  game_test::GameWorld game;
};

TEST(WinStreakScreens, TheBoxPopupPaysTheStepItOpenedForOnceWhateverHappensMeanwhile) {
  Ladder ladder;
  Ladder::Streak().AddWinCount(2);  // steps 1 and 2 reached
  const int gold = GameData::GetMyGold();
  WinStreakLayer* layer = ladder.Open();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->layerBoxs.size(), 3u);
  layer->layerBoxs[0]->OnBoxClick();
  ladder.game.Seconds(0.3);
  ASSERT_TRUE(WinStreakBoxRewardLayer::Exist());
  EXPECT_FALSE(LayerManager::IsCanUIInteaction());  // the box is opening
  ladder.game.Seconds(2);
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());

  // Another box, and its claim button, while the popup is open: ignored.
  layer->layerBoxs[1]->OnBoxClick();
  layer->layerBoxs[1]->ClaimRewerds();
  WinStreakLayer::ShowClaimRewardLayer(2);
  ladder.game.Seconds(0.3);
  EXPECT_TRUE(layer->layerBoxs[1]->ableClaimedNode->ActiveSelf());
  WinStreakBoxRewardLayer::id() = 2;  // the static moved: the popup keeps its own
  ladder.game.Seconds(5);             // it claims 5.7 s after opening and closes a second later
  EXPECT_FALSE(WinStreakBoxRewardLayer::Exist());
  EXPECT_EQ(GameData::GetMyGold(), gold + 30);
  EXPECT_TRUE(Ladder::Streak().rewardInfo.IsClaimed(1));
  EXPECT_TRUE(Ladder::Streak().IsPending(2));
  EXPECT_TRUE(layer->layerBoxs[0]->claimedNode->ActiveSelf());

  // Claimed meanwhile by the menu's batch: the popup pays nothing more.
  layer->layerBoxs[1]->OnBoxClick();
  ladder.game.Seconds(0.5);
  ASSERT_TRUE(WinStreakBoxRewardLayer::Exist());
  Ladder::Streak().GiveUnClaimedReward();
  ladder.game.Seconds(7);
  EXPECT_EQ(GameData::GetMyGold(), gold + 80);
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
}

// Its claim and its end wait on the shared timers, bound to the popup.
TEST(WinStreakScreens, TheBoxPopupClaimsFiveSecondsSevenAfterItOpensAndGoesASecondLater) {
  Ladder ladder;
  Ladder::Streak().AddWinCount(1);
  WinStreakLayer::ShowClaimRewardLayer(1);
  ladder.game.Seconds(5.6);
  EXPECT_TRUE(Ladder::Streak().IsPending(1));
  EXPECT_EQ(TimerUtil::GetInstance().Count(), 2u);
  ladder.game.Seconds(0.2);
  EXPECT_TRUE(Ladder::Streak().rewardInfo.IsClaimed(1));
  EXPECT_TRUE(WinStreakBoxRewardLayer::Exist());
  ladder.game.Seconds(1);
  EXPECT_FALSE(WinStreakBoxRewardLayer::Exist());
  EXPECT_EQ(TimerUtil::GetInstance().Count(), 0u);
  EXPECT_EQ(ladder.game.Logged(engine::LogLevel::Warning, "TimerUtil"), 0u);
}

TEST(WinStreakScreens, InputComesBackWhenTheLadderClosesDuringASlideThatHeldIt) {
  for (bool byCloseButton : {true, false}) {
    SCOPED_TRACE(byCloseButton);
    Ladder ladder;
    WinStreakLayer* layer = ladder.Open();
    ASSERT_NE(layer, nullptr);
    ladder.game.Seconds(1.5);
    layer->RepositionToProgress(layer->GetTargetPos(1), 1.0f, true, true);
    EXPECT_FALSE(LayerManager::IsCanUIInteaction());
    ladder.game.Seconds(0.2);
    if (byCloseButton) layer->OnClickClose();
    else UIManager::CloseLayer(&layer->GetNode());  // as a scene switch does
    ladder.game.Seconds(1.5);
    EXPECT_FALSE(WinStreakLayer::Exist());
    EXPECT_TRUE(LayerManager::IsCanUIInteaction());
  }
}

TEST(WinStreakScreens, TheLadderEntersAsTheAutomaticPopupTheFirstVisitOrTheClimb) {
  {  // the season's automatic popup: the big prize first, then down to the balloon
    Ladder ladder;
    WinStreakLayer::isAutoPopup() = true;
    WinStreakLayer* layer = ladder.Open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(WinStreakLayer::isAutoPopup());
    EXPECT_TRUE(layer->IsAutoPopupAnimating());
    EXPECT_TRUE(Ladder::Streak().IsPupupded());
    EXPECT_EQ(layer->contentRect->AnchoredPosition(), layer->GetTargetPos(1));
    ladder.game.Seconds(0.3);  // opened: the slide down holds no input
    EXPECT_TRUE(layer->IsAutoPopupAnimating());
    EXPECT_TRUE(LayerManager::IsCanUIInteaction());
    ladder.game.Seconds(2.7);
    EXPECT_FALSE(layer->IsAutoPopupAnimating());
    EXPECT_EQ(layer->contentRect->AnchoredPosition(), layer->GetTargetPos(0));
  }
  {  // the first visit: input held for the big prize, then the rules reveal themselves
    Ladder ladder;
    WinStreakLayer* layer = ladder.Open(true);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(LayerManager::IsCanUIInteaction());
    ladder.game.Seconds(2.2);
    engine::Node* tip = ladder.game.world.FindNode("WinStreakTipLayer");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(WinStreakTipLayer::show_tutorial());
    ladder.game.Seconds(2);
    EXPECT_TRUE(LayerManager::IsCanUIInteaction());
    tip->Get<WinStreakTipLayer>()->OnClickClose();
    ladder.game.Seconds(1);
    EXPECT_FALSE(Ladder::Streak().IsFirstShow());
    EXPECT_FALSE(WinStreakTipLayer::show_tutorial());
    EXPECT_TRUE(LayerManager::IsCanUIInteaction());
  }
  {  // a win that just reached a step: the climb, that box locked until it ends
    Ladder ladder;
    Ladder::Streak().AddWinCount(1);
    WinStreakLayer* layer = ladder.Open();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->IsNonFirstTimeAnimating());
    EXPECT_FALSE(layer->layerBoxs[0]->ableClaimedNode->ActiveSelf());
    ladder.game.Seconds(0.6);
    EXPECT_FALSE(layer->IsNonFirstTimeAnimating());
    EXPECT_TRUE(layer->layerBoxs[0]->ableClaimedNode->ActiveSelf());
    EXPECT_FLOAT_EQ(layer->progressBar->Progress(), 1.0f / 3);
  }
}

// The climb to a waiting big prize ends in its popup also when the ladder
// was closed during it, long enough before its end to be gone.
TEST(WinStreakScreens, TheClimbEndsInTheBigPrizeAlsoWhenTheLadderClosedDuringIt) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed);
    Ladder ladder;
    Ladder::Streak().AddWinCount(5);  // every step reached
    Ladder::Streak().ClaimReward(1);
    Ladder::Streak().ClaimReward(2);
    WinStreakLayer* layer = ladder.Open();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->IsNonFirstTimeAnimating());
    if (closed) layer->OnClickClose();
    ladder.game.Seconds(0.3);
    EXPECT_EQ(WinStreakLayer::Exist(), !closed);
    EXPECT_FALSE(WinStreakBoxRewardLayer::Exist()) << "before the climb's end";
    Ladder::Records().DeleteKey("WinStreakRewardInfo");
    ladder.game.Seconds(0.3);
    EXPECT_TRUE(WinStreakBoxRewardLayer::Exist());
    EXPECT_EQ(WinStreakBoxRewardLayer::id(), 3);
    EXPECT_TRUE(Ladder::Records().HasKey("WinStreakRewardInfo")) << "the climb's end saves";
  }
}

TEST(WinStreakScreens, TheCountdownReadsABrokenRecordAsEndedAndSurvivesTheClockJumping) {
  Ladder ladder;
  WinStreakLayer* layer = ladder.Open();
  ASSERT_NE(layer, nullptr);
  engine::Node* node = layer->GetNode().FindDeep("TextEventTimer");
  ASSERT_NE(node, nullptr);
  engine::Text* text = node->Get<engine::Text>();
  EXPECT_EQ(text->GetText(), "5d 12h");  // to Sunday 00:00 UTC

  for (const char* rubbish : {"soon", "", "12abc"}) {
    Ladder::Records().SetString("EventRemainingTime_1", rubbish);
    node->Get<TextEventTimer>()->Refresh();
    EXPECT_EQ(text->GetText(), "Ended") << rubbish;
  }
  Ladder::Records().SetString("EventRemainingTime_1", "600");
  Ladder::Records().SetString("LastCheckTime_1", std::to_string(kMonday / 1000));
  ladder.game.ctx.Time().ShiftWallClock(-int64_t{20} * 365 * 86400 * 1000);  // years back: the countdown pauses
  node->Get<TextEventTimer>()->Refresh();
  EXPECT_NE(text->GetText(), "Ended");
  ladder.game.ctx.Time().ShiftWallClock(int64_t{40} * 365 * 86400 * 1000);  // years on: over
  node->Get<TextEventTimer>()->Refresh();
  EXPECT_EQ(text->GetText(), "Ended");
  ladder.game.Seconds(2);
}

TEST(WinStreakScreens, AStepOfNoWinsNeitherCrashesNorPaysTwice) {
  Ladder ladder(R"([{"id": 1, "group": 0, "rewards_id": "30", "level_num": 0},
                    {"id": 2, "group": 0, "rewards_id": "40", "level_num": 2}])");
  const int gold = GameData::GetMyGold();
  WinStreakLayer* layer = ladder.Open();
  ASSERT_NE(layer, nullptr);
  ladder.game.Seconds(1);
  for (int i = 0; i < 2; ++i) {
    layer->layerBoxs[0]->OnBoxClick();
    ladder.game.Seconds(7);
  }
  EXPECT_LE(GameData::GetMyGold(), gold + 30);
  const std::string tip = layer->winStreakStepInfo->TextStepTip->GetText();
  EXPECT_EQ(tip.find('-'), std::string::npos) << tip;
}

}  // namespace
