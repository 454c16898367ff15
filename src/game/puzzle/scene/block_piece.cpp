/*
 * Finds a piece's colour, from its BlockPiece when it has one and otherwise from words in its node
 * name.
 */
#include "game/puzzle/scene/block_piece.h"

#include <algorithm>
#include <cctype>

HeapColor ColorFromName(const std::string& name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  auto has = [&](const char* part) { return lower.find(part) != std::string::npos; };
  if (has("lightblue") || has("light_blue") || has("light-blue")) return HeapColor::LightBlue;
  static constexpr std::pair<const char*, HeapColor> kNames[] = {
      {"red", HeapColor::Red},     {"blue", HeapColor::Blue},     {"yellow", HeapColor::Yellow},
      {"green", HeapColor::Green}, {"purple", HeapColor::Purple}, {"orange", HeapColor::Orange},
      {"white", HeapColor::White}, {"black", HeapColor::Black},   {"cyan", HeapColor::Cyan},
      {"pink", HeapColor::Pink},
  };
  // The first entry found anywhere in the name wins, so the order decides names with two colours:
  // "Blue_Red" gives Red, since red is tried before blue.
  for (const auto& [part, color] : kNames)
    if (has(part)) return color;
  return HeapColor::None;
}

HeapColor GetBlockColor(const engine::Node* block) {
  if (!block) return HeapColor::None;
  // A BlockPiece whose Color is None is answered with None; the name is not tried then.
  if (const auto* piece = block->Get<BlockPiece>()) return piece->Color;
  return ColorFromName(block->Name());
}
