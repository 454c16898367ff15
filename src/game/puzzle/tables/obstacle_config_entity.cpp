/*
 * Loads the obstacle rows and finds one by a linear search that works equally on the table's list
 * and on rows supplied by a caller.
 */
#include "game/puzzle/tables/obstacle_config_entity.h"

#include "game/foundation/json_utils.h"
#include "game/foundation/table_preload.h"

PRELOAD_TABLE(ObstacleConfigEntity);

void ReadRow(const TableRow& row, ObstacleConfigData& out) {
  row.Field("id", out.id);
  row.Field("move_Type", out.move_Type);
  row.Field("count_Type", out.count_Type);
  row.Field("elimCount", out.elimCount);
  row.Field("stack_Type", out.stack_Type);
  row.Field("sound", out.sound);
  row.Field("comment", out.comment);
}

// The result points into the caller's rows, so it is valid only while that storage lives and is
// not reallocated.
const ObstacleConfigData* FindObstacleRow(ObstacleRows rows, int obstacleId) {
  for (const ObstacleConfigData& row : rows)
    if (row.id == obstacleId) return &row;
  return nullptr;
}

void ObstacleConfigEntity::Initialize() { list = JsonUtils::loadJsonToList<ObstacleConfigData>("ObstacleConfig"); }
