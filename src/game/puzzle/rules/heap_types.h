// The board's value types: piece colours, score colours, boosters, pile
// difficulties, and one run of a pile (HeapStack). Enum values are stored in
// tables and compared as numbers.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Piece colours on the board and in goals. A value above 100 carried in a
// HeapColor is an obstacle id (101, 102, 103, 108 occur).
enum class HeapColor : int {
  None = 0,
  Blue = 1,
  Red = 2,
  Yellow = 3,
  Green = 4,
  Purple = 5,
  Orange = 6,
  White = 7,
  Black = 8,
  Cyan = 9,
  Pink = 10,
  LightBlue = 11,
};

// Score colours of the level's runtime data, numbered differently from
// HeapColor; the two are converted by name.
enum class BlockColor : int {
  Null = 0,
  Red = 1,
  Green = 2,
  Blue = 3,
  Yellow = 4,
  Purple = 5,
  Orange = 6,
  Pink = 7,
  LightBlue = 8,
  Cyan = 9,
  White = 10,
  Black = 11,
  End = 12,
};

enum class BoosterType : int { None = 0, Hammer = 1, Bomb = 2, LightBall = 3 };

enum class HeapDifficulty : int { Easy = 1, Normal = 2, Hard = 3 };

// The member's name; "" for a value that names no member (an obstacle id).
std::string_view HeapColorName(HeapColor color);
std::string_view BlockColorName(BlockColor color);
std::string_view HeapDifficultyName(HeapDifficulty difficulty);
// The member of that exact name; empty when there is none.
std::optional<BlockColor> BlockColorByName(std::string_view name);
// The score colour of the same name: empty for None and for obstacle ids.
std::optional<BlockColor> ToBlockColor(HeapColor color);

// A piece colour, 1 to 11.
constexpr bool IsPieceColor(HeapColor color) { return int(color) >= 1 && int(color) <= 11; }
// An obstacle id: above 100.
constexpr bool IsObstacleId(int id) { return id > 100; }

// One run of same-coloured pieces. A pile is a list of runs, index 0 at the
// bottom.
struct HeapStack {
  HeapColor Color = HeapColor::None;
  int Count = 0;

  constexpr HeapStack() = default;
  constexpr HeapStack(HeapColor color, int count) : Color(color), Count(count) {}
  constexpr HeapStack(int colorOrObstacleId, int count)
      : Color(static_cast<HeapColor>(colorOrObstacleId)), Count(count) {}

  static constexpr HeapStack Empty() { return {}; }
  constexpr bool IsEmpty() const { return Color == HeapColor::None || Count <= 0; }
  friend constexpr bool operator==(const HeapStack&, const HeapStack&) = default;

  // "Empty", or "Red x4"; an obstacle id shows as its number ("101 x1").
  std::string ToString() const;
};

inline std::ostream& operator<<(std::ostream& out, const HeapStack& run) { return out << run.ToString(); }
