/*
 * Gives the board code its config rows, turning a table that fails to load into empty or null
 * results. Each access goes through Load, which uses the failure flags kept in the current
 * Context, and LoadHeapRules passes the result on to the pile sampler.
 */
#include "game/puzzle/scene/puzzle_tables.h"

#include <exception>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/foundation/record_data_manager.h"
#include "game/puzzle/tables/heap_difficulty_entity.h"

namespace {

// Which tables failed to load in this Context, so each is tried once.
struct FailedTables {
  bool level = false, obstacles = false, heap = false;
};

FailedTables& Failed() { return engine::Context::Current().Service<FailedTables>(); }

// An existing instance is returned before the flag is looked at, so a table loaded elsewhere after
// a failure here is still used. The flag stops a broken table from being read and logged again at
// each query.
template <class Entity>
Entity* Load(bool& failed, const char* name) {
  if (Entity::Exists()) return &Entity::Instance();
  if (failed) return nullptr;
  try {
    return &Entity::Instance();
  } catch (const std::exception& e) {
    failed = true;
    engine::LogError(std::string("[PuzzleTables] 配置表读取失败 ") + name + ": " + e.what());
    return nullptr;
  }
}

}  // namespace

namespace PuzzleTables {

ObstacleRows Obstacles() {
  auto* table = Load<ObstacleConfigEntity>(Failed().obstacles, "ObstacleConfig");
  return table ? table->Rows() : ObstacleRows{};
}

const ObstacleConfigData* ObstacleRow(int obstacleId) { return FindObstacleRow(Obstacles(), obstacleId); }

const LevelData* LevelRow(int level) {
  auto* table = Load<LevelEntity>(Failed().level, "level");
  return table ? table->GetData(level) : nullptr;
}

int CurrentLevelNumber() { return RecordDataManager::Exists() ? RecordDataManager::Instance()->CurPlayLevel() : 1; }

const LevelData* CurrentLevelRow() { return LevelRow(CurrentLevelNumber()); }

void LoadHeapRules(HeapInitConfig& config) {
  // Loading from no rows also clears rules the config held before. HasRules is then false, and
  // SampleStacksSafe falls back to single pieces.
  if (Load<HeapDifficultyEntity>(Failed().heap, "heap_difficulty")) config.LoadFromEntity();
  else config.LoadFromRows({});
}

}  // namespace PuzzleTables
