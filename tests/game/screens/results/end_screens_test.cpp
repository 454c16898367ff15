// The level's end screens, the loading bar and the rating prompt on the
// game's start scene, with the desktop stand-in answering advertisements a
// second after they are shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <glm/geometric.hpp>
#include <string>

#include "../../app/game_world.h"
#include "engine/scene/input.h"
#include "engine/ui/button.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/timer_util.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/puzzle/data/game_data_manager.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/results/game_load_layer.h"
#include "game/screens/results/level_fail_layer.h"
#include "game/screens/results/level_success_layer.h"
#include "game/screens/results/rating_layer.h"
#include "game/screens/results/retry_confirm_layer.h"

namespace {

using game_test::GameWorld;
using Layer = Consts::Layer;

constexpr const char* kTexts = R"([
  {"key": "ads_not_ready", "EN": "No video right now"},
  {"key": "tips_not_enough_coins", "EN": "Not enough coins"},
  {"key": "rate_us_feedback", "EN": "Thanks for your feedback"},
  {"key": "level_success_ad", "EN": "Get x{0}"}])";

class EndScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    game.files.Put("/assets/datas/language.json", kTexts);
    game.files.Put("/assets/datas/events.json", "[]");  // no live event: the entries stay hidden
    game.Launch();
    game.Seconds(1.2);  // the launch's loading bar has gone
  }

  RecordDataManager& Records() { return *RecordDataManager::Instance(); }
  int Gold() { return Records().Gold(); }
  void Back() {
    engine::TheInput().QueueKeyDown(engine::Key::Back);
    game.Frame();
  }
  static void Press(const engine::Handle<engine::Button>& button) {
    ASSERT_TRUE(button);
    button->Press();
  }
  size_t Toasts(std::string_view text) {
    size_t n = 0;
    for (const auto& entry : game.log) n += entry.text.find(text) != std::string::npos;
    return n;
  }
  bool Open(Layer layer) { return LayerManager::IsLayerOpen(layer); }

  // A won level 4 that paid 10 coins: 110 held, 100 before.
  LevelSuccessLayer& ShowSuccess(int nextLevel = 5) {
    GameDataManager::WinSettleResult result;
    result.PlayLevel = nextLevel - 1;
    result.NextPlayLevel = nextLevel;
    GameDataManager::Instance().GameResult = result;
    Records().SetGold(110);
    Records().SetCurPlayLevel(nextLevel);
    engine::Node* node = UIManager::Instance()->Show(Layer::LevelSuccessLayer, false);
    EXPECT_NE(node, nullptr);
    game.Frame();
    return *node->Get<LevelSuccessLayer>();
  }

  LevelFailLayer& ShowFail() {
    engine::Node* node = UIManager::Instance()->Show(Layer::LevelFailLayer, false);
    EXPECT_NE(node, nullptr);
    game.Seconds(0.3);  // past the open animation
    return *node->Get<LevelFailLayer>();
  }

  GameWorld game;
};

