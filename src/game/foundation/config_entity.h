// The general table "config": named integer settings that designers tune,
// read through getters with built-in defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/singleton.h"

class TableRow;

struct ConfigData {
  int id = 0;
  std::string name;   // the setting's name
  std::string value;  // decimal text
};
void ReadRow(const TableRow& row, ConfigData& out);

class ConfigEntity : public Singleton<ConfigEntity> {
 public:
  std::vector<ConfigData> list;

  // The first row of that name (case-sensitive); empty when there is none.
  std::optional<ConfigData> GetDataByName(std::string_view name) const;
  // The row's value as an int, or defaultValue when there is no such row.
  // Values are checked when the table loads (TableError naming the row).
  int GetIntValue(std::string_view name, int defaultValue) const;

  int GetHammerUnlockLevel() const { return GetIntValue("hammer_unlock_lv", 3); }
  int GetHammerCoin() const { return GetIntValue("hammer_coin", 100); }
  // The table names the bomb settings after a swap and the light ball's
  // after a refresh.
  int GetBombUnlockLevel() const { return GetIntValue("swap_unlock_lv", 5); }
  int GetBombCoin() const { return GetIntValue("swap_coin", 150); }
  int GetLightBallUnlockLevel() const { return GetIntValue("refresh_unlock_lv", 8); }
  int GetLightBallCoin() const { return GetIntValue("refresh_coin", 200); }
  int GetGuideFlagRow() const { return GetIntValue("guide_flag_row", 0); }
  int GetGuideFlagCol() const { return GetIntValue("guide_flag_col", 0); }

 protected:
  void Initialize() override;
};
