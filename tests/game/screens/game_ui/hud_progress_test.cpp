// The HUD's progress display as a player sees it: the move counter, the
// goal counts and where a cleared piece's icon flies.
#include "hud_world.h"

namespace hud_test {
namespace {

TEST(HudProgress, TheMoveCounterDropsAsAMergeStartsAndAReviveShowsTheNewCount) {
  HudWorld hud;
  hud.PutLevels({Row{.id = 1}, Row{.id = 2, .goal = "2_100;0_100", .moves = 1}});
  hud.PutRedMergeBoard();
  hud.Enter(2);
  EXPECT_EQ(hud.TextOf("top/MovesSlab/text_moves"), "1");

  ASSERT_TRUE(hud.TapCell(1, 1));
  EXPECT_EQ(hud.TextOf("top/MovesSlab/text_moves"), "0");  // at once, while the move plays
  ASSERT_TRUE(hud.Settle());
  EXPECT_EQ(hud.TextOf("top/MovesSlab/text_moves"), "0");
  ASSERT_TRUE(hud.Game().IsGameOver());

  hud.Game().Revive(5);
  EXPECT_EQ(hud.TextOf("top/MovesSlab/text_moves"), "5");
  EXPECT_EQ(hud.Hud()->previewMoves, -1);
  hud.Hud()->RefreshMoveTextOnActionStart();
  EXPECT_EQ(hud.TextOf("top/MovesSlab/text_moves"), "4");
}

TEST(HudProgress, AClearedRunFliesToItsSlotAndItsCountRollsDown) {
  HudWorld hud;
  hud.PutLevels({Row{.id = 1}, Row{.id = 2, .goal = "2_24;0_100", .moves = 9}});
  hud.PutRedMergeBoard();
  hud.Enter(2);
  EXPECT_EQ(hud.TextOf("top/GoalCard/Goals/Target1/Num"), "x24");
  EXPECT_EQ(hud.TextOf("top/GoalCard/Goals/Target2/Num"), "x100");
  EXPECT_FALSE(hud.Shown("top/GoalCard/Goals/Target3"));  // only the level's goals have slots

  ASSERT_TRUE(hud.TapCell(1, 1));
  ASSERT_TRUE(hud.Settle());
  hud.Seconds(1.5);  // the last icons land and the counts finish rolling
  EXPECT_EQ(hud.TextOf("top/MovesSlab/text_moves"), "8");
  EXPECT_EQ(hud.TextOf("top/GoalCard/Goals/Target1/Num"), "x14");
  // The icons fly to the red slot, and every cleared piece counts for the any-piece goal.
  EXPECT_EQ(hud.TextOf("top/GoalCard/Goals/Target2/Num"), "x90");
  EXPECT_EQ(hud.HudNode().Find("TargetFlyRoot")->ChildCount(), 1u);  // only the inactive template stays
}

TEST(HudProgress, ACountRollsForItsChangeTimesAFiftiethClampedAndTheMarkShowsAtOnce) {
  struct Case {
    int target, progress;
    float seconds;
  };
  const Case cases[] = {{24, 20, 0.4f}, {5, 3, 0.15f}, {300, 300, 1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    HudWorld hud;
    hud.PutLevels({Row{.id = 1}, Row{.id = 2, .goal = fmt::format("2_{}", c.target), .moves = 9}});
    hud.PutQuietBoard();
    hud.Enter(2);
    const int left = c.target - c.progress;
    hud.Hud()->Data().AddGoalProgress(2, c.progress);
    hud.Hud()->RefreshProgress(true);
    EXPECT_EQ(hud.Shown("top/GoalCard/Goals/Target1/Finish"), left == 0);  // not after the roll
    hud.Seconds(c.seconds - 0.05);
    EXPECT_NE(hud.Hud()->targetScoreDisplayValues[0], left) << "rolled too fast";
    EXPECT_NE(hud.Hud()->targetScoreDisplayValues[0], c.target) << "did not roll";
    hud.Seconds(0.1);
    EXPECT_EQ(hud.Hud()->targetScoreDisplayValues[0], left);
    if (left > 0) {
      EXPECT_EQ(hud.TextOf("top/GoalCard/Goals/Target1/Num"), fmt::format("x{}", left));
    }
  }
}

TEST(HudProgress, AColourCountsForItsOwnGoalThenForAnyPieceThenForNothing) {
  HudWorld hud;
  hud.PutLevels({Row{.id = 1}, Row{.id = 2, .goal = "2_20;0_50", .moves = 9}});
  hud.PutQuietBoard();
  hud.Enter(2);
  GameUILayer& layer = *hud.Hud();
  EXPECT_EQ(layer.GetTargetIndex(2), 0);
  EXPECT_EQ(layer.GetTargetIndex(3), 1);
  EXPECT_EQ(layer.GetTargetIndex(108), 1);
  layer.Data().AddGoalProgress(2, 20);
  EXPECT_EQ(layer.GetTargetIndex(2), 1);
  layer.Data().AddGoalProgress(0, 50);
  EXPECT_EQ(layer.GetTargetIndex(2), -1);

  // Nothing flies once both are done.
  const size_t before = hud.HudNode().Find("TargetFlyRoot")->ChildCount();
  layer.PlayTargetIconFly(2, {0, 0, 0});
  EXPECT_EQ(hud.HudNode().Find("TargetFlyRoot")->ChildCount(), before);
}

TEST(HudProgress, TheStartBannerHidesOnItsOwnClockWhateverTheTaps) {
  HudWorld hud;
  hud.PutLevels({Row{.id = 1}, Row{.id = 2, .goal = "2_20", .moves = 9}});
  hud.PutQuietBoard();
  hud.Enter(2);
  EXPECT_TRUE(hud.Shown("TargetScoreRoot"));
  EXPECT_EQ(hud.TextOf("TargetScoreRoot/Goals/Target1/Num"), "x20");
  hud.Seconds(1.0);
  ASSERT_TRUE(hud.TapCell(0, 0));
  hud.Hud()->RefreshMoveTextOnActionStart();
  hud.Seconds(0.75);
  EXPECT_FALSE(hud.Shown("TargetScoreRoot"));
}

}  // namespace
}  // namespace hud_test
