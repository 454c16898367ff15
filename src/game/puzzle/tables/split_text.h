// Cutting the text fields of the puzzle tables: pieces between separators,
// empty pieces dropped (a piece of blanks stays, and then fails to parse).
#pragma once

#include <string_view>
#include <vector>

#include "game/foundation/number_text.h"

inline std::vector<std::string_view> SplitDropEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

inline bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos; }

// "a<sep>b" entries of a list: each entry with at least two parts whose first
// two parse as integers gives (first, second); the others are skipped.
inline std::vector<std::pair<int, int>> ParseIntPairs(std::string_view text, char entrySeparator, char partSeparator) {
  std::vector<std::pair<int, int>> pairs;
  if (IsBlank(text)) return pairs;
  for (std::string_view entry : SplitDropEmpty(text, entrySeparator)) {
    const auto parts = SplitDropEmpty(entry, partSeparator);
    if (parts.size() < 2) continue;
    const auto first = TryParseInteger<int>(parts[0]);
    const auto second = TryParseInteger<int>(parts[1]);
    if (first && second) pairs.emplace_back(*first, *second);
  }
  return pairs;
}
