// The name of one board cell: its preset column and row. Every board map is
// keyed by it.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

struct CellKey {
  int Col = 0;
  int Row = 0;

  constexpr CellKey() = default;
  constexpr CellKey(int col, int row) : Col(col), Row(row) {}

  friend constexpr bool operator==(const CellKey&, const CellKey&) = default;

  // Row XOR (Col × 397), wrapping at 32 bits.
  constexpr int32_t HashCode() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Row) ^ (static_cast<uint32_t>(Col) * 397u));
  }
  // "(2,3)": column, then row.
  std::string ToString() const { return fmt::format("({0},{1})", Col, Row); }
};

template <>
struct std::hash<CellKey> {
  size_t operator()(const CellKey& key) const noexcept { return static_cast<uint32_t>(key.HashCode()); }
};

template <>
struct fmt::formatter<CellKey> : fmt::formatter<std::string> {
  template <class Context>
  auto format(const CellKey& key, Context& ctx) const {
    return fmt::formatter<std::string>::format(key.ToString(), ctx);
  }
};

inline std::ostream& operator<<(std::ostream& out, const CellKey& key) { return out << key.ToString(); }
