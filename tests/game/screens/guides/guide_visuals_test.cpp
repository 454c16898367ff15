// The level-1 guide on the board: the mask shows, the listed cells rise
// through it and drop back where they were at the first tap.
#include "../../puzzle/controller/board_world.h"

#include "game/puzzle/scene/game_guide_visual_controller.h"

namespace board_test {
namespace {

class GuideVisuals : public ::testing::Test {
 protected:
  GuideVisuals() {
    board.PutLevels({Row{.id = 1}, Row{.id = 2}});
    Piles piles;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) piles[{c, r}] = {{(c + r) % 2 ? HC::Green : HC::Purple, 1}};
    board.PutPreset(1, {"ooo", "ooo", "ooo"}, piles);
  }
  GameGuideVisualController& Guide() { return *board.Game().guideVisualController; }
  float Y(int col, int row) { return board.Cell(col, row)->GetNode().LocalPosition().y; }
  bool MaskShown() { return Guide().guideMask->ActiveSelf(); }

  BoardWorld board;
};

TEST_F(GuideVisuals, Level1LiftsItsCellsAboveTheMaskUntilTheFirstTap) {
  board.Enter(1);
  GameGuideVisualController& guide = Guide();
  ASSERT_TRUE(guide.guideMask);
  EXPECT_TRUE(MaskShown());
  // The scene's list: the cells this small board has are lifted.
  int lifted = 0;
  for (const GuideLiftCell& cell : guide.raisedCells)
    if (board.Cell(cell.col, cell.row)) {
      EXPECT_FLOAT_EQ(Y(cell.col, cell.row), guide.raisedOffsetY);
      ++lifted;
    }
  EXPECT_GT(lifted, 0);
  EXPECT_FLOAT_EQ(Y(0, 0), 0);  // not listed

  ASSERT_TRUE(board.Tap(0, 0));
  EXPECT_FALSE(MaskShown());
  for (const auto& [key, cell] : board.Game().CellMap()) EXPECT_FLOAT_EQ(cell->GetNode().LocalPosition().y, 0);
}

TEST_F(GuideVisuals, OtherLevelsShowNothing) {
  board.Enter(2);
  EXPECT_FALSE(MaskShown());
  EXPECT_FALSE(Guide().IsApplied());
  for (const auto& [key, cell] : board.Game().CellMap()) EXPECT_FLOAT_EQ(cell->GetNode().LocalPosition().y, 0);
}

TEST_F(GuideVisuals, LiftsEachListedCellOnceSkipsMissingOnesAndRestoresOnlyHeight) {
  board.Enter(2);
  GameGuideVisualController& guide = Guide();
  guide.raisedCells = {{.row = 0, .col = 1}, {.row = 7, .col = 7}, {.row = 0, .col = 1}, {.row = 2, .col = 2}};
  guide.raisedOffsetY = 0.5f;
  guide.SetGuideActive(true, board.Game());
  guide.SetGuideActive(true, board.Game());  // already lifted: nothing more
  EXPECT_TRUE(MaskShown());
  EXPECT_FLOAT_EQ(Y(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(Y(2, 2), 0.5f);

  // While lifted, one cell moves sideways and another goes.
  engine::Node& moved = board.Cell(1, 0)->GetNode();
  const glm::vec3 sideways = moved.LocalPosition() + glm::vec3(0.25f, 0, 0);
  moved.SetLocalPosition(sideways);
  board.world.Destroy(&board.Cell(2, 2)->GetNode());
  board.Frame();

  guide.SetGuideActive(false, board.Game());
  EXPECT_FALSE(MaskShown());
  EXPECT_FALSE(guide.IsApplied());
  EXPECT_FLOAT_EQ(moved.LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(moved.LocalPosition().x, sideways.x);

  // Without a level controller nothing is lifted, but the guide counts as on.
  guide.SetGuideActive(true, nullptr);
  EXPECT_TRUE(guide.IsApplied());
  EXPECT_FLOAT_EQ(moved.LocalPosition().y, 0);
}

}  // namespace
}  // namespace board_test
