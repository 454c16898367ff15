/*
 * Loads the table "config" into `list` and answers lookups by scanning it from the front, so of
 * two rows with one name the first counts. Initialize parses each value only to check it;
 * GetIntValue parses the text again on every call.
 */
#include "game/foundation/config_entity.h"

#include <fmt/format.h>

#include "game/foundation/json_utils.h"
#include "game/foundation/number_text.h"
#include "game/foundation/table_preload.h"

PRELOAD_TABLE(ConfigEntity);

void ReadRow(const TableRow& row, ConfigData& out) {
  row.Field("id", out.id);
  row.Field("name", out.name);
  row.Field("value", out.value);
}

namespace {

[[noreturn]] void NotAWholeNumber(size_t index, const ConfigData& row) {
  // Index 0 is reported as "row 1", the same count TableRow::Fail uses.
  throw TableError("datas/config", fmt::format("row {}, field \"value\"", index + 1),
                   fmt::format("\"{}\" is not a whole number", row.value));
}

}  // namespace

// Every value is checked here, at start-up, so a getter never fails in play.
void ConfigEntity::Initialize() {
  list = JsonUtils::loadJsonToList<ConfigData>("config");
  for (size_t i = 0; i < list.size(); ++i)
    if (!TryParseInteger<int>(list[i].value)) NotAWholeNumber(i, list[i]);
}

std::optional<ConfigData> ConfigEntity::GetDataByName(std::string_view name) const {
  for (const ConfigData& row : list)
    if (row.name == name) return row;
  return std::nullopt;
}

int ConfigEntity::GetIntValue(std::string_view name, int defaultValue) const {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name != name) continue;
    if (auto value = TryParseInteger<int>(list[i].value)) return *value;
    // `list` is public, so a value altered after loading can still be no integer; that throws here
    // instead of giving defaultValue.
    NotAWholeNumber(i, list[i]);
  }
  return defaultValue;
}
