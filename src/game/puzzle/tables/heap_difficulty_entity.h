// The pile difficulty table "heap_difficulty": one row per HeapDifficulty,
// its value "runs:least-most" (3:2-5 is three runs of 2 to 5 pieces each).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/foundation/singleton.h"
#include "game/puzzle/rules/heap_types.h"

class TableRow;

struct HeapDifficultyData {
  int id = 0;  // a HeapDifficulty
  std::string name;
  std::string value;
};
void ReadRow(const TableRow& row, HeapDifficultyData& out);

// The first row with that id; null when none.
const HeapDifficultyData* FindHeapDifficultyRow(std::span<const HeapDifficultyData> rows, HeapDifficulty difficulty);

class HeapDifficultyEntity : public Singleton<HeapDifficultyEntity> {
 public:
  std::vector<HeapDifficultyData> list;

  const HeapDifficultyData* GetData(HeapDifficulty difficulty) const { return FindHeapDifficultyRow(list, difficulty); }

 protected:
  void Initialize() override;
};
