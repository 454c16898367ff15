/*
 * Loads the wheel's segments from their table, rejects rows that break its rules, and finds a
 * segment by id.
 */
#include "game/progress/spin_wheel_entity.h"

#include <fmt/format.h>

#include "game/foundation/json_utils.h"
#include "game/foundation/table_preload.h"

PRELOAD_TABLE(SpinWheelEntity);

void ReadRow(const TableRow& row, SpinWheelData& out) {
  row.Field("id", out.id);
  row.Field("type", out.type);
  row.Field("num", out.num);
  row.Field("weight", out.weight);
  if (out.type != "coin" && out.type != "booster_1" && out.type != "booster_2" && out.type != "booster_3")
    row.Fail("type", "\"" + out.type + "\" is no reward");
  if (out.num <= 0) row.Fail("num", "a segment grants at least 1");
  if (out.weight < 1 || out.weight > 100) row.Fail("weight", "weights are 1 to 100");
  // Index counts from 0, so the first row must carry id 1.
  if (out.id != static_cast<int>(row.Index()) + 1) row.Fail("id", "segments are numbered 1, 2, 3 … in order");
}

void SpinWheelEntity::Initialize() { list = JsonUtils::loadJsonToList<SpinWheelData>("spinwheel"); }

// The pointer leads into list and holds only while list is unchanged; an unknown id gives null.
const SpinWheelData* SpinWheelEntity::GetData(int id) const {
  for (const SpinWheelData& row : list)
    if (row.id == id) return &row;
  return nullptr;
}