TEST_F(EndScreens, TheLoadingBarFillsOverOneSecondThenRunsItsCallbacksOnceAndGoes) {
  engine::Node* node = UIManager::Instance()->Show(Layer::GameLoadLayer, false);
  ASSERT_NE(node, nullptr);
  auto* bar = node->Get<GameLoadLayer>();
  int completed = 0, alsoCompleted = 0;
  bar->LoadCompleted().AddListener([&] { ++completed; });
  bar->LoadCompleted().AddListener([&] { ++alsoCompleted; });
  const engine::Handle<engine::Node> fill = bar->progress;
  const engine::Handle<engine::Node> layer(node);
  game.Frame();
  EXPECT_EQ(fill->SizeDelta().x, 0);

  game.Seconds(0.5);
  // Eased out: more than half the way at half the time, not yet full.
  EXPECT_GT(fill->SizeDelta().x, 593 * 0.6f);
  EXPECT_LT(fill->SizeDelta().x, 593);
  EXPECT_EQ(completed, 0);

  game.Seconds(0.6);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(alsoCompleted, 1);
  EXPECT_FALSE(layer);
  game.Seconds(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(EndScreens, SuccessShowsTheWinAndATripledAdvertisementPaysTwentyMoreOnce) {
  LevelSuccessLayer& screen = ShowSuccess();
  const engine::Handle<engine::Node> layer(&screen.GetNode());
  EXPECT_EQ(screen.text_getGold->GetText(), "+10");
  EXPECT_EQ(screen.adRewardText->GetText(), "x30");
  EXPECT_EQ(screen.adOfferText->GetText(), "Get x30");
  EXPECT_TRUE(screen.btn_ad->GetNode().ActiveSelf());
  // The counter holds the coins before the reward until a coin lands.
  EXPECT_EQ(screen.text_curGold->GetText(), "100");

  Press(screen.btn_ad);
  Press(screen.btn_ad);  // a second press while it shows asks nothing more
  game.Seconds(1.2);
  EXPECT_EQ(Gold(), 130);
  EXPECT_TRUE(screen.adRewardRoot->ActiveSelf());
  // The icon pops, the coins fly and land, the counter rolls, and the screen leaves.
  game.Seconds(1.4);
  EXPECT_NE(screen.text_curGold->GetText(), "100");
  game.Seconds(1);
  EXPECT_FALSE(layer);
  EXPECT_EQ(Gold(), 130);
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
}

TEST_F(EndScreens, AnAdvertisementThatEndsAfterTheSuccessScreenHasGoneStillPaysOnce) {
  LevelSuccessLayer& screen = ShowSuccess();
  const engine::Handle<engine::Node> layer(&screen.GetNode());
  Press(screen.btn_ad);
  // Whatever closes the screen while the advertisement plays.
  UIManager::CloseLayer(&screen.GetNode());
  game.Seconds(0.3);
  EXPECT_FALSE(layer);
  EXPECT_EQ(Gold(), 110);
  game.Seconds(1.5);
  EXPECT_EQ(Gold(), 130);
  game.Seconds(2);
  EXPECT_EQ(Gold(), 130);
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
}

TEST_F(EndScreens, ASkippedAdvertisementPaysNothingAndKeepsTheOffer) {
  game.host->SetAds(desktop::AdsMode::Skip);
  LevelSuccessLayer& screen = ShowSuccess();
  Press(screen.btn_ad);
  EXPECT_TRUE(screen.btn_ad->IsInteractable()) << "a press meanwhile is answered, and refused";
  game.Seconds(1.2);
  EXPECT_EQ(Gold(), 110);
  EXPECT_TRUE(Open(Layer::LevelSuccessLayer));
  EXPECT_TRUE(screen.btn_ad->IsInteractable());
}

TEST_F(EndScreens, NoAdvertisementReadyToastsAndKeepsTheOffer) {
  game.host->SetAds(desktop::AdsMode::None);
  LevelSuccessLayer& screen = ShowSuccess();
  Press(screen.btn_ad);
  game.Seconds(2.5);  // the service's wait for one to load
  EXPECT_EQ(Toasts("No video right now"), 1u);
  EXPECT_EQ(Gold(), 110);
  EXPECT_TRUE(screen.btn_ad->IsInteractable());
}

TEST_F(EndScreens, AfterTheFirstLevelTheSuccessScreenMakesNoOffer) {
  LevelSuccessLayer& screen = ShowSuccess(2);
  EXPECT_FALSE(screen.btn_ad->GetNode().ActiveSelf());
}

// The flight's sound and finish wait on the shared timers, which outlive
// the screen: the back key closes it first, and they then do nothing.
TEST_F(EndScreens, CollectPressedTwiceAndTheBackKeyLeaveOnceWithInputOn) {
  LevelSuccessLayer& screen = ShowSuccess();
  const engine::Handle<engine::Node> layer(&screen.GetNode());
  Press(screen.btn_next);
  Press(screen.btn_next);
  EXPECT_EQ(TimerUtil::GetInstance().Count(), 2u);
  game.Seconds(0.3);
  Back();
  EXPECT_TRUE(screen.isClickClose);
  game.Seconds(1.5);
  EXPECT_FALSE(layer);
  EXPECT_EQ(TimerUtil::GetInstance().Count(), 0u);
  EXPECT_EQ(Gold(), 110);
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
  EXPECT_EQ(game.Logged(engine::LogLevel::Error, ""), 0u);
  EXPECT_EQ(game.Logged(engine::LogLevel::Warning, "TimerUtil"), 0u);
}

// Coins that come in while a coin counter rolls (the free-coins page's
// chest, say) move the end of the roll instead of being overwritten by it.
TEST_F(EndScreens, CoinsComingInWhileTheCounterRollsShowAtItsEnd) {
  GoldItemView& counter = *ShowSuccess().goldItemView;
  EXPECT_EQ(counter.goldText->GetText(), "100");
  counter.SetHeldBack(0);
  counter.PlayChangeAnimation(1);
  game.Seconds(0.5);
  const int halfway = std::stoi(counter.goldText->GetText());
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 110);
  GameData::ChangeMyGold(7, "test", true);
  game.Seconds(0.2);
  EXPECT_LT(std::stoi(counter.goldText->GetText()), 117);  // still rolling
  game.Seconds(0.4);
  EXPECT_EQ(counter.goldText->GetText(), "117");
}

// The coins bend through their control point, up and to the left of where
// they start, on their way to the counter: scaled to the canvas as on the
// free-coins page, not a few pixels off a straight line.
TEST_F(EndScreens, TheCollectedCoinsArcOnTheirWayToTheCounter) {
  LevelSuccessLayer& screen = ShowSuccess();
  game.Seconds(0.5);  // past the open animation
  Press(screen.btn_next);
  ASSERT_TRUE(screen.goldsTrans && screen.goldsTrans->ChildCount() > 0 && screen.flyGoldTarget);
  engine::Node& coin = *screen.goldsTrans->Child(0);
  const glm::vec2 start(coin.Position()), target(screen.flyGoldTarget->Position());
  const glm::vec2 along = glm::normalize(target - start);
  float farthest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    game.Frame();
    const glm::vec2 offset = glm::vec2(coin.Position()) - start;
    farthest = std::max(farthest, std::abs(offset.x * along.y - offset.y * along.x));
  }
  EXPECT_GT(farthest, 30.0f);  // unscaled, the bend was a pixel or two
}

