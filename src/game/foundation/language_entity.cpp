/*
 * Reads the language table and turns its rows into a map that GetDataById searches. The
 * enumeration's value is the shared index into kColumns, kGameLanguageNames and Texts, so a new
 * language must take the same position in each.
 */
#include "game/foundation/language_entity.h"

#include "game/foundation/json_utils.h"
#include "game/foundation/table_preload.h"

PRELOAD_TABLE(LanguageEntity);

namespace {

// The columns in enumeration order, None standing for the key.
constexpr std::string LanguageData::*kColumns[kGameLanguageCount] = {
    &LanguageData::key, &LanguageData::CN, &LanguageData::EN, &LanguageData::ES, &LanguageData::PT, &LanguageData::JA,
    &LanguageData::KR,  &LanguageData::FR, &LanguageData::IT, &LanguageData::DE, &LanguageData::RU, &LanguageData::VN,
    &LanguageData::AR,  &LanguageData::NL, &LanguageData::FI, &LanguageData::HI, &LanguageData::ID, &LanguageData::NO,
    &LanguageData::SV,  &LanguageData::TH, &LanguageData::TR, &LanguageData::TC};

}  // namespace

const std::string& LanguageData::GetValueByLanguage(GameLanguage lang) const {
  const auto index = static_cast<size_t>(lang);
  // A negative value becomes a huge size_t, so this one bound check covers both ends.
  return this->*kColumns[index < std::size(kColumns) ? index : static_cast<size_t>(GameLanguage::EN)];
}

void ReadRow(const TableRow& row, LanguageData& out) {
  row.Field("key", out.key);
  // Starts at 1 because slot 0 is the key, already read above under its own field name.
  for (size_t i = 1; i < std::size(kColumns); ++i) row.Field(kGameLanguageNames[i].data(), out.*kColumns[i]);
}

void LanguageEntity::Initialize() {
  dataList = JsonUtils::loadJsonToList<LanguageData>("language");
  for (const LanguageData& row : dataList) {
    Texts texts;
    for (int i = 0; i < kGameLanguageCount; ++i) texts[i] = row.GetValueByLanguage(static_cast<GameLanguage>(i));
    // Assignment, not insertion, lets a later row with the same key replace the earlier one.
    languageDataMap[row.key] = std::move(texts);
  }
}

std::string LanguageEntity::GetDataById(std::string_view key, std::string_view country) const {
  auto it = languageDataMap.find(std::string(key));
  if (it == languageDataMap.end()) return std::string(key);
  // Names match exactly, so "fr" falls back to English, while "None" is a valid name and returns
  // the key. An empty cell is returned empty, without a fallback.
  const GameLanguage language = ParseGameLanguage(country).value_or(GameLanguage::EN);
  return it->second[static_cast<size_t>(language)];
}
