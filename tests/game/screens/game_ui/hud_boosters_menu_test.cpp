// The booster bar and the in-level menu, pressed as a finger would.
#include "hud_world.h"

#include "engine/ui/button.h"

namespace hud_test {
namespace {

// Paths start below the HUD's root. The tests append a child name to see which face a button
// shows: Num for the owned count, goldBuy for the price, lock for a booster not reached yet.
constexpr char kHammer[] = "bottom/propBtn/btn_chuizi";
constexpr char kBomb[] = "bottom/propBtn/btn_move";
constexpr char kLightBall[] = "bottom/propBtn/btn_refreshBlock";

// Level 4 is the one the tests enter. Its goal 2_50 and its 20 moves are read back after a replay
// as the texts x50 and 20, so changing this row means changing those checks too.
void FourLevels(HudWorld& hud) {
  hud.PutLevels({Row{.id = 1}, Row{.id = 2}, Row{.id = 3}, Row{.id = 4, .goal = "2_50", .moves = 20}});
  hud.PutRedMergeBoard();
}

// Level 4 with `gold` coins and no hammer owned.
void EnterWithoutHammers(HudWorld& hud, int gold) {
  // The records are written after the launch and before the level is entered, so the HUD comes up
  // with the price on the hammer instead of a count.
  FourLevels(hud);
  hud.game.Launch();
  hud.Records().SetPropHammerCount(0);
  hud.Records().SetGold(gold);
  hud.Enter(4);
}

// A locked button shows its lock and level text, with icon and price hidden, and pressing it must
// leave nothing armed.
TEST(HudBoosters, OnLevelFourOnlyTheHammerIsUnlockedAndTheOthersShowTheirLevel) {
  HudWorld hud;
  FourLevels(hud);
  hud.Enter(4);
  EXPECT_TRUE(hud.Shown(std::string(kHammer) + "/Num"));
  EXPECT_FALSE(hud.Shown(std::string(kHammer) + "/lock"));
  EXPECT_EQ(hud.TextOf(std::string(kBomb) + "/lock/Text"), "Lv 5");
  EXPECT_EQ(hud.TextOf(std::string(kLightBall) + "/lock/Text"), "Lv 8");
  for (const char* locked : {kBomb, kLightBall}) {
    SCOPED_TRACE(locked);
    EXPECT_TRUE(hud.Shown(std::string(locked) + "/lock"));
    EXPECT_FALSE(hud.Shown(std::string(locked) + "/icon"));
    EXPECT_FALSE(hud.Shown(std::string(locked) + "/goldBuy"));
    hud.Press(locked);
    EXPECT_EQ(hud.Game().ArmedBooster(), BoosterType::None);
  }
}

// One press buys and arms: 250 coins less the price of 100 leave 150, and the hammer count goes
// from 0 to 1. The hammer is spent by the tap on the board, not by arming, so the count falls back
// to 0 only after that tap and the price returns.
TEST(HudBoosters, ABoosterBoughtWithEnoughCoinsIsArmedAndTheBoardTapSpendsIt) {
  HudWorld hud;
  EnterWithoutHammers(hud, 250);
  EXPECT_TRUE(hud.Shown(std::string(kHammer) + "/goldBuy"));
  EXPECT_EQ(hud.TextOf(std::string(kHammer) + "/goldBuy/Text"), "100");
  EXPECT_FALSE(hud.Shown(std::string(kHammer) + "/Num"));

  hud.Press(kHammer);
  EXPECT_EQ(hud.Records().Gold(), 150);
  EXPECT_EQ(hud.Records().PropHammerCount(), 1);
  EXPECT_EQ(hud.Game().ArmedBooster(), BoosterType::Hammer);
  EXPECT_TRUE(hud.Shown("useItemPanel"));
  // The booster bar slides 400 units down while a booster is armed. The position is compared
  // exactly, so the slide must have ended within these 0.3 seconds; the same wait covers the way
  // back up.
  hud.Seconds(0.3);
  GameUILayer& layer = *hud.Hud();
  EXPECT_FLOAT_EQ(layer.boosterBtnRoot->AnchoredPosition().y, layer.boosterBtnRootOriginPos.y - 400);

  ASSERT_TRUE(hud.TapCell(1, 1));
  ASSERT_TRUE(hud.Settle());
  EXPECT_EQ(hud.Records().PropHammerCount(), 0);
  EXPECT_FALSE(hud.Shown("useItemPanel"));
  hud.Seconds(0.3);
  EXPECT_FLOAT_EQ(layer.boosterBtnRoot->AnchoredPosition().y, layer.boosterBtnRootOriginPos.y);
  EXPECT_TRUE(hud.Shown(std::string(kHammer) + "/goldBuy"));
}

// Buying and arming are separate steps. A moving board refuses only the arming, so the coins are
// gone but the hammer stays owned, and the button now shows its count.
TEST(HudBoosters, ABoosterBoughtWhileTheBoardMovesIsPaidForButNotArmed) {
  HudWorld hud;
  EnterWithoutHammers(hud, 250);
  hud.Seconds(2);
  ASSERT_TRUE(hud.TapCell(1, 1));
  // Without a busy board the press below would arm the hammer as usual and the test would prove
  // nothing.
  ASSERT_TRUE(hud.Game().IsBusy());

  hud.Press(kHammer);
  EXPECT_EQ(hud.Records().Gold(), 150);
  EXPECT_EQ(hud.Records().PropHammerCount(), 1);
  EXPECT_EQ(hud.Game().ArmedBooster(), BoosterType::None);
  EXPECT_FALSE(hud.Shown("useItemPanel"));
  EXPECT_TRUE(hud.Shown(std::string(kHammer) + "/Num"));

  ASSERT_TRUE(hud.Settle());
  hud.Press(kHammer);  // now owned: armed without a second purchase
  EXPECT_EQ(hud.Records().Gold(), 150);
  EXPECT_EQ(hud.Game().ArmedBooster(), BoosterType::Hammer);
}

// With 90 coins against a price of 100, the press must change neither coins nor count. The notice
// is checked through the log: ToastScript may report no error.
TEST(HudBoosters, TooFewCoinsOnlyShowsTheNotice) {
  HudWorld hud;
  EnterWithoutHammers(hud, 90);
  hud.Press(kHammer);
  EXPECT_EQ(hud.Records().Gold(), 90);
  EXPECT_EQ(hud.Records().PropHammerCount(), 0);
  EXPECT_EQ(hud.Game().ArmedBooster(), BoosterType::None);
  EXPECT_FALSE(hud.Shown("useItemPanel"));
  EXPECT_EQ(hud.game.Logged(engine::LogLevel::Error, "ToastScript"), 0u);
}

// Closing the panel is a way out without cost: the count stays at 2 because only a use on the
// board spends a hammer.
TEST(HudBoosters, TheInUsePanelsCloseControlDisarms) {
  HudWorld hud;
  FourLevels(hud);
  hud.Enter(4);
  hud.Press(kHammer);  // owns 2: armed without buying
  ASSERT_EQ(hud.Game().ArmedBooster(), BoosterType::Hammer);
  EXPECT_EQ(hud.TextOf("useItemPanel/useItemBg/itemText"), "Smash");
  hud.Seconds(0.5);
  hud.Press("useItemPanel/useItemBg/closeBtn");
  EXPECT_EQ(hud.Game().ArmedBooster(), BoosterType::None);
  EXPECT_EQ(hud.Records().PropHammerCount(), 2);
}

TEST(HudMenu, ASecondPressWhileTheMenuOpensIsIgnoredThenItClosesTheWayItCame) {
  HudWorld hud;
  FourLevels(hud);
  hud.Enter(4);
  hud.Seconds(2);
  hud.Press("top/btn_set");
  EXPECT_TRUE(hud.Shown("top/BtnRoot"));
  hud.Press("top/btn_set");  // mid-animation
  // The flag is already true while the menu is still sliding in. A press that simply toggled it
  // would leave false here.
  EXPECT_TRUE(hud.Hud()->isBtnRootOpen);
  hud.Seconds(0.5);
  EXPECT_TRUE(hud.Shown("Mask"));
  // The opening sequence has to be over before the next press, since presses during it are
  // ignored.
  EXPECT_FALSE(hud.Hud()->btnRootSequence.IsActive());
  hud.Press("top/btn_set");
  EXPECT_FALSE(hud.Hud()->isBtnRootOpen);
  hud.Seconds(0.7);  // the buttons slide out, then the mask fades
  EXPECT_FALSE(hud.Shown("top/BtnRoot"));
  EXPECT_FALSE(hud.Shown("Mask"));
}

// Music, vibration, replay and home; the mask behind takes a tap on the
// board and does nothing with it: the menu stays open, the board untouched.
TEST(HudMenu, FourButtonsOverAMaskThatATapLeavesAsItIs) {
  HudWorld hud;
  FourLevels(hud);
  hud.Enter(4);
  hud.Seconds(2);
  hud.Press("top/btn_set");
  hud.Seconds(0.5);
  std::vector<std::string> buttons;
  // The names are gathered in child order, so the comparison below fails on an added, missing or
  // reordered button.
  for (size_t i = 0; i < hud.Hud()->btnRoot->ChildCount(); ++i) buttons.push_back(hud.Hud()->btnRoot->Child(i)->Name());
  EXPECT_EQ(buttons, (std::vector<std::string>{"btn_music", "btn_vibrate", "btn_replay", "btn_home"}));

  const int moves = GameDataManager::Instance().RemainingMoves;
  ASSERT_TRUE(hud.TapCell(1, 1));
  hud.Seconds(1);
  EXPECT_TRUE(hud.Hud()->isBtnRootOpen);
  EXPECT_TRUE(hud.Shown("top/BtnRoot"));
  EXPECT_TRUE(hud.Shown("Mask"));
  EXPECT_EQ(GameDataManager::Instance().RemainingMoves, moves);
  EXPECT_FALSE(hud.Game().IsBusy());
}

// Music is saved as 0 before entering, so its press must store 1. Vibration is left at its
// default, which is on, so its press must store 0. These record checks run with or without the
// atlas; only the sprite names depend on it.
TEST(HudMenu, TheSwitchesShowTheSavedSettingAndFlipIt) {
  HudWorld hud;
  FourLevels(hud);
  hud.game.Launch();
  hud.Records().SetIsOpenMusic(0);
  hud.Enter(4);
  GameUILayer& layer = *hud.Hud();
  layer.SetBtnRootVisible(true);
  hud.Seconds(0.5);
  auto sprite = [](const engine::Handle<engine::UiImage>& image) {
    return image->GetSprite() ? image->GetSprite()->name : std::string("<none>");
  };
  // Without the game atlas the pictures stay as the template left them.
  const bool atlas = GameUILayer::GoalSprite(0) != nullptr;
  if (atlas) {
    EXPECT_EQ(sprite(layer.btnMusicImage), "Drumvek_ButSound2");
  }
  hud.Press("top/BtnRoot/btn_music");
  EXPECT_EQ(hud.Records().IsOpenMusic(), 1);
  if (atlas) {
    EXPECT_EQ(sprite(layer.btnMusicImage), "Drumvek_ButSound1");
  }
  hud.Press("top/BtnRoot/btn_vibrate");
  EXPECT_EQ(hud.Records().IsOpenVibrate(), 0);
}

// Each test starts on level 4 with the menu fully open. The streak hook is replaced by a counter,
// so a test can tell whether an action broke the streak and how often.
struct ReplayHome : ::testing::Test {
  void SetUp() override {
    FourLevels(hud);
    hud.Enter(4);
    GetLiveFeatureHooks().InteruptWin = [this] { ++streakBreaks; };
    hud.Seconds(2);
    hud.Hud()->SetBtnRootVisible(true);
    hud.Seconds(0.5);
  }
  // Counts the logged retry events, which tell a real replay from a press that was turned down.
  size_t RetryEvents() { return hud.game.Logged(engine::LogLevel::Info, "method: \"retry\""); }
  HudWorld hud;
  int streakBreaks = 0;
};

TEST_F(ReplayHome, ReplayStartsTheLevelOverAndBreaksTheStreak) {
  // Moves and goal progress are pushed off their starting values first, so that 20 and x50 below
  // can only come from a fresh start.
  hud.Hud()->Data().RemainingMoves = 3;
  hud.Hud()->Data().AddGoalProgress(2, 10);
  hud.Press("top/BtnRoot/btn_replay");
  EXPECT_EQ(streakBreaks, 1);
  EXPECT_EQ(RetryEvents(), 1u);
  EXPECT_EQ(hud.TextOf("top/MovesSlab/text_moves"), "20");
  EXPECT_EQ(hud.TextOf("top/GoalCard/Goals/Target1/Num"), "x50");
  EXPECT_TRUE(hud.Shown("TargetScoreRoot"));
}

TEST_F(ReplayHome, ReplayWhileTheBoardIsBusyOnlyClosesTheMenu) {
  // The menu is closed first because its mask would otherwise take the tap meant for the board.
  hud.Hud()->SetBtnRootVisible(false);
  hud.Seconds(0.7);
  ASSERT_TRUE(hud.TapCell(1, 1));  // the merge's flight keeps the board busy
  ASSERT_TRUE(hud.Game().IsBusy());
  const int moves = hud.Hud()->Data().RemainingMoves;
  // This value serves as a marker: a replay would put the moves back to 20, so finding it
  // unchanged shows that the level was not started over.
  hud.Hud()->Data().RemainingMoves = moves - 1;
  hud.Hud()->OnClickReplay();
  EXPECT_EQ(hud.Hud()->Data().RemainingMoves, moves - 1);  // not started over
  EXPECT_EQ(streakBreaks, 0);
  EXPECT_EQ(RetryEvents(), 0u);
}

// The success event is raised directly, without playing to a win. The handlers are called by hand
// as well as through a press, so the lock must hold inside them and not only at the buttons.
TEST_F(ReplayHome, AfterTheWinNeitherReplayNorHomeActs) {
  hud.Game().OnLevelSuccess.Invoke();
  EXPECT_TRUE(hud.Hud()->IsLockedAfterWin());
  hud.Hud()->OnClickReplay();
  hud.Hud()->OnClickHome();
  hud.Press("top/BtnRoot/btn_home");
  EXPECT_EQ(streakBreaks, 0);
  EXPECT_EQ(RetryEvents(), 0u);
  EXPECT_EQ(LevelManager::Instance()->SceneType(), SceneType::Game);
  EXPECT_TRUE(hud.Shown("successEffect"));

  hud.Game().ReplayGame();  // the next level start takes presses again
  EXPECT_FALSE(hud.Hud()->IsLockedAfterWin());
}

TEST_F(ReplayHome, HomeBreaksTheStreakAndLeavesTheLevel) {
  hud.Press("top/BtnRoot/btn_home");
  EXPECT_EQ(streakBreaks, 1);
  EXPECT_EQ(LevelManager::Instance()->SceneType(), SceneType::Main);
  // The scene type changes at once, but the HUD instance is checked only after one more frame.
  hud.Frame();
  EXPECT_EQ(GameUILayer::Instance(), nullptr);
  EXPECT_EQ(hud.game.Logged(engine::LogLevel::Info, "ShowRewarded"), 0u);
}

}  // namespace
}  // namespace hud_test