TEST_F(EndScreens, TheBackKeyDuringTheOpenAnimationLeavesAndInputComesBack) {
  LevelSuccessLayer& screen = ShowSuccess();
  const engine::Handle<engine::Node> layer(&screen.GetNode());
  EXPECT_FALSE(LayerManager::IsCanUIInteaction());
  Back();
  game.Seconds(0.5);
  EXPECT_FALSE(layer);
  EXPECT_TRUE(LayerManager::IsCanUIInteaction());
}

// With no failed level under the dialog (the developer panel opens it
// anywhere) there is nothing to revive: whatever the coins, none are taken,
// and the dialog stays usable.
TEST_F(EndScreens, WithNoFailedLevelUnderItACoinRevivePaysNothingAndTheDialogStaysUsable) {
  for (const int gold : {600, 499}) {
    SCOPED_TRACE(gold);
    Records().SetGold(gold);
    LevelFailLayer& screen = ShowFail();
    const engine::Handle<engine::Node> layer(&screen.GetNode());
    Press(screen.btn_gold);
    game.Seconds(0.5);
    EXPECT_TRUE(layer);
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(screen.IsClosing());
    EXPECT_EQ(Toasts("Not enough coins"), 0u);
    Back();
    game.Frame();
    EXPECT_FALSE(layer);
    EXPECT_TRUE(LayerManager::IsCanUIInteaction());
  }
}

TEST_F(EndScreens, TheStreakWarningShowsOnceThenTheSecondCloseEndsTheStreak) {
  int streakEnded = 0;
  LiveFeatureHooks& hooks = GetLiveFeatureHooks();
  hooks.IsHaveRemainingTime = [](GameEventEnum event) { return event == GameEventEnum::winStreak; };
  hooks.IsAllRewardUnlcok = [] { return false; };
  hooks.InteruptWin = [&] { ++streakEnded; };
  LevelFailLayer& screen = ShowFail();
  const engine::Handle<engine::Node> layer(&screen.GetNode());
  EXPECT_TRUE(screen.failFlag->ActiveSelf());

  Back();
  EXPECT_TRUE(layer);
  EXPECT_TRUE(screen.winStreakFlag->ActiveSelf());
  EXPECT_FALSE(screen.failFlag->ActiveSelf());
  EXPECT_EQ(streakEnded, 0);

  Press(screen.btn_close);
  game.Frame();
  EXPECT_FALSE(layer);
  EXPECT_EQ(streakEnded, 1);
}

