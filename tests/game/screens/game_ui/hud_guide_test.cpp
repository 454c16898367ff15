// The level-1 guide flag and the notices a level start may open.
#include "hud_world.h"

#include "game/screens/guides/unlock_prop_layer.h"

namespace hud_test {
namespace {

// True only when both bars show; one hidden bar is enough to make it false.
bool BarsShown(HudWorld& hud) { return hud.Shown("top") && hud.Shown("bottom"); }

TEST(HudGuide, OnLevelOneTheFlagShowsOverTheBoardAfterTheBannerAndTheBarsHide) {
  HudWorld hud;
  hud.PutLevels({Row{.id = 1, .goal = "2_20"}, Row{.id = 2, .goal = "2_20"}});
  hud.PutQuietBoard();
  hud.Enter(1);
  EXPECT_FALSE(hud.Shown("GuideFlag"));  // not over the banner
  hud.Seconds(2);
  EXPECT_TRUE(hud.Shown("GuideFlag"));
  EXPECT_TRUE(hud.Shown("GuideFlag/GuideTips"));
  EXPECT_FALSE(BarsShown(hud));
  EXPECT_TRUE(hud.Hud()->HasGuideFlag());

  ASSERT_TRUE(hud.TapCell(2, 2));  // the first tap ends the guide
  EXPECT_FALSE(hud.Shown("GuideFlag"));
  EXPECT_TRUE(BarsShown(hud));
}

// Same board and goal as on level 1, so the level number alone decides that no guide runs.
TEST(HudGuide, OnLevelTwoThereIsNoFlag) {
  HudWorld hud;
  hud.PutLevels({Row{.id = 1, .goal = "2_20"}, Row{.id = 2, .goal = "2_20"}});
  hud.PutQuietBoard();
  hud.Enter(2);
  hud.Seconds(2);
  EXPECT_FALSE(hud.Shown("GuideFlag"));
  EXPECT_TRUE(BarsShown(hud));
}

// The tap at 0.5 seconds comes while the banner is still up. Together with the 1.5 seconds after
// it that makes 2, the moment at which the flag would show had the guide not ended.
TEST(HudGuide, AnEarlyTapEndsTheGuideSoTheBannersEndShowsNoFlag) {
  HudWorld hud;
  hud.PutLevels({Row{.id = 1, .goal = "2_20"}});
  hud.PutQuietBoard();
  hud.Enter(1);
  hud.Seconds(0.5);
  ASSERT_TRUE(hud.TapCell(2, 2));
  ASSERT_FALSE(hud.Game().IsGuideRunning());
  hud.Seconds(1.5);
  EXPECT_FALSE(hud.Shown("TargetScoreRoot"));
  EXPECT_FALSE(hud.Shown("GuideFlag"));
  EXPECT_TRUE(BarsShown(hud));
}

// Level 6 has obstacles 101 and 108 among its goals and lies past the unlock levels of hammer and
// bomb, so several notices are due at once. The tests choose between them by setting the shown
// records before the start.
struct LevelStartNotices : ::testing::Test {
  void SetUp() override {
    hud.PutLevels({Row{.id = 1}, Row{.id = 2}, Row{.id = 3}, Row{.id = 4}, Row{.id = 5},
                   Row{.id = 6, .goal = "101_5;108_2;0_50"}, Row{.id = 7, .goal = "0_50"}});
    hud.PutQuietBoard();
    hud.game.Launch();
  }
  void Start(int level) {
    hud.Enter(level, true);
    hud.Seconds(2);
  }
  // The player dismisses the notice that opened, as before a replay.
  void Dismiss() {
    // Does nothing to the layer when no booster notice is open.
    if (UnlockPropLayer::Exist()) UnlockPropLayer::Instance()->OnClickOK();
    hud.Seconds(0.5);
  }
  // A record never written reads as 0, the same as a notice not shown yet.
  int Record(std::string_view key) { return hud.Records().GetInt(key, 0); }
  // Counts every opening logged so far, not the layers open now, so the number stays after a
  // dismissal and grows across replays.
  size_t Opened(std::string_view layer) {
    return hud.game.Logged(engine::LogLevel::Info, "----LayerManager.ShowLayer------" + std::string(layer));
  }
  HudWorld hud;
};

// 101 is marked as introduced, so the search passes it and stops at 108. The hammer's record stays
// 0, which keeps its notice due for a later start.
TEST_F(LevelStartNotices, TheFirstObstacleNotIntroducedYetComesFirst) {
  hud.Records().SetInt("special_block_guide_101_shown", 1);
  Start(6);
  EXPECT_EQ(Record("special_block_guide_108_shown"), 1);
  EXPECT_EQ(Opened("SpecialBlockGuideLayer"), 1u);
  EXPECT_EQ(Opened("UnlockPropLayer"), 0u);  // one notice a start
  EXPECT_EQ(Record("IsShowUnlockHammer"), 0);
}

// Three starts in a row: the first opens the hammer's notice, the second the bomb's, the third
// none, so the count goes 1, 2, 2.
TEST_F(LevelStartNotices, WithEveryObstacleIntroducedOneBoosterNoticeOpensAStart) {
  hud.Records().SetInt("special_block_guide_101_shown", 1);
  hud.Records().SetInt("special_block_guide_108_shown", 1);
  Start(6);  // the hammer (3) and the bomb (5) are both due
  EXPECT_EQ(Opened("SpecialBlockGuideLayer"), 0u);
  EXPECT_EQ(Opened("UnlockPropLayer"), 1u);
  EXPECT_EQ(Record("IsShowUnlockHammer"), 1);
  EXPECT_EQ(Record("IsShowUnlockBomb"), 0);

  Dismiss();
  hud.Game().ReplayGame();
  hud.Seconds(2);
  EXPECT_EQ(Opened("UnlockPropLayer"), 2u);
  EXPECT_EQ(Record("IsShowUnlockBomb"), 1);
  Dismiss();
  hud.Game().ReplayGame();
  hud.Seconds(2);
  EXPECT_EQ(Opened("UnlockPropLayer"), 2u);  // the light ball waits for level 8
}

}  // namespace
}  // namespace hud_test
