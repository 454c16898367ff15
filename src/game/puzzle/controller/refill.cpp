// Gravity and refill: each wave plans on plain tables which pile slides
// where and which empty top-row cells get new piles, then starts every
// planned path in the same frame, waits for all to land, lets bottles at
// the bottom be collected, and goes again while a cell is empty.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/puzzle_tables.h"

engine::Routine GameManager::CoRefillPlanned() {
  const ObstacleRows rows = PuzzleTables::Obstacles();
  const LevelData* level = PuzzleTables::CurrentLevelRow();
  PileSpawner spawner(_rng, _heapInitConfig, level, rows,
                      BuildRemainingObstacleCounts(level, static_cast<int>(_cellMap.Size()), rows, ReadPiles()),
                      _spawnedHeapsSinceLastObstacle);
  const NewPileFn newPile = [this, &spawner, rows] {
    SpawnedPile pile = spawner.Next();
    if (pile.obstacleId > 0)
      TryReduceSpawnObstacleGoalProgress(pile.obstacleId, FindObstacleRow(rows, pile.obstacleId));
    return NewPile{std::move(pile.stacks), pile.deferredTopObstacleId};
  };
  RefillRun run;
  while (run.BeginWave()) {
    std::vector<::MovePlan> planned;
    try {
      planned = PlanRefillWave(_topology, BuildRefillBoard(_topology, ReadPiles(), _refillFrozen, rows), run, newPile,
                               spawnExtraRows);
    } catch (const HeapSampleError& e) {
      // A sampler that can't draw leaves the empty cells empty; the flow goes on.
      engine::LogError(fmt::format("[GameManager] 抽取堆失败：{}", e.what()));
      co_return;
    }
    if (planned.empty()) co_return;

    auto finished = std::make_shared<size_t>(0);
    const size_t count = planned.size();
    for (::MovePlan& p : planned) {
      MovePlan plan;
      static_cast<::MovePlan&>(plan) = std::move(p);
      auto onDone = [finished] { ++*finished; };
      if (plan.isSpawn) {
        StartSpawnStackPathTween(plan.pathKeys, plan.spawnStacks, plan.deferredTopObstacleId, plan.spawnZ,
                                 refillMoveDuration, onDone);
        continue;
      }
      BlockBaseScript* start = CellOf(plan.startKey);
      if (start)
        for (engine::Node* block : start->ExtractAllBlocksBottomToTop()) plan.blocks.emplace_back(block);
      if (plan.blocks.empty()) {
        onDone();
        continue;
      }
      StartMoveStackPathTween(plan.startKey, plan.pathKeys, plan.blocks, refillMoveDuration, onDone);
    }
    auto ready = engine::WaitUntil([finished, count] { return *finished >= count; });
    co_await ready;
    co_await CoCollectBottomDropObstacle108();
    if (!HasAnyEmptyCellsOnBoard()) co_return;
  }
}

engine::Routine GameManager::CoRefillPlanned_Wrap(std::function<void()> onDone) {
  co_await CoRefillPlanned();
  if (onDone) onDone();
}

engine::Routine GameManager::CoRefillIfBoardNeeds() {
  if (HasAnyEmptyCellsOnBoard() && HasTopRowEmptyCellsOnBoard()) co_await CoRefillPlanned();
}

bool GameManager::HasAnyEmptyCellsOnBoard() {
  for (const auto& [key, handle] : _cellMap)
    if (BlockBaseScript* cell = handle.Get(); cell && cell->BlockCount() == 0) return true;
  return false;
}

bool GameManager::HasTopRowEmptyCellsOnBoard() {
  for (const auto& [key, handle] : _cellMap)
    if (BlockBaseScript* cell = handle.Get(); cell && _topology.RowId(key) == 0 && cell->BlockCount() == 0) return true;
  return false;
}
