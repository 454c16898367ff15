/*
 * Runs the rules behind a tap on small hand-made boards. Merge tests plan a merge, apply it and
 * read the piles back; clear tests find long top runs and turn the removed pieces into goal and
 * score counts; booster tests ask which piles a booster would take. Plans and groups are worked
 * out from the piles as they stand, and applying or removing them changes those piles in place.
 * Piles are written bottom run first.
 */
#include <gtest/gtest.h>

#include "game/puzzle/rules/booster_rules.h"
#include "game/puzzle/rules/clear_rules.h"
#include "game/puzzle/rules/merge_rules.h"
#include "puzzle_fixture.h"

namespace {

// A 4 × 3 board:  row 0  (0,0) (1,0) (2,0) (3,0)
//                 row 1 (0,1) (1,1) (2,1) (3,1)      (half a column left)
//                 row 2  (0,2) (1,2) (2,2) (3,2)
BoardTopology Board() { return TopologyOf({"oooo", "oooo", "oooo"}); }

TEST(Merge, FloodsConnectedTopsInNeighbourOrderAndLiftsTheirTopRuns) {
  const BoardTopology board = Board();
  PileMap piles = FullPiles(board, Pile({{HC::Yellow, 1}}));
  piles[CellKey(1, 1)] = Pile({{HC::Blue, 1}, {HC::Red, 4}});   // A, tapped
  piles[CellKey(1, 0)] = Pile({{HC::Blue, 2}, {HC::Red, 3}});   // B, A's upper right
  piles[CellKey(2, 0)] = Pile({{HC::Red, 2}});                  // C, beside B only
  piles[CellKey(0, 1)] = Pile({{HC::Red, 1}, {HC::Green, 2}});  // D: red lower down

  EXPECT_EQ(FloodFillByTopColor({1, 1}, HC::Red, board, piles), (std::vector<CellKey>{{1, 1}, {1, 0}, {2, 0}}));
  const auto plan = PlanMerge({1, 1}, board, piles);
  ASSERT_TRUE(plan);
  // The tapped pile already holds 1 + 4 = 5 pieces, so the first piece to arrive lands at index 5.
  EXPECT_EQ(plan->firstIndex, 5);
  ASSERT_EQ(plan->sources.size(), 2u);
  EXPECT_EQ(plan->sources[0].cell, CellKey(1, 0));
  EXPECT_EQ(plan->sources[0].count, 3);
  EXPECT_EQ(plan->sources[1].count, 2);
  EXPECT_EQ(plan->Pieces(), 5);

  ApplyMerge(piles, *plan);
  // 4 + 3 + 2 = 9 reds end up in one run. B keeps the blues under its lifted run, while C had
  // nothing else and ends up empty.
  EXPECT_EQ(StacksFromPile(piles[CellKey(1, 1)]), (std::vector<HeapStack>{{HC::Blue, 1}, {HC::Red, 9}}));
  EXPECT_EQ(StacksFromPile(piles[CellKey(1, 0)]), (std::vector<HeapStack>{{HC::Blue, 2}}));
  EXPECT_TRUE(piles[CellKey(2, 0)].empty());
  EXPECT_EQ(StacksFromPile(piles[CellKey(0, 1)]), (std::vector<HeapStack>{{HC::Red, 1}, {HC::Green, 2}}));
}

TEST(Merge, RefusesTapsThatGatherNothing) {
  const BoardTopology board = Board();
  PileMap piles = FullPiles(board, Pile({{HC::Yellow, 1}}));
  piles[CellKey(1, 1)] = Pile({{HC::Red, 3}});
  piles[CellKey(2, 1)] = Pile({{HC::Red, 1}, {HC::Blue, 2}});  // red under blue does not join
  piles[CellKey(0, 0)].clear();
  piles[CellKey(3, 0)] = Pile({{HC::Red, 2}, {101, 1}});
  piles[CellKey(3, 1)] = Pile({{101, 1}});  // two obstacle tops side by side
  const struct {
    CellKey tap;
    bool merges;
  } cases[] = {{{1, 1}, false}, {{0, 0}, false}, {{3, 0}, false}, {{3, 1}, false}, {{9, 9}, false}, {{0, 2}, true}};
  // Both functions must agree on a tap. (1,1) has no red top beside it, (0,0) is empty, (3,0) and
  // (3,1) are neighbours with equal tops that are obstacles, (9,9) is off the board, and (0,2) has
  // yellow neighbours.
  for (const auto& c : cases) {
    EXPECT_EQ(CanMergeTopRun(c.tap, board, piles), c.merges) << c.tap;
    EXPECT_EQ(PlanMerge(c.tap, board, piles).has_value(), c.merges) << c.tap;
  }
}

// The whole neighbouring pile is searched, not just its top, so wood under a red piece still
// freezes (1,0). PlainLevel::Tap collects these keys before the merge changes the piles and hands
// them to its first refill, which leaves those piles in place.
TEST(Merge, FreezesNeighboursHoldingObstaclesThatTakeHits) {
  const BoardTopology board = Board();
  std::vector<ObstacleConfigData> rows = kTestObstacles;
  rows.push_back({.id = 120, .move_Type = 1, .elimCount = 0});  // takes no hits
  PileMap piles = FullPiles(board, Pile({{HC::Red, 2}}));
  piles[CellKey(1, 0)] = {MakePiece(HC(101), rows), {HC::Red, 0}};  // under a coloured piece
  piles[CellKey(2, 1)] = {MakePiece(HC(120), rows)};
  piles[CellKey(3, 2)] = {MakePiece(HC(102), rows)};  // not a neighbour of (1,1)
  EXPECT_EQ(CollectMergeFlowFrozenKeys({1, 1}, board, piles, rows), (std::vector<CellKey>{{1, 1}, {1, 0}}));
}

TEST(Clear, TakesEveryWholeTopRunOfTheThresholdOrMore) {
  const BoardTopology board = TopologyOf({"oooo"});
  PileMap piles = EmptyPiles(board);
  piles[CellKey(0, 0)] = Pile({{HC::Blue, 9}});
  piles[CellKey(1, 0)] = Pile({{HC::Red, 3}, {HC::Blue, 11}});
  piles[CellKey(2, 0)] = Pile({{HC::Red, 8}, {HC::Green, 10}});
  piles[CellKey(3, 0)] = Pile({{HC::Red, 30}});
  // Nine is one short of the default threshold and ten just meets it. The 30 reds form one group
  // of 30, not three of ten.
  EXPECT_EQ(FindClearableRuns(piles), (std::vector<ClearGroup>{{{1, 0}, 11}, {{2, 0}, 10}, {{3, 0}, 30}}));
  EXPECT_EQ(FindClearableRuns(piles, 12), (std::vector<ClearGroup>{{{3, 0}, 30}}));

  // After a clear the pile shows its next run, which does not qualify on its own.
  RemoveGroups(piles, FindClearableRuns(piles));
  EXPECT_EQ(StacksFromPile(piles[CellKey(2, 0)]), (std::vector<HeapStack>{{HC::Red, 8}}));
  EXPECT_TRUE(FindClearableRuns(piles).empty());
}

TEST(Clear, ProgressCountsTagsGoalsAndScoresInOrder) {
  const BoardTopology board = TopologyOf({"ooo"});
  PileMap piles = EmptyPiles(board);
  piles[CellKey(0, 0)] = Pile({{HC::Red, 12}});
  piles[CellKey(1, 0)] = Pile({{HC::Yellow, 2}, {HC::Blue, 10}});
  // Counting reads the pieces from the piles, so it has to run before RemoveGroups takes them
  // away. The two yellows lie below the run of ten and are not counted.
  const RemovedCounts removed = CountRemovedPieces(piles, FindClearableRuns(piles));
  const EliminationProgress progress = BuildEliminationProgress(removed);
  // Tags follow the order of the groups, and 0, the any-piece goal, comes last with 12 + 10 = 22.
  EXPECT_EQ(progress.goals, (std::vector<std::pair<int, int>>{{2, 12}, {1, 10}, {0, 22}}));
  EXPECT_EQ(progress.scores, (std::vector<std::pair<BlockColor, int>>{{BlockColor::Red, 12}, {BlockColor::Blue, 10}}));

  // A booster's whole pile: wood and yellow count by their tags, the any-piece goal by all.
  piles[CellKey(2, 0)] = Pile({{101, 1}, {HC::Yellow, 3}});
  // The group's 4 pieces reach past the top run: three yellows first, then the wood under them.
  const auto boosted = BuildEliminationProgress(CountRemovedPieces(piles, {{{2, 0}, 4}}));
  EXPECT_EQ(boosted.goals, (std::vector<std::pair<int, int>>{{3, 3}, {101, 1}, {0, 4}}));
  // Wood has no BlockColor, so it advances goals but earns no score.
  EXPECT_EQ(boosted.scores, (std::vector<std::pair<BlockColor, int>>{{BlockColor::Yellow, 3}}));
  EXPECT_TRUE(BuildEliminationProgress({}).goals.empty());
}

TEST(Clear, ScoreColoursFollowTheColourNames) {
  const std::pair<HeapColor, BlockColor> pairs[] = {
      {HC::Blue, BlockColor::Blue},          {HC::Red, BlockColor::Red},
      {HC::Yellow, BlockColor::Yellow},      {HC::Green, BlockColor::Green},
      {HC::Purple, BlockColor::Purple},      {HC::Orange, BlockColor::Orange},
      {HC::White, BlockColor::White},        {HC::Black, BlockColor::Black},
      {HC::Cyan, BlockColor::Cyan},          {HC::Pink, BlockColor::Pink},
      {HC::LightBlue, BlockColor::LightBlue}};
  for (auto [heap, block] : pairs) EXPECT_EQ(ToBlockColor(heap), block) << HeapColorName(heap);
  EXPECT_FALSE(ToBlockColor(HC::None));
  EXPECT_FALSE(ToBlockColor(HC(101)));
  EXPECT_EQ(HeapStack(HC::Red, 4).ToString(), "Red x4");
  EXPECT_EQ(HeapStack(HC::Red, 0).ToString(), "Empty");
  EXPECT_EQ(HeapStack(101, 1).ToString(), "101 x1");
  EXPECT_EQ(CellKey(2, 3).ToString(), "(2,3)");
  EXPECT_EQ(fmt::format("{}", CellKey(2, 3)), "(2,3)");
  EXPECT_NE(CellKey(2, 3), CellKey(3, 2));
  // 2 * 397 = 794, and 794 ^ 3 = 793. Swapping the coordinates gives 1191 ^ 2 = 1189, so these
  // mirrored cells hash apart.
  EXPECT_EQ(CellKey(2, 3).HashCode(), 3 ^ (2 * 397));
}

TEST(Boosters, ChooseTheirPilesFromTheTappedCell) {
  const BoardTopology board = Board();
  PileMap piles = FullPiles(board, Pile({{HC::Blue, 2}}));
  piles[CellKey(1, 1)] = Pile({{HC::Yellow, 1}, {HC::Red, 3}});
  piles[CellKey(3, 2)] = Pile({{HC::Red, 2}});
  piles[CellKey(0, 0)] = Pile({{HC::Red, 4}, {HC::Blue, 1}});  // red lower down
  piles[CellKey(2, 2)].clear();
  piles[CellKey(3, 0)] = Pile({{HC::Red, 1}, {101, 1}});

  // The hammer takes the whole pile, 1 + 3 = 4 pieces, not just the red run.
  EXPECT_EQ(BuildBoosterGroups(BoosterType::Hammer, {1, 1}, board, piles), (std::vector<ClearGroup>{{{1, 1}, 4}}));
  EXPECT_TRUE(BuildBoosterGroups(BoosterType::Hammer, {2, 2}, board, piles).empty());
  // (3,2) is a corner with two neighbours, UL (3,1) and L (2,2), the latter empty.
  EXPECT_EQ(BuildBoosterGroups(BoosterType::Bomb, {3, 2}, board, piles),
            (std::vector<ClearGroup>{{{3, 2}, 2}, {{3, 1}, 2}}));
  // An empty tapped cell still clears its neighbours.
  EXPECT_EQ(BuildBoosterGroups(BoosterType::Bomb, {2, 2}, board, piles).size(), 4u);
  // The light ball takes red top runs across the board, so (1,1) gives 3 and keeps its yellow.
  // Reds under another piece, as at (0,0) and (3,0), stay.
  EXPECT_EQ(BuildBoosterGroups(BoosterType::LightBall, {1, 1}, board, piles),
            (std::vector<ClearGroup>{{{1, 1}, 3}, {{3, 2}, 2}}));
  EXPECT_TRUE(BuildBoosterGroups(BoosterType::LightBall, {2, 2}, board, piles).empty());
  EXPECT_TRUE(BuildBoosterGroups(BoosterType::None, {1, 1}, board, piles).empty());

  // The light ball needs a colour on top of the tapped pile and (3,0) shows wood; the hammer takes
  // whole piles and has no such need.
  EXPECT_TRUE(BoosterRefusesTap(BoosterType::LightBall, {3, 0}, piles));
  EXPECT_FALSE(BoosterRefusesTap(BoosterType::Hammer, {3, 0}, piles));
  EXPECT_TRUE(BoosterRefusesTap(BoosterType::Hammer, {7, 7}, piles));
  EXPECT_TRUE(BoosterAppliesObstacleSplash(BoosterType::LightBall));
  EXPECT_FALSE(BoosterAppliesObstacleSplash(BoosterType::Bomb));
}

}  // namespace
