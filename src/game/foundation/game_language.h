// The interface languages. Their names are the columns of the language table,
// the names the lookups take and the value of the record "language".
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class GameLanguage { None, CN, EN, ES, PT, JA, KR, FR, IT, DE, RU, VN, AR, NL, FI, HI, ID, NO, SV, TH, TR, TC };

inline constexpr int kGameLanguageCount = 22;  // None included

inline constexpr std::array<std::string_view, kGameLanguageCount> kGameLanguageNames = {
    "None", "CN", "EN", "ES", "PT", "JA", "KR", "FR", "IT", "DE", "RU",
    "VN",   "AR", "NL", "FI", "HI", "ID", "NO", "SV", "TH", "TR", "TC"};

// "EN" for GameLanguage::EN; a value outside the enumeration gives "".
std::string_view GameLanguageName(GameLanguage language);
// The language of that exact name ("FR"); empty for any other text.
std::optional<GameLanguage> ParseGameLanguage(std::string_view name);
