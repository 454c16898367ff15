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

// The tables and boards the game ships, read from the assets folder.
class ShippedLevels : public ::testing::Test {
 protected:
  ShippedLevels() {
    ctx.Logger().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Info) problems.emplace_back(text);
    });
    ctx.SetService(std::make_unique<engine::Resources>(files, std::string(TUMBLECOMB_SOURCE_DIR) + "/assets"));
    PreloadTables();
    config.LoadFromEntity();
  }

  std::vector<CellPreset> PresentCells(const BoardCellPresetTable& preset) {
    std::vector<CellPreset> cells;
    for (const CellPreset& cell : preset.cells)
      if (cell.IsPresent) cells.push_back(cell);
    return cells;
  }

  engine::PosixFileSystem files;
  engine::Context ctx;
  std::vector<std::string> problems;
  HeapInitConfig config;
  ObstacleRows rows() const { return ObstacleConfigEntity::Instance().Rows(); }
};

TEST_F(ShippedLevels, TablesAndBoardsFitTogether) {
  for (HeapDifficulty d : {HeapDifficulty::Easy, HeapDifficulty::Normal, HeapDifficulty::Hard})
    EXPECT_NE(config.TryGetRule(d), nullptr) << HeapDifficultyName(d);
  for (int id : {101, 102, 103, 108}) EXPECT_NE(ObstacleConfigEntity::Instance().GetData(id), nullptr) << id;

  const auto& levels = LevelEntity::Instance().LevelList();
  ASSERT_GE(levels.size(), 12u);
  std::set<int> obstaclesSoFar;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelData& level = levels[i];
    SCOPED_TRACE("level " + std::to_string(level.id));
    EXPECT_EQ(level.id, int(i) + 1);
    EXPECT_GT(level.moves, 0);
    const auto preset = LoadBoardPreset(level.map);
    ASSERT_TRUE(preset);

    std::set<int> colours;
    for (const HeapColorWeight& w : level.GetColorWeights()) {
      EXPECT_TRUE(IsPieceColor(w.color) && w.weight > 0);
      colours.insert(int(w.color));
    }
    // Obstacles on the board at the start, and what each can yield its goal.
    std::map<int, int> onBoard;
    for (const CellPreset& cell : PresentCells(*preset)) {
      PileState pile = PileFromStacks(cell.BuildStacks(), rows());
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
      EXPECT_GT(level.GetObstacleCount(int(PresentCells(*preset).size()), w.id), 0) << w.id;
      quota.insert(w.id);
    }
    const auto goals = level.GetGoals();
    ASSERT_FALSE(goals.empty());
    std::set<int> obstacles;
    for (const LevelGoal& goal : goals) {
      EXPECT_GT(goal.value, 0);
      if (goal.type == 0) continue;
      if (!IsObstacleId(goal.type)) {
        EXPECT_TRUE(colours.count(goal.type)) << "goal colour " << goal.type;
        continue;
      }
      obstacles.insert(goal.type);
      const ObstacleConfigData& row = *ObstacleConfigEntity::Instance().GetData(goal.type);
      if (quota.count(goal.type)) continue;
      // Not spawned: the board's own obstacles must be enough.
      const bool everyHit = row.count_Type == 1 && goal.type != kRootsCountedOnceId;
      EXPECT_LE(goal.value, onBoard[goal.type] * (everyHit ? std::max(1, row.elimCount) : 1)) << goal.type;
    }
    for (auto [id, n] : onBoard) obstacles.insert(id);
    std::set<int> fresh;
    for (int id : obstacles)
      if (obstaclesSoFar.insert(id).second) fresh.insert(id);
    EXPECT_LE(fresh.size(), 1u) << "obstacles are introduced one at a time";
  }
  EXPECT_EQ(obstaclesSoFar, (std::set<int>{101, 102, 103, 108}));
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
  const auto plan = PlanMerge(flag, game.Board(), game.Piles());
  ASSERT_TRUE(plan);
  EXPECT_EQ(TopRunLength(*game.Piles().Find(flag), plan->color) + plan->Pieces(), kEliminateThreshold)
      << "the first merge gathers exactly ten";
  ASSERT_TRUE(game.Tap(flag));
  EXPECT_GE(game.Progress(0), kEliminateThreshold);
}

// A player who only looks one tap ahead wins every level most of the time.
TEST_F(ShippedLevels, EveryLevelIsWonByASimplePlayer) {
  for (const LevelData& level : LevelEntity::Instance().LevelList()) {
    const auto preset = LoadBoardPreset(level.map);
    ASSERT_TRUE(preset);
    const int games = 20;
    int wins = 0;
    for (int seed = 1; seed <= games; ++seed) {
      PlainLevel game(level, *preset, config, rows(), uint64_t(seed) * 7919u + uint64_t(level.id));
      while (!game.Over()) {
        const auto tap = GreedyTap(game);
        if (!tap || !game.Tap(*tap)) break;
      }
      wins += game.Won();
    }
    EXPECT_GE(wins, games / 2) << "level " << level.id;
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
