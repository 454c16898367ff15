/*
 * Follows obstacles through their life on a board: cleared cells turn into hits, hits wear down or
 * destroy a piece and report goal counts, and a quota and an interval decide when new ones arrive.
 * CollectObstacleHits gathers the cleared cells, and ApplyObstacleHits spreads them to the
 * neighbours and changes the piles in place. BuildRemainingObstacleCounts works out the quota a
 * PileSpawner uses up, next to a counter that the caller owns. Bottles differ: they absorb hits
 * and are collected from the bottom cells.
 */
#include <gtest/gtest.h>

#include "game/puzzle/rules/obstacle_rules.h"
#include "puzzle_fixture.h"

namespace {

// A row of five: each cell's neighbours are L and R only.
BoardTopology Row() { return TopologyOf({"ooooo"}); }

TEST(ObstacleHits, EveryClearedNeighbourHitsTheTopmostObstacleOnce) {
  const BoardTopology board = Row();
  std::vector<ObstacleConfigData> rows = kTestObstacles;
  rows[1].elimCount = 3;
  PileMap piles = EmptyPiles(board);
  piles[CellKey(1, 0)] = {MakePiece(HC(102), rows), MakePiece(HC(101), rows), {HC::Red, 0}};  // stacked, under a colour
  piles[CellKey(2, 0)] = Pile({{HC::Blue, 10}});
  piles[CellKey(3, 0)] = {MakePiece(HC(102), rows)};
  piles[CellKey(4, 0)] = Pile({{HC::Blue, 10}});

  // (2,0) and (4,0) clear: the roots at (3,0) sit between them.
  const HitMap hits = CollectObstacleHits({{{2, 0}, 10}, {{4, 0}, 10}, {{0, 0}, 0}});
  // The group with no pieces adds no hit. Had (0,0) counted, its neighbour (1,0) would have taken
  // a second hit, and the roots there would be worn too.
  ASSERT_EQ(hits.Size(), 2u);
  const ObstacleHitResult result = ApplyObstacleHits(hits, board, piles, rows);

  EXPECT_EQ(piles[CellKey(3, 0)][0].remainingHits, 1);  // 3 less two hits
  // Only the upper obstacle of (1,0) is hit: the wood breaks, the roots stay whole.
  ASSERT_EQ(piles[CellKey(1, 0)].size(), 2u);
  EXPECT_EQ(piles[CellKey(1, 0)][0].remainingHits, 3);
  // One hit on the wood and two on the roots at (3,0) make three damages. pieceIndex is the place
  // before removal: the wood sat at 1, between the roots and the red.
  ASSERT_EQ(result.damages.size(), 3u);
  EXPECT_EQ(result.damages[0].cell, CellKey(1, 0));
  EXPECT_EQ(result.damages[0].pieceIndex, 1);
  EXPECT_TRUE(result.damages[0].destroyed);
  EXPECT_FALSE(result.damages[1].destroyed);
  EXPECT_EQ(result.eliminatedCounts.Size(), 1u);
  EXPECT_EQ(*result.eliminatedCounts.Find(101), 1);
  EXPECT_EQ(*result.hitGoalCounts.Find(102), 2);
}

TEST(ObstacleHits, BottlesAbsorbHitsAndShieldWhatLiesBelow) {
  const BoardTopology board = Row();
  PileMap piles = EmptyPiles(board);
  piles[CellKey(0, 0)] = Pile({{102, 1}, {108, 1}});
  piles[CellKey(1, 0)] = Pile({{HC::Red, 10}});
  const auto result = ApplyObstacleHits(CollectObstacleHits({{{1, 0}, 10}}), board, piles, kTestObstacles);
  ASSERT_EQ(result.damages.size(), 1u);
  EXPECT_TRUE(result.damages[0].absorbed);
  EXPECT_EQ(piles[CellKey(0, 0)], Pile({{102, 1}, {108, 1}}));
  // Roots count their hits in this table, so an empty map shows that the hit stopped at the
  // bottle.
  EXPECT_TRUE(result.hitGoalCounts.Empty());
}

// The two maps reach the goals by separate ways: PlainLevel::Batch adds hit counts straight to a
// goal and passes eliminated ones through BuildEliminationProgress. An obstacle entered in both
// would advance its goal twice, so no case has both columns above 0.
TEST(ObstacleHits, CountTypesDecideWhenAGoalAdvances) {
  const struct {
    int id;
    int countType;
    int elimCount;
    int hitGoalsAfterTwoHits;
    int eliminatedAfterTwoHits;
  } cases[] = {
      {101, 1, 2, 2, 0},  // every hit counts
      {103, 1, 2, 1, 0},  // counts once, when destroyed
      {103, 1, 3, 0, 0},  // not destroyed yet
      {102, 0, 2, 0, 1},  // a destroyed one counts as a piece
      {102, 0, 0, 0, 1},  // elimCount 0 is one hit; the second finds nothing
      {102, 5, 1, 0, 0},  // other count types never count
  };
  for (const auto& c : cases) {
    const std::vector<ObstacleConfigData> rows = {{.id = c.id, .count_Type = c.countType, .elimCount = c.elimCount}};
    PileState pile = {MakePiece(HC(c.id), rows)};
    ObstacleCounts hitGoals, eliminated;
    for (int i = 0; i < 2; ++i) TryDamageObstacleInCell({0, 0}, pile, rows, hitGoals, eliminated);
    const int* goal = hitGoals.Find(c.id);
    const int* gone = eliminated.Find(c.id);
    EXPECT_EQ(goal ? *goal : 0, c.hitGoalsAfterTwoHits) << c.id << " count_Type " << c.countType;
    EXPECT_EQ(gone ? *gone : 0, c.eliminatedAfterTwoHits) << c.id << " count_Type " << c.countType;
  }
  // Without a table row a piece is no obstacle: it takes no hits.
  PileState unknown = Pile({{150, 1}});
  ObstacleCounts a, b;
  EXPECT_FALSE(TryDamageObstacleInCell({0, 0}, unknown, kTestObstacles, a, b));
}

TEST(ObstacleSpawns, QuotaIsTheLevelShareLessThoseOnTheBoard) {
  LevelData level;
  level.Obstacle_weight = "101:10;102:50;108:3;0:10";
  const BoardTopology board = TopologyOf({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "o"});  // 37 cells
  PileMap piles = FullPiles(board, Pile({{HC::Red, 1}}));
  piles[CellKey(0, 0)] = Pile({{101, 1}});
  piles[CellKey(1, 0)] = Pile({{HC::Red, 1}, {101, 1}});
  // A weight is a percentage of the cells, rounded down: 10% of 37 is 3.7, so 3, and 3% is 1.11,
  // so 1. The 0 entry gets no quota.
  const ObstacleCounts remaining = BuildRemainingObstacleCounts(&level, int(board.Size()), kTestObstacles, piles);
  // 101: quota 3, two on the board. 102 never moves, so it is never spawned. 108: quota 1.
  ASSERT_EQ(remaining.Size(), 2u);
  EXPECT_EQ(*remaining.Find(101), 1);
  EXPECT_EQ(*remaining.Find(108), 1);
  EXPECT_EQ(remaining.begin()->first, 101);
  EXPECT_TRUE(BuildRemainingObstacleCounts(nullptr, 37, kTestObstacles, piles).Empty());
  LevelData plain;
  EXPECT_TRUE(BuildRemainingObstacleCounts(&plain, 37, kTestObstacles, piles).Empty());
}

TEST(ObstacleSpawns, PicksInProportionToWhatIsLeft) {
  ObstacleCounts remaining;
  remaining[101] = 1;
  remaining[108] = 3;
  const std::vector<int> both = {101, 108};
  engine::Random rng(4), replay(4);
  // The replay shares the seed, so it foretells the first draw. Of 1 + 3 = 4 chances, 0 falls to
  // 101 and 1 to 3 fall to 108.
  const int r = replay.Range(0, 4);
  EXPECT_EQ(TryConsumeObstacleSpawn(remaining, both, rng), r < 1 ? 101 : 108);
  // One was taken above, so three more use up the quota and end the loop.
  int taken = 1;
  while (TryConsumeObstacleSpawn(remaining, both, rng)) ++taken;
  EXPECT_EQ(taken, 4);
  EXPECT_TRUE(remaining.Empty());
  EXPECT_FALSE(TryConsumeObstacleSpawn(remaining, both, rng));
}

TEST(ObstacleSpawns, ANewObstacleWaitsForTheRefreshInterval) {
  HeapInitConfig config;
  const std::vector<HeapDifficultyData> rules = {{.id = 1, .value = "2:1-3"}};
  config.LoadFromRows(rules);
  LevelData level;
  level.obstacle_refresh_interval_blocks = "101_4/108_6";
  ObstacleCounts quota;
  quota[101] = 2;
  quota[108] = 5;
  // At 4 the wood is due at once, while the bottle needs two more ordinary piles.
  int sinceLast = 4;
  engine::Random rng(17);
  PileSpawner spawner(rng, config, &level, kTestObstacles, quota, sinceLast);
  std::vector<int> picked;  // obstacle id or 0, per pile
  int ordinarySinceLast = 4;
  // Even with six ordinary piles before each of the seven obstacles, 7 * 7 = 49 piles would use up
  // the quota, so 60 leave room.
  for (int i = 0; i < 60; ++i) {
    const SpawnedPile pile = spawner.Next();
    picked.push_back(pile.obstacleId);
    if (pile.obstacleId == 0) {
      ++ordinarySinceLast;
      continue;
    }
    const int interval = pile.obstacleId == 101 ? 4 : 6;
    EXPECT_GE(ordinarySinceLast, interval) << "pile " << i;
    ordinarySinceLast = 0;
    if (pile.obstacleId == 101) {  // rides on top of a fresh pile
      EXPECT_EQ(pile.stacks.back(), HeapStack(101, 1));
      EXPECT_GT(pile.stacks.size(), 1u);
      EXPECT_EQ(pile.deferredTopObstacleId, 0);
    } else {  // the bottle waits to be put on top of its pile when it lands
      EXPECT_EQ(pile.deferredTopObstacleId, 108);
      EXPECT_EQ(pile.stacks.size(), 2u);
    }
    EXPECT_FALSE(pile.reduceGoal);
  }
  EXPECT_EQ(std::count(picked.begin(), picked.end(), 101), 2);
  EXPECT_EQ(std::count(picked.begin(), picked.end(), 108), 5);
  EXPECT_TRUE(spawner.Remaining().Empty());
  // The spawner writes its count back to the caller. PlainLevel builds a new spawner for each
  // refill and keeps the counter itself, so the intervals run on from one refill to the next.
  EXPECT_EQ(sinceLast, ordinarySinceLast);
}

// stack_Type 1 puts the obstacle on a fresh pile of two runs; with 0 or 3 it arrives alone.
// move_Type 2 on such a pile keeps it out of the runs and names it in deferredTopObstacleId, so
// there are 2 runs instead of 3. count_Type 1 sets reduceGoal, and PlainLevel::Refill then takes
// one off the goal's progress.
TEST(ObstacleSpawns, TheTableDecidesHowAnObstacleArrives) {
  HeapInitConfig config;
  const std::vector<HeapDifficultyData> rules = {{.id = 1, .value = "2:1-3"}};
  config.LoadFromRows(rules);
  LevelData level;
  level.obstacle_refresh_interval_blocks = "1";
  const struct {
    ObstacleConfigData row;
    size_t runs;
    int deferred;
    bool reduceGoal;
  } cases[] = {
      {{.id = 130, .move_Type = 2, .count_Type = 1, .stack_Type = 1}, 2, 130, true},
      {{.id = 130, .move_Type = 2, .stack_Type = 0}, 1, 0, false},
      {{.id = 130, .move_Type = 1, .stack_Type = 1}, 3, 0, false},
      {{.id = 130, .move_Type = 1, .count_Type = 1, .stack_Type = 3}, 1, 0, true},
  };
  for (const auto& c : cases) {
    const std::vector<ObstacleConfigData> rows = {c.row};
    ObstacleCounts quota;
    quota[130] = 1;
    int sinceLast = 1;
    engine::Random rng(2);
    PileSpawner spawner(rng, config, &level, rows, quota, sinceLast);
    const SpawnedPile pile = spawner.Next();
    EXPECT_EQ(pile.obstacleId, 130);
    EXPECT_EQ(pile.stacks.size(), c.runs) << "move_Type " << c.row.move_Type << ", stack_Type " << c.row.stack_Type;
    EXPECT_EQ(pile.deferredTopObstacleId, c.deferred);
    EXPECT_EQ(pile.reduceGoal, c.reduceGoal);
    EXPECT_EQ(sinceLast, 0);
  }
}

TEST(Bottles, OnlyThoseOnTopOfABottomCellAreCollected) {
  // Row 1 is the bottom row; (1,0) sits above it.
  const BoardTopology board = TopologyOf({"ooo", "ooo"});
  PileMap piles = EmptyPiles(board);
  piles[CellKey(0, 1)] = Pile({{HC::Red, 2}, {108, 2}});
  piles[CellKey(1, 1)] = Pile({{108, 1}, {HC::Red, 1}});  // under a coloured piece: stays
  piles[CellKey(1, 0)] = Pile({{108, 1}});                // not a bottom cell
  const auto bottles = FindBottomBottles(board, piles);
  ASSERT_EQ(bottles.size(), 2u);
  EXPECT_EQ(bottles[0].cell, CellKey(0, 1));
  // The reds fill 0 and 1, the bottles 2 and 3. Bottles are listed from the top down, so removing
  // them in this order leaves the next index right.
  EXPECT_EQ(bottles[0].pieceIndex, 3);
  EXPECT_EQ(bottles[1].pieceIndex, 2);
}

}  // namespace
