// Boards and piles as plain data for the rule tests, inside a game without
// a window (a Context whose log lines are kept).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "../foundation/foundation_fixture.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/pile_state.h"
#include "game/puzzle/tables/board_preset.h"

using HC = HeapColor;

// The obstacle rows the rule tests use unless they say otherwise.
inline const std::vector<ObstacleConfigData> kTestObstacles = {
    {.id = 101, .move_Type = 1, .count_Type = 0, .elimCount = 1, .stack_Type = 1, .sound = "wood"},
    {.id = 102, .move_Type = 0, .count_Type = 1, .elimCount = 3, .stack_Type = 0, .sound = "roots"},
    {.id = 103, .move_Type = 0, .count_Type = 1, .elimCount = 2, .stack_Type = 0},
    {.id = 108, .move_Type = 2, .count_Type = 0, .elimCount = 1, .stack_Type = 1},
};

// A preset drawn as text: one string a row (row 0 first), one character a
// column: '.' a hole, anything else a cell. Odd rows sit half a column to
// the left, as on the board.
inline BoardCellPresetTable PresetOf(const std::vector<std::string>& picture) {
  BoardCellPresetTable preset;
  preset.rows = int(picture.size());
  for (size_t r = 0; r < picture.size(); ++r) {
    preset.columns = std::max(preset.columns, int(picture[r].size()));
    for (size_t c = 0; c < picture[r].size(); ++c)
      preset.cells.push_back({.Col = int(c), .Row = int(r), .IsPresent = picture[r][c] != '.'});
  }
  return preset;
}

// The board of a picture, laid out and recentred as the generator does.
inline BoardTopology TopologyOf(const std::vector<std::string>& picture) {
  const HexLattice lattice = HexLattice::From();
  return BoardTopology::Build(LayoutPresetCells(PresetOf(picture), lattice), lattice.dx, lattice.dz);
}

// Runs, bottom first.
inline PileState Pile(std::initializer_list<HeapStack> runs) {
  return PileFromStacks(std::vector<HeapStack>(runs), kTestObstacles);
}

// An entry for every cell of the board, empty.
inline PileMap EmptyPiles(const BoardTopology& board) {
  PileMap piles;
  for (const auto& [key, p] : board.positions) piles[key];
  return piles;
}

// Every cell of the board holds `pile`.
inline PileMap FullPiles(const BoardTopology& board, const PileState& pile) {
  PileMap piles;
  for (const auto& [key, p] : board.positions) piles[key] = pile;
  return piles;
}
