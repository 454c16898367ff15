/*
 * Loads the real level, obstacle and board tables and checks that they can be played together. The
 * fixture reads the tables into shared instances, keeps each warning or error that is logged, and
 * reads boards when a test first asks for them. One test walks the level list in order and carries
 * forward what earlier levels have introduced; others compare booster levels with new obstacles
 * and refill each board from its obstacles alone. The last two play on PlainLevel, a simulation
 * without a scene: the first merge of level one, then many seeded games of the early levels.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/core/context.h"
#include "engine/storage/file_system.h"
#include "engine/storage/resources.h"
#include "game/foundation/config_entity.h"
#include "game/foundation/table_preload.h"
#include "game/puzzle/tables/obstacle_config_entity.h"
#include "plain_level.h"

namespace {

constexpr int kLastLevel = 1400;  // the last attribution milestone
// A floor on how many different boards the levels use; more are welcome.
constexpr int kLeastBoards = 40;
constexpr int kGoalSlots = 4;  // the HUD's goal slots
// Limits both the levels played by the simple player and the levels by which the obstacles must
// have come in.
constexpr int kHandMadeLevels = 30;

// The tables and boards the game ships, read from the assets folder.
class ShippedLevels : public ::testing::Test {
 protected:
  // The order matters: the sink goes first to catch loading problems, the tables need the resource
  // service, and the config is filled from the loaded tables.
  ShippedLevels() {
    ctx.Logger().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Info) problems.emplace_back(text);
    });
    ctx.SetService(std::make_unique<engine::Resources>(files, std::string(TUMBLECOMB_SOURCE_DIR) + "/assets"));
    PreloadTables();
    config.LoadFromEntity();
  }

  // Drops the holes, which are listed in a preset but marked as not present.
  static std::vector<CellPreset> PresentCells(const BoardCellPresetTable& preset) {
    std::vector<CellPreset> cells;
    for (const CellPreset& cell : preset.cells)
      if (cell.IsPresent) cells.push_back(cell);
    return cells;
  }
  // Every board a level names, read once.
  const std::map<int, BoardCellPresetTable>& Boards() {
    // Levels share boards, so one already read is passed over. One that fails to load is left out
    // of the map, and the caller finds it missing.
    if (boards.empty())
      for (const LevelData& level : LevelEntity::Instance().LevelList())
        if (!boards.count(level.map))
          if (auto preset = LoadBoardPreset(level.map)) boards.emplace(level.map, std::move(*preset));
    return boards;
  }

  // Declared before the context, so it outlives the services that the context owns.
  engine::PosixFileSystem files;
  engine::Context ctx;
  std::vector<std::string> problems;
  HeapInitConfig config;
  std::map<int, BoardCellPresetTable> boards;
  ObstacleRows rows() const { return ObstacleConfigEntity::Instance().Rows(); }
};

TEST_F(ShippedLevels, TablesAndBoardsFitTogether) {
  for (HeapDifficulty d : {HeapDifficulty::Easy, HeapDifficulty::Normal, HeapDifficulty::Hard})
    EXPECT_NE(config.TryGetRule(d), nullptr) << HeapDifficultyName(d);
  for (int id : {101, 102, 103, 108}) EXPECT_NE(ObstacleConfigEntity::Instance().GetData(id), nullptr) << id;

  const auto& levels = LevelEntity::Instance().LevelList();
  ASSERT_EQ(levels.size(), size_t(kLastLevel));
  std::set<int> obstaclesSoFar, coloursUsed, boardsUsed;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelData& level = levels[i];
    SCOPED_TRACE("level " + std::to_string(level.id));
    // Ids run from 1 without gaps, in list order. The walk below and the early stop in the last
    // test both depend on that order.
    EXPECT_EQ(level.id, int(i) + 1);
    EXPECT_GE(level.moves, 15);
    EXPECT_LE(level.moves, 30);
    if (i > 0) {
      EXPECT_NE(level.map, levels[i - 1].map) << "the same board twice in a row";
    }
    ASSERT_TRUE(Boards().count(level.map)) << "board " << level.map;
    const BoardCellPresetTable& preset = Boards().at(level.map);
    boardsUsed.insert(level.map);

    std::set<int> colours;
    for (const HeapColorWeight& w : level.GetColorWeights()) {
      EXPECT_TRUE(IsPieceColor(w.color) && w.weight > 0);
      colours.insert(int(w.color));
    }
    EXPECT_GE(colours.size(), 3u);
    coloursUsed.insert(colours.begin(), colours.end());
    // Obstacles on the board at the start, and what each can yield its goal.
    std::map<int, int> onBoard;
    for (const CellPreset& cell : PresentCells(preset)) {
      PileState pile = PileFromStacks(cell.BuildStacks(), rows());
      // A preset run may be nine long at most; ten would reach the threshold before the player has
      // tapped.
      EXPECT_LT(TopRunLength(pile, TopColor(pile)), kEliminateThreshold) << "a run that clears at once";
      for (const PieceState& piece : pile) {
        if (IsObstacleId(int(piece.color))) ++onBoard[int(piece.color)];
        else EXPECT_TRUE(colours.count(int(piece.color))) << "a colour the level never draws";
      }
    }
    std::set<int> quota;
    for (const ObstacleWeight& w : level.GetObstacleWeights()) {
      const ObstacleConfigData* row = ObstacleConfigEntity::Instance().GetData(w.id);
      ASSERT_TRUE(row) << w.id;
      EXPECT_NE(row->move_Type, 0) << w.id << " can never be spawned";
      // The number spawned depends on the size of the board, so it is asked for with this board's
      // count of present cells.
      EXPECT_GT(level.GetObstacleCount(int(PresentCells(preset).size()), w.id), 0) << w.id;
      quota.insert(w.id);
    }
    const auto goals = level.GetGoals();
    ASSERT_FALSE(goals.empty());
    EXPECT_LE(goals.size(), size_t(kGoalSlots));
    std::set<int> obstacles, goalTypes;
    for (const LevelGoal& goal : goals) {
      EXPECT_GT(goal.value, 0);
      EXPECT_TRUE(goalTypes.insert(goal.type).second) << "goal " << goal.type << " twice";
      // Type 0 names neither a colour nor an obstacle, so there is no supply to check for it.
      if (goal.type == 0) continue;
      if (!IsObstacleId(goal.type)) {
        EXPECT_TRUE(colours.count(goal.type)) << "goal colour " << goal.type;
        continue;
      }
      obstacles.insert(goal.type);
      const ObstacleConfigData* row = ObstacleConfigEntity::Instance().GetData(goal.type);
      ASSERT_TRUE(row) << goal.type;
      // Obstacles with a quota keep coming during play, so the starting board need not cover the
      // goal.
      if (quota.count(goal.type)) continue;
      // Not spawned: the board's own obstacles must be enough.
      const bool everyHit = row->count_Type == 1 && goal.type != kRootsCountedOnceId;
      // Two pieces with an elimCount of 3 can yield 6 when every hit counts, otherwise 2. An
      // obstacle that is not on the board reads as 0 here and so fails any positive goal. The max
      // keeps a piece with an elimCount of 0 worth one.
      EXPECT_LE(goal.value, onBoard[goal.type] * (everyHit ? std::max(1, row->elimCount) : 1)) << goal.type;
    }
    // Obstacles standing on the board count as met by the player even when no goal asks for them.
    for (auto [id, n] : onBoard) obstacles.insert(id);
    // What no earlier level has shown. The insert both tests and records an id, so it is fresh on
    // one level only.
    std::set<int> fresh;
    for (int id : obstacles)
      if (obstaclesSoFar.insert(id).second) fresh.insert(id);
    EXPECT_LE(fresh.size(), 1u) << "obstacles are introduced one at a time";
    // A new obstacle comes in on a level whose goals ask for it.
    for (int id : fresh) EXPECT_TRUE(goalTypes.count(id)) << id << " appears before a goal introduces it";
  }
  EXPECT_EQ(obstaclesSoFar, (std::set<int>{101, 102, 103, 108}));
  EXPECT_EQ(coloursUsed.size(), 11u);
  EXPECT_GE(boardsUsed.size(), size_t(kLeastBoards));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// The guides: no new obstacle on the levels where a booster is offered, or
// its introduction would push the booster's notice back a level.
TEST_F(ShippedLevels, BoosterLevelsBringNoNewObstacle) {
  std::set<int> introduced;
  std::map<int, int> firstGoal;  // obstacle id → level that introduces it
  for (const LevelData& level : LevelEntity::Instance().LevelList())
    for (const LevelGoal& goal : level.GetGoals())
      if (IsObstacleId(goal.type) && introduced.insert(goal.type).second) firstGoal[goal.type] = level.id;
  const ConfigEntity& c = ConfigEntity::Instance();
  // The unlock levels are read from the shipped config, so moving a booster there moves this check
  // with it.
  for (int unlock : {c.GetHammerUnlockLevel(), c.GetBombUnlockLevel(), c.GetLightBallUnlockLevel()})
    for (auto [id, level] : firstGoal) {
      EXPECT_NE(level, unlock) << id;
    }
  for (int id : {101, 102, 103, 108}) EXPECT_LE(firstGoal[id], kHandMadeLevels) << id << " comes in by hand";
}

// Every cell can be filled again: from a board holding only its preset
// obstacles, one refill fills every cell without running into a guard.
TEST_F(ShippedLevels, EveryBoardRefillsEveryCell) {
  const HexLattice lattice = HexLattice::From();
  for (const auto& [map, preset] : Boards()) {
    SCOPED_TRACE("board " + std::to_string(map));
    // Cells are laid out and linked with the same lattice steps; neighbours are found from
    // positions, so the two must agree.
    const BoardTopology board = BoardTopology::Build(LayoutPresetCells(preset, lattice), lattice.dx, lattice.dz);
    EXPECT_EQ(board.Size(), PresentCells(preset).size());
    PileMap piles;
    // Gives each cell an entry, empty at first, so the refill sees the whole board.
    for (const auto& [key, p] : board.positions) piles[key];
    for (const CellPreset& cell : PresentCells(preset)) {
      // The preset's colour runs are left out. Obstacles that stood on them now start at the
      // bottom of the pile.
      std::vector<HeapStack> obstacles;
      for (const HeapStack& run : cell.BuildStacks())
        if (IsObstacleId(int(run.Color))) obstacles.push_back(run);
      piles[CellKey(cell.Col, cell.Row)] = PileFromStacks(obstacles, rows());
    }
    // Each new pile is the same two blue pieces, so the result depends on the board's shape and
    // obstacles, not on a draw.
    const auto outcome = SimulateRefill(board, piles, {}, rows(), [] { return NewPile{{{HeapColor::Blue, 2}}, 0}; });
    EXPECT_FALSE(outcome.guardBreak);
    for (const auto& [key, pile] : piles) {
      EXPECT_FALSE(pile.empty()) << "cell " << key.Col << "," << key.Row;
    }
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(ShippedLevels, LevelOneTeachesWithTenAtTheFlaggedCell) {
  const LevelData& level = *LevelEntity::Instance().GetData(1);
  const auto preset = LoadBoardPreset(level.map);
  ASSERT_TRUE(preset);
  EXPECT_EQ(PresentCells(*preset).size(), 19u);
  for (const CellPreset& cell : PresentCells(*preset)) EXPECT_FALSE(cell.BuildStacks().empty()) << "every pile is set";

  const CellKey flag(ConfigEntity::Instance().GetGuideFlagCol(), ConfigEntity::Instance().GetGuideFlagRow());
  PlainLevel game(level, *preset, config, rows(), 1);
  ASSERT_TRUE(game.Board().Contains(flag));
  // Planned before the tap, because the tap changes the piles that the plan is made from.
  const auto plan = PlanMerge(flag, game.Board(), game.Piles());
  ASSERT_TRUE(plan);
  // The run already on the flagged cell counts too: with four there, the plan has to bring six.
  EXPECT_EQ(TopRunLength(*game.Piles().Find(flag), plan->color) + plan->Pieces(), kEliminateThreshold)
      << "the first merge gathers exactly ten";
  ASSERT_TRUE(game.Tap(flag));
  EXPECT_GE(game.Progress(0), kEliminateThreshold);
}

// A player who only looks one tap ahead wins the first ten nearly always and
// each of the thirty made by hand often enough; no play runs out of merges
// early and no refill runs into a guard. The drawn levels are the level
// bot's to play.
TEST_F(ShippedLevels, HandMadeLevelsAreWonByASimplePlayer) {
  // Stopping at the first higher id relies on the list being sorted by id.
  for (const LevelData& level : LevelEntity::Instance().LevelList()) {
    if (level.id > kHandMadeLevels) break;
    const BoardCellPresetTable& preset = Boards().at(level.map);
    const int games = 20;
    int wins = 0, stuck = 0;
    for (int seed = 1; seed <= games; ++seed) {
      // Each game gets its own seed, and the same one on every run: game 1 of level 3 plays with
      // 7919 + 3 = 7922.
      PlainLevel game(level, preset, config, rows(), uint64_t(seed) * 7919u + uint64_t(level.id));
      while (!game.Over()) {
        const auto tap = GreedyTap(game);
        // Counted at most once a game, since the next line leaves the loop. A tap that the level
        // refuses also ends the game but does not count as stuck.
        if (!tap) ++stuck;
        if (!tap || !game.Tap(*tap)) break;
      }
      wins += game.Won();
    }
    // Of 20 games, levels 1 to 10 need 18 wins and the later ones 5.
    EXPECT_GE(wins, level.id <= 10 ? games * 9 / 10 : games / 4) << "level " << level.id;
    // At most 2 of the 20 games may run out of merges.
    EXPECT_LE(stuck, games / 10) << "level " << level.id;
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
