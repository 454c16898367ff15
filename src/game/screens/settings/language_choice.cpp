#include "game/screens/settings/language_choice.h"

#include "game/foundation/game_language.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"

std::string ChosenLanguage() {
  auto valid = [](std::string_view code) {
    auto language = ParseGameLanguage(code);
    return language && *language != GameLanguage::None;
  };
  if (valid(LanguageManager::curLanguage())) return LanguageManager::curLanguage();
  std::string stored = RecordDataManager::Instance()->GetString(RecordDataManager::Keys::Language);
  if (valid(stored)) return stored;
  return LanguageManager::GetLanguage();
}

std::string LanguageOwnName(std::string_view code) { return LanguageManager::GetValueByKey("language_name", code); }
