#include <gtest/gtest.h>

#include <unordered_set>

#include "game/puzzle/rules/obstacle_rules.h"
#include "game/puzzle/rules/refill_planner.h"
#include "puzzle_fixture.h"

namespace {

using Refill = FoundationTest;

NewPileFn GreenPiles() {
  return [] { return NewPile{{{HC::Green, 1}}, 0}; };
}

// Where a pile comes from for the one empty cell `dst`, every other cell
// holding a pile unless listed in `empty`.
std::optional<CellKey> SourceFor(const BoardTopology& board, const CellKey& dst, std::vector<CellKey> empty,
                                 std::unordered_set<CellKey> frozen = {}, std::vector<CellKey> immovable = {}) {
  empty.push_back(dst);
  PileMap piles = FullPiles(board, Pile({{HC::Red, 1}}));
  for (const CellKey& k : empty) piles[k].clear();
  for (const CellKey& k : immovable) piles[k] = Pile({{102, 1}});
  const RefillBoard cells = BuildRefillBoard(board, piles, frozen, kTestObstacles);
  GravityTables tables;
  std::unordered_map<CellKey, int> occ;
  int next = 1;
  for (const auto& [key, state] : cells) {
    const int id = state.blockCount > 0 ? next++ : 0;
    tables.occId[key] = id;
    occ[key] = state.blockCount;
    if (id) {
      tables.stackCount[id] = state.blockCount;
      tables.stackStart[id] = key;
      tables.stackMovable[id] = state.movable;
    }
  }
  return TryFindSourceForEmpty(dst, board, cells, tables, occ, RefillRun());
}

TEST(RefillSource, UpperNeighboursFirstThenTheSideUnderANotch) {
  const BoardTopology full = TopologyOf({"oooo", "oooo", "oooo"});
  // Row 0 has a notch over (2,1) and (3,1); (1,1) and (4,1) have cells above.
  const BoardTopology notch = TopologyOf({"o...oo", "oooooo"});
  // Row 0 ends early: (3,1) and (4,1) lie under a gap that reaches the right edge.
  const BoardTopology ledge = TopologyOf({"oo...", "ooooo"});
  const struct {
    const char* what;
    const BoardTopology& board;
    CellKey dst;
    std::vector<CellKey> empty;
    std::unordered_set<CellKey> frozen;
    std::vector<CellKey> immovable;
    std::optional<CellKey> source;
  } cases[] = {
      {"odd row: up-right first", full, {1, 1}, {}, {}, {}, CellKey(1, 0)},
      {"even row: up-left first", full, {1, 2}, {}, {}, {}, CellKey(1, 1)},
      {"frozen up-right: up-left", full, {1, 1}, {}, {{1, 0}}, {}, CellKey(0, 0)},
      {"immovable up-left: up-right", full, {1, 2}, {}, {}, {{1, 1}}, CellKey(2, 1)},
      {"both upper neighbours unable", full, {1, 2}, {}, {{1, 1}}, {{2, 1}}, std::nullopt},
      {"empty cells above: wait, never from the side", full, {1, 2}, {{1, 1}, {2, 1}}, {}, {}, std::nullopt},
      {"the top row takes only new piles", full, {1, 0}, {}, {}, {}, std::nullopt},
      {"notch, neither side a gap: left first", notch, {2, 1}, {}, {}, {}, CellKey(1, 1)},
      {"notch, left empty: right", notch, {2, 1}, {{1, 1}}, {}, {}, CellKey(3, 1)},
      {"gap to the right: only from the left", ledge, {4, 1}, {}, {}, {}, CellKey(3, 1)},
      {"gap to the right, left empty: none", ledge, {3, 1}, {{2, 1}}, {}, {}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SourceFor(c.board, c.dst, c.empty, c.frozen, c.immovable), c.source) << c.what;
}

TEST_F(Refill, NewPilesFallFromAboveAndKeepTheirWholePath) {
  const BoardTopology column = TopologyOf({"o", "o", "o", "o"});
  RefillRun run;
  const auto plans =
      PlanRefillWave(column, BuildRefillBoard(column, EmptyPiles(column), {}, kTestObstacles), run, GreenPiles());
  ASSERT_EQ(plans.size(), 4u);
  for (size_t i = 0; i < plans.size(); ++i) {
    EXPECT_TRUE(plans[i].isSpawn);
    EXPECT_EQ(plans[i].startKey, CellKey(0, 0));
    EXPECT_EQ(plans[i].pathKeys.size(), 4 - i);
    EXPECT_EQ(plans[i].pathKeys.back(), CellKey(0, int(3 - i)));
    EXPECT_FLOAT_EQ(plans[i].spawnZ, column.TopZ() + column.dz + 0.02f * float(i));
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty());
}

TEST_F(Refill, PilesSlideDownBeforeNewOnesFillTheTopRow) {
  const BoardTopology board = TopologyOf({"ooo", "ooo", "ooo"});
  PileMap piles = FullPiles(board, Pile({{HC::Red, 2}}));
  piles[CellKey(1, 2)].clear();
  piles[CellKey(2, 2)].clear();
  RefillBoard cells = BuildRefillBoard(board, piles, {}, kTestObstacles);
  EXPECT_TRUE(HasAnyEmptyCellsOnBoard(cells));
  EXPECT_FALSE(HasTopRowEmptyCellsOnBoard(board, cells));

  RefillRun run;
  const auto plans = PlanRefillWave(board, cells, run, GreenPiles());
  // Board piles first, in the order of their first move, then the new ones.
  ASSERT_EQ(plans.size(), 6u);
  EXPECT_FALSE(plans[0].isSpawn);
  EXPECT_EQ(plans[0].pathKeys, (std::vector<CellKey>{{1, 1}, {1, 2}}));  // the bottom row goes first, left to right
  EXPECT_EQ(plans[2].pathKeys, (std::vector<CellKey>{{1, 0}, {1, 1}}));
  EXPECT_EQ(std::count_if(plans.begin(), plans.end(), [](const MovePlan& p) { return p.isSpawn; }), 2);
  ApplyMovePlans(piles, plans, kTestObstacles);
  for (const auto& [key, pile] : piles) EXPECT_FALSE(pile.empty()) << key;

  // A full board plans nothing.
  RefillRun again;
  EXPECT_TRUE(PlanRefillWave(board, BuildRefillBoard(board, piles, {}, kTestObstacles), again, GreenPiles()).empty());
}

TEST_F(Refill, FrozenCellsKeepTheirPilesButAFrozenTopCellStillGetsANewOne) {
  const BoardTopology column = TopologyOf({"o", "o", "o"});
  PileMap piles = EmptyPiles(column);
  const auto outcome = SimulateRefill(column, piles, {{0, 0}}, kTestObstacles, GreenPiles());
  ASSERT_EQ(outcome.waves.size(), 1u);
  ASSERT_EQ(outcome.waves[0].size(), 1u);
  EXPECT_EQ(outcome.waves[0][0].pathKeys, (std::vector<CellKey>{{0, 0}}));
  EXPECT_EQ(piles[CellKey(0, 0)].size(), 1u);
  EXPECT_TRUE(piles[CellKey(0, 1)].empty());

  // Roots never move, and nothing reaches the cells below them.
  PileMap rooted = EmptyPiles(column);
  rooted[CellKey(0, 0)] = Pile({{HC::Red, 1}, {102, 1}});
  SimulateRefill(column, rooted, {}, kTestObstacles, GreenPiles());
  EXPECT_EQ(rooted[CellKey(0, 0)], Pile({{HC::Red, 1}, {102, 1}}));
  EXPECT_TRUE(rooted[CellKey(0, 1)].empty() && rooted[CellKey(0, 2)].empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty());
}

TEST_F(Refill, TwoCellsUnderANotchDoNotHandAPileBackAndForth) {
  // (2,1) and (3,1) have no cells above them and none beside them but each
  // other: the pile may step over once, and must not step back.
  const BoardTopology board = TopologyOf({"o...", "o.oo"});
  PileMap piles = FullPiles(board, Pile({{HC::Red, 3}}));
  piles[CellKey(3, 1)].clear();
  const auto outcome = SimulateRefill(board, piles, {}, kTestObstacles, GreenPiles());
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty()) << Logged(engine::LogLevel::Error).front();
  ASSERT_EQ(outcome.waves.size(), 1u);
  ASSERT_EQ(outcome.waves[0].size(), 1u);
  EXPECT_EQ(outcome.waves[0][0].pathKeys, (std::vector<CellKey>{{2, 1}, {3, 1}}));
  EXPECT_TRUE(piles[CellKey(2, 1)].empty());
  EXPECT_EQ(piles[CellKey(3, 1)].size(), 3u);
}

TEST_F(Refill, GuardsEndRefillsThatNeverSettle) {
  // New piles without pieces: the passes give up.
  const BoardTopology column = TopologyOf({"o", "o"});
  RefillRun run;
  const auto plans = PlanRefillWave(column, BuildRefillBoard(column, EmptyPiles(column), {}, kTestObstacles), run,
                                    [] { return NewPile{}; });
  EXPECT_TRUE(plans.empty());
  EXPECT_EQ(Logged(engine::LogLevel::Error),
            std::vector<std::string>{"[RefillPlanned] planGuard break (too many planning loops)."});

  // A lone bottom cell that is handed a bottle every time: collected at once,
  // so every wave finds the cell empty again.
  logs.clear();
  const BoardTopology lone = TopologyOf({"o"});
  PileMap piles = EmptyPiles(lone);
  const auto outcome = SimulateRefill(lone, piles, {}, kTestObstacles, [] {
    return NewPile{{{HeapColor(108), 1}}, 0};
  });
  EXPECT_TRUE(outcome.guardBreak);
  EXPECT_EQ(outcome.waves.size(), size_t(kMaxRefillWaves));
  EXPECT_EQ(outcome.bottlesCollected, kMaxRefillWaves);
  EXPECT_EQ(Logged(engine::LogLevel::Error), std::vector<std::string>{"[RefillPlanned] guard break."});
}

// Random boards with holes and notches, piles of colours, roots, wood and
// bottles, some cells frozen: every refill settles well inside its bounds,
// and afterwards no empty cell could still take a pile.
TEST_F(Refill, RandomBoardsWithHolesAndNotchesAlwaysSettle) {
  engine::Random rng(2024);
  for (int trial = 0; trial < 400; ++trial) {
    const int cols = rng.Range(2, 9), rows = rng.Range(2, 10);
    std::vector<std::string> picture(size_t(rows), std::string(size_t(cols), 'o'));
    for (auto& row : picture)
      for (char& cell : row)
        if (rng.Range(0, 100) < 22) cell = '.';
    for (int notch = rng.Range(0, 3); notch > 0; --notch) {  // runs of missing cells in the top rows
      const int r = rng.Range(0, std::min(rows, 3)), from = rng.Range(0, cols), to = rng.Range(from, cols + 1);
      for (int c = from; c < to; ++c) picture[size_t(r)][size_t(c)] = '.';
    }
    const BoardTopology board = TopologyOf(picture);
    if (board.Size() == 0) continue;

    PileMap piles = EmptyPiles(board);
    std::unordered_set<CellKey> frozen;
    for (auto& [key, pile] : piles) {
      const int roll = rng.Range(0, 100);
      if (roll < 45) continue;  // empty
      pile = Pile({{HeapColor(rng.Range(1, 5)), rng.Range(1, 5)}});
      if (roll < 52) pile.push_back(MakePiece(HeapColor(102), kTestObstacles));
      if (roll >= 52 && roll < 58) pile.push_back(MakePiece(HeapColor(101), kTestObstacles));
      if (roll >= 58 && roll < 62) pile.push_back(MakePiece(HeapColor(108), kTestObstacles));
      if (roll >= 95) frozen.insert(key);
    }
    const NewPileFn newPile = [&] {
      NewPile p{{{HeapColor(rng.Range(1, 5)), rng.Range(1, 4)}}, 0};
      if (rng.Range(0, 10) == 0) p.deferredTopObstacleId = 108;
      return p;
    };
    const auto outcome = SimulateRefill(board, piles, frozen, kTestObstacles, newPile);
    ASSERT_TRUE(logs.empty()) << "trial " << trial << ": " << logs.front().second;
    ASSERT_FALSE(outcome.guardBreak);

    // Every path steps from neighbour to neighbour, and a wave lands at most
    // one pile in each cell.
    for (const auto& wave : outcome.waves) {
      std::unordered_set<CellKey> landed;
      for (const MovePlan& plan : wave) {
        EXPECT_TRUE(landed.insert(plan.pathKeys.back()).second) << "trial " << trial;
        for (size_t i = 1; i < plan.pathKeys.size(); ++i) {
          const auto around = board.Neighbors(plan.pathKeys[i])->InOrder();
          EXPECT_NE(std::find(around.begin(), around.end(), plan.pathKeys[i - 1]), around.end()) << "trial " << trial;
        }
      }
    }
    // Settled: the top row is full (frozen cells too), and no empty cell
    // below it has a pile above it that could drop in.
    for (const auto& [key, pile] : piles) {
      if (!pile.empty()) continue;
      EXPECT_NE(board.RowId(key), 0) << "trial " << trial << " " << key;
      if (frozen.count(key)) continue;
      const DirNbs& nbs = *board.Neighbors(key);
      for (const auto& up : {nbs.UL, nbs.UR}) {
        if (!up || frozen.count(*up)) continue;
        EXPECT_TRUE(piles[*up].empty() || !IsCellStackMovable(piles[*up], kTestObstacles))
            << "trial " << trial << ": " << key << " could take the pile of " << *up;
      }
    }
  }
}

}  // namespace
