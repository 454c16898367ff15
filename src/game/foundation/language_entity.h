// The language table "language": one row per text key, one column per
// language. The rows become a map from key to the texts of every language.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/foundation/game_language.h"
#include "game/foundation/singleton.h"

class TableRow;

struct LanguageData {
  std::string key;
  std::string CN, EN, ES, PT, JA, KR, FR, IT, DE, RU, VN, AR, NL, FI, HI, ID, NO, SV, TH, TR, TC;

  // The column of that language; None gives the key, a value outside the
  // enumeration the English text.
  const std::string& GetValueByLanguage(GameLanguage lang) const;
};
void ReadRow(const TableRow& row, LanguageData& out);

class LanguageEntity : public Singleton<LanguageEntity> {
 public:
  // Indexed by GameLanguage, None (the key itself) included.
  using Texts = std::array<std::string, kGameLanguageCount>;

  std::vector<LanguageData> dataList;  // table order
  // For a key that occurs twice, the later row.
  std::unordered_map<std::string, Texts> languageDataMap;

  // The raw text of `key` in the language named `country` ("EN" when that
  // is no language name); the key itself when the table has no such key.
  std::string GetDataById(std::string_view key, std::string_view country) const;

 protected:
  void Initialize() override;
};
