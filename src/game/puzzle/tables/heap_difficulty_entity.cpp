/*
 * Fills the pile difficulty list from the JSON table "heap_difficulty", with ReadRow mapping a
 * row's fields, and finds rows by id.
 */
#include "game/puzzle/tables/heap_difficulty_entity.h"

#include "game/foundation/json_utils.h"
#include "game/foundation/table_preload.h"

PRELOAD_TABLE(HeapDifficultyEntity);

void ReadRow(const TableRow& row, HeapDifficultyData& out) {
  row.Field("id", out.id);
  row.Field("name", out.name);
  row.Field("value", out.value);
}

const HeapDifficultyData* FindHeapDifficultyRow(std::span<const HeapDifficultyData> rows, HeapDifficulty difficulty) {
  // Walks the rows in file order, so they need no sorting, and a later row with a repeated id is
  // not reached.
  for (const HeapDifficultyData& row : rows)
    if (row.id == int(difficulty)) return &row;
  return nullptr;
}

void HeapDifficultyEntity::Initialize() { list = JsonUtils::loadJsonToList<HeapDifficultyData>("heap_difficulty"); }
