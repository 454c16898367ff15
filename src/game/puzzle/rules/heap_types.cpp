/*
 * Translates the board's enum values to names and back. The names also link the two colour
 * numberings: ToBlockColor goes from a HeapColor to its name and from there to the BlockColor of
 * that name.
 */
#include "game/puzzle/rules/heap_types.h"

#include <fmt/format.h>

#include <array>

namespace {

// The position is the enum value, so both tables must follow their enums' order. A colour spelled
// differently in the two would have no score colour.
constexpr std::array<std::string_view, 12> kHeapColorNames = {
    "None", "Blue", "Red", "Yellow", "Green", "Purple", "Orange", "White", "Black", "Cyan", "Pink", "LightBlue"};

constexpr std::array<std::string_view, 13> kBlockColorNames = {
    "Null", "Red", "Green", "Blue", "Yellow", "Purple", "Orange", "Pink", "LightBlue", "Cyan", "White", "Black", "End"};

template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int value) {
  // Obstacle ids such as 101 lie past the end and give an empty name instead of an out-of-range
  // read.
  return value >= 0 && value < int(N) ? names[size_t(value)] : std::string_view();
}

}  // namespace

std::string_view HeapColorName(HeapColor color) { return NameOf(kHeapColorNames, int(color)); }

std::string_view BlockColorName(BlockColor color) { return NameOf(kBlockColorNames, int(color)); }

std::string_view HeapDifficultyName(HeapDifficulty difficulty) {
  switch (difficulty) {
    case HeapDifficulty::Easy: return "Easy";
    case HeapDifficulty::Normal: return "Normal";
    case HeapDifficulty::Hard: return "Hard";
  }
  return {};
}

std::optional<BlockColor> BlockColorByName(std::string_view name) {
  for (size_t i = 0; i < kBlockColorNames.size(); ++i)
    if (kBlockColorNames[i] == name) return static_cast<BlockColor>(i);
  return std::nullopt;
}

std::optional<BlockColor> ToBlockColor(HeapColor color) {
  if (!IsPieceColor(color)) return std::nullopt;
  // Blue is 1 as a HeapColor and 3 as a BlockColor; a plain cast would turn it into Red.
  return BlockColorByName(HeapColorName(color));
}

std::string HeapStack::ToString() const {
  if (IsEmpty()) return "Empty";
  const std::string_view name = HeapColorName(Color);
  if (name.empty()) return fmt::format("{0} x{1}", int(Color), Count);
  return fmt::format("{0} x{1}", name, Count);
}
