// The obstacle table "ObstacleConfig": one row per obstacle id, looked up by
// every rule that handles obstacles.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/foundation/singleton.h"

class TableRow;

struct ObstacleConfigData {
  int id = 0;          // above 100; a HeapStack colour or goal type carries it
  int move_Type = 0;   // 0 never moves with gravity (and is never spawned); 2 the riding spawn variant
  int count_Type = 0;  // 0 a destroyed one counts as a piece; 1 every hit counts
  int elimCount = 0;   // hits to destroy it; fewer than 1 counts as 1
  int stack_Type = 0;  // 1 spawned on top of a new pile, else alone
  std::string sound;   // played when destroyed; empty for none
  std::string comment;
};
void ReadRow(const TableRow& row, ObstacleConfigData& out);

// The rows the rules consult: the table's, or a test's own. Empty means
// there is no obstacle table.
using ObstacleRows = std::span<const ObstacleConfigData>;

// The first row with that id; null when none.
const ObstacleConfigData* FindObstacleRow(ObstacleRows rows, int obstacleId);

class ObstacleConfigEntity : public Singleton<ObstacleConfigEntity> {
 public:
  std::vector<ObstacleConfigData> list;

  const ObstacleConfigData* GetData(int obstacleId) const { return FindObstacleRow(list, obstacleId); }
  ObstacleRows Rows() const { return list; }

 protected:
  void Initialize() override;
};
