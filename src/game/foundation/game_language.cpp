/*
 * Converts between a language and its name through one array indexed by the enumeration's value,
 * so both lists must keep the same order.
 */
#include "game/foundation/game_language.h"

std::string_view GameLanguageName(GameLanguage language) {
  const auto index = static_cast<size_t>(language);
  return index < kGameLanguageNames.size() ? kGameLanguageNames[index] : std::string_view();
}

std::optional<GameLanguage> ParseGameLanguage(std::string_view name) {
  for (size_t i = 0; i < kGameLanguageNames.size(); ++i)
    if (kGameLanguageNames[i] == name) return static_cast<GameLanguage>(i);
  return std::nullopt;
}
