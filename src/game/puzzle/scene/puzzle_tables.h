// The puzzle's config tables as the board code reads them. A table that
// can't be read is logged once per run and then reads as absent: no level
// row, no obstacle rows, no difficulty rules. The board plays on with what
// is there instead of stopping.
#pragma once

#include "game/puzzle/tables/heap_init_config.h"
#include "game/puzzle/tables/level_entity.h"
#include "game/puzzle/tables/obstacle_config_entity.h"

namespace PuzzleTables {

// Empty without the obstacle table.
ObstacleRows Obstacles();
// Null without that row or without the obstacle table.
const ObstacleConfigData* ObstacleRow(int obstacleId);
// Null without that row or without the level table.
const LevelData* LevelRow(int level);
// The level row of the saved level counter "CurPlayLevel" (level 1 when
// the record manager is absent).
const LevelData* CurrentLevelRow();
int CurrentLevelNumber();
// Loads the sampler's rules; without the difficulty table it has none.
void LoadHeapRules(HeapInitConfig& config);

}  // namespace PuzzleTables
