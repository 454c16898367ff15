/*
 * Looks up interface texts in the language table and keeps the player's choice of language.
 * SetLanguage sends the choice two ways: into a state held by the Context, which curLanguage()
 * reads, and into the saved records. GetValueByKey consults neither; its `country` argument alone
 * selects the language.
 */
#include "game/foundation/language_manager.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/foundation/language_entity.h"
#include "game/foundation/record_data_manager.h"

namespace {

struct LanguageState {
  std::string curLanguage;
  engine::Signal<> onLanguageChanged;
};

LanguageState& State() { return engine::Context::Current().Service<LanguageState>(); }

// The search resumes behind the inserted text, so a replacement is not scanned again and the loop
// ends even when `to` contains `from`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

namespace LanguageManager {

std::string GetValueByKey(std::string_view key, std::string_view country) {
  if (country.empty()) country = "EN";
  std::string text = LanguageEntity::Instance().GetDataById(key, country);
  if (text.empty()) {
    engine::LogError("获取语言表字段错误：key:" + std::string(key) + " country: " + std::string(country));
    return std::string(key);
  }
  ReplaceAll(text, "\\n", "\n");
  ReplaceAll(text, "\\\"", "\"");
  return text;
}

std::string GetLanguage() { return "EN"; }

void SetLanguage(std::string_view language) {
  State().curLanguage = std::string(language);
  RecordDataManager& records = *RecordDataManager::Instance();
  records.SetString(RecordDataManager::Keys::Language, language);
  records.Save();
  // Raised last, so a listener that calls curLanguage() already gets the new choice.
  State().onLanguageChanged.Emit();
}

const std::string& curLanguage() { return State().curLanguage; }

engine::Signal<>& OnLanguageChanged() { return State().onLanguageChanged; }

}  // namespace LanguageManager