TEST_F(EndScreens, WithoutAStreakAtStakeTheFirstCloseReplays) {
  int streakEnded = 0;
  GetLiveFeatureHooks().InteruptWin = [&] { ++streakEnded; };
  LevelFailLayer& screen = ShowFail();
  const engine::Handle<engine::Node> layer(&screen.GetNode());
  Press(screen.btn_close);
  Press(screen.btn_close);
  game.Frame();
  EXPECT_FALSE(layer);
  EXPECT_EQ(streakEnded, 1);
}

TEST_F(EndScreens, TheRetryDialogAsksTwiceOnlyWhenAStreakOrABoardPlaceIsAtStake) {
  struct Case {
    bool streak, rank, toMain;
    int presses;
  };
  const Case cases[] = {
      {false, false, false, 1},
      {true, false, false, 2},
      {false, true, true, 2},
      {true, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "streak " << c.streak << " rank " << c.rank << " toMain " << c.toMain);
    int streakEnded = 0;
    LiveFeatureHooks& hooks = GetLiveFeatureHooks();
    hooks.IsEventActived = [c](GameEventEnum event) {
      return (event == GameEventEnum::winStreak && c.streak) || (event == GameEventEnum::rank && c.rank);
    };
    hooks.IsAllRewardUnlcok = [] { return false; };
    hooks.IsInActiveRank = [] { return true; };
    hooks.InteruptWin = [&] { ++streakEnded; };
    auto* dialog = UIManager::Instance()->Show<RetryConfirmLayer>(Layer::RetryConfirmLayer,
                                                                  c.toMain ? std::any(true) : std::any(), false);
    ASSERT_NE(dialog, nullptr);
    const engine::Handle<engine::Node> layer(&dialog->GetNode());
    EXPECT_EQ(dialog->GetNode().Find("bg")->ActiveSelf(), !c.toMain);
    EXPECT_EQ(dialog->GetNode().Find("bg_main")->ActiveSelf(), c.toMain);
    EXPECT_EQ(dialog->text_heart->GetText(), "∞");
    EXPECT_EQ(dialog->tips1[0]->ActiveSelf(), c.streak);
    EXPECT_EQ(dialog->tips2[0]->GetNode().ActiveSelf(), c.rank);
    game.Seconds(0.3);

    const auto& confirm = c.toMain ? dialog->btn_main : dialog->btn_retry;
    if (c.presses == 2) {
      Press(confirm);
      game.Seconds(0.3);
      EXPECT_TRUE(layer);
      EXPECT_FALSE(dialog->tip_winstreak[0]->ActiveSelf());
      EXPECT_EQ(streakEnded, 0);
    }
    Press(confirm);
    Press(confirm);  // pressed again while it closes: nothing more
    game.Seconds(0.3);
    EXPECT_FALSE(layer);
    EXPECT_EQ(streakEnded, 1);
    EXPECT_TRUE(LayerManager::IsCanUIInteaction());
  }
}

TEST_F(EndScreens, TheRatingPromptThanksThePlayerHoweverItIsClosedAndIgnoresTheBackKey) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    engine::Node* node = LayerManager::ShowLayer(Layer::RatingLayer, false);
    ASSERT_NE(node, nullptr);
    auto* prompt = node->Get<RatingLayer>();
    game.Seconds(0.3);
    const size_t before = Toasts("Thanks for your feedback");
    Back();  // not one of the dialogs that answer it
    game.Seconds(0.3);
    EXPECT_TRUE(RatingLayer::Exist());
    EXPECT_EQ(Toasts("Thanks for your feedback"), before);
    switch (way) {
      case 0: Press(prompt->yesBtn); break;
      case 1: Press(prompt->noBtn); break;
      case 2: Press(prompt->closeBtn); break;
    }
    game.Frame();
    EXPECT_EQ(Toasts("Thanks for your feedback"), before + 1);
    EXPECT_FALSE(RatingLayer::Exist());
  }
}

}  // namespace
