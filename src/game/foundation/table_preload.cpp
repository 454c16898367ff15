#include "game/foundation/table_preload.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Filled while the program starts and never changed after: it lists code,
// not state, so it needs no Context.
std::vector<std::pair<std::string, TableLoader>>& Loaders() {
  static std::vector<std::pair<std::string, TableLoader>> loaders;
  return loaders;
}

}  // namespace

bool RegisterTableLoader(std::string_view name, TableLoader load) {
  for (auto& [known, loader] : Loaders())
    if (known == name) return true;
  Loaders().emplace_back(name, load);
  return true;
}

void PreloadTables() {
  for (auto& [name, load] : Loaders()) load();
}
