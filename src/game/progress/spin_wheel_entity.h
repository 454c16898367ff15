// The segments of the spin wheel, table "spinwheel", in wheel order.
#pragma once

#include <string>
#include <vector>

#include "game/foundation/singleton.h"

class TableRow;

struct SpinWheelData {
  int id = 0;        // 1, 2, 3 … in table order
  std::string type;  // "coin", "booster_1" hammer, "booster_2" bomb, "booster_3" light ball
  int num = 0;       // amount granted
  int weight = 0;    // chance in percent, 1 to 100
};
void ReadRow(const TableRow& row, SpinWheelData& out);

// Checked at load: ids 1, 2, 3 … in order, known types, amounts above 0,
// weights 1 to 100 (else TableError).
class SpinWheelEntity : public Singleton<SpinWheelEntity> {
 public:
  std::vector<SpinWheelData> list;
  const SpinWheelData* GetData(int id) const;

 protected:
  void Initialize() override;
};
