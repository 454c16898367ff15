// Taps and merges as a player makes them: through real input on the board.
#include "board_world.h"

#include "game/layers/layer_manager.h"

namespace board_test {
namespace {

// A 3 × 3 board: rows 0 to 2, odd rows half a column to the left.
const std::vector<std::string> kSquare = {"ooo", "ooo", "ooo"};

class MergeFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    board.PutLevels({Row{.moves = 20}});
    board.PutPreset(1, kSquare, Filled());
  }
  // Every cell one green piece, so nothing merges unless a test says so.
  static Piles Filled() {
    Piles piles;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) piles[{c, r}] = {{(c + r) % 2 ? HC::Green : HC::Purple, 1}};
    return piles;
  }
  BoardWorld board;
};

TEST_F(MergeFlow, PullsTheConnectedTopRunsOntoTheTappedPileAndSpendsAMove) {
  Piles piles = Filled();
  piles[{1, 1}] = {{HC::Blue, 1}, {HC::Red, 4}};  // tapped
  piles[{1, 0}] = {{HC::Blue, 2}, {HC::Red, 3}};  // its upper right
  piles[{0, 1}] = {{HC::Red, 2}};                 // its left
  board.PutPreset(1, kSquare, piles);
  board.Enter();
  ASSERT_EQ(board.PileText(1, 1), "1x1 2x4");

  ASSERT_TRUE(board.Tap(1, 1));
  EXPECT_TRUE(board.Game().IsBusy());
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.PileText(1, 1), "1x1 2x9");
  EXPECT_EQ(board.Game().Data().RemainingMoves, 19);
  EXPECT_FALSE(board.AnyCellHoldsAPooledPiece());
  EXPECT_EQ(board.Game().FrozenCount(), 0u);
  EXPECT_EQ(board.Errors(), "");
}

TEST_F(MergeFlow, ATopRunOfTenClearsAndCountsTowardsTheGoals) {
  board.PutLevels({Row{.goal = "2_10;0_500", .moves = 20}});
  Piles piles = Filled();
  piles[{1, 1}] = {{HC::Blue, 2}, {HC::Red, 6}};
  piles[{1, 0}] = {{HC::Red, 4}};
  board.PutPreset(1, kSquare, piles);
  board.Enter();

  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.Game().Data().GetGoalProgress(2), 10);
  EXPECT_GE(board.Game().Data().GetGoalProgress(0), 10);
  EXPECT_EQ(board.Game().Data().RemainingMoves, 19);
  // The blue under the run stays; new piles may have fallen on it.
  EXPECT_EQ(board.PileText(1, 1).substr(0, 3), "1x2");
  EXPECT_EQ(board.Errors(), "");
}

TEST_F(MergeFlow, RefusedTapsChangeNothing) {
  Piles piles = Filled();
  piles[{0, 0}] = {{HC::Red, 2}, {101, 1}};  // topped by wood
  piles[{1, 0}] = {{101, 1}};
  board.PutPreset(1, kSquare, piles);
  board.Enter();
  const struct {
    const char* what;
    int col, row;
  } taps[] = {{"a lone colour", 2, 2}, {"wood on top, wood beside", 0, 0}};
  for (const auto& tap : taps) {
    ASSERT_TRUE(board.Tap(tap.col, tap.row)) << tap.what;
    EXPECT_FALSE(board.Game().IsBusy()) << tap.what;
    EXPECT_EQ(board.Game().Data().RemainingMoves, 20) << tap.what;
  }
}

TEST_F(MergeFlow, TakesNoTapDuringAFlowOrWhileUiInputIsOff) {
  Piles piles = Filled();
  piles[{1, 1}] = {{HC::Red, 2}};
  piles[{0, 1}] = {{HC::Red, 1}};
  piles[{2, 2}] = {{HC::Cyan, 1}};
  piles[{1, 2}] = {{HC::Cyan, 1}};
  board.PutPreset(1, kSquare, piles);
  board.Enter();

  // A dialog opening: its canvas takes no input yet, and neither does the board.
  LayerManager::SetInteactionByRay(false);
  ASSERT_TRUE(board.Tap(1, 1));
  EXPECT_FALSE(board.Game().IsBusy());
  LayerManager::SetInteactionByRay(true);

  // A panel under the pointer takes the tap.
  engine::Node& panel = board.AddPanelOverTheBoard();
  ASSERT_TRUE(board.Tap(1, 1));
  EXPECT_FALSE(board.Game().IsBusy());
  engine::TheWorld().DestroyImmediate(&panel);

  ASSERT_TRUE(board.Tap(1, 1));
  ASSERT_TRUE(board.Game().IsBusy());
  ASSERT_TRUE(board.Tap(2, 2));  // mid-flight
  ASSERT_TRUE(board.Settle());
  EXPECT_EQ(board.Game().Data().RemainingMoves, 19);
  EXPECT_EQ(board.PileText(2, 2), "9x1");
}

}  // namespace
}  // namespace board_test
