// The board's shape without a scene: where the generator puts each cell,
// which cell lies beside which (DirNbs), and each cell's row counted from
// the top. Positions are ground-plane points (world x and z); z grows
// towards the top of the board.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/core/ordered_map.h"
#include "game/puzzle/rules/cell_key.h"

struct BoardCellPresetTable;

struct GroundPoint {
  float x = 0;
  float z = 0;
};

// The generator's lattice: pointy-topped cells in rows, row 0 at the top,
// odd rows shifted half a column to the left.
struct HexLattice {
  float radius = 0;
  float dx = 0;  // between the centres of two cells side by side
  float dz = 0;  // between two rows

  // The constants of a cell size and gap (corner to corner, world units);
  // the defaults give dx 0.7861216 and dz 0.6875.
  static HexLattice From(float hexDiameter = 0.85f, float gap = 0.05f);
  // The cell's place before the board is recentred.
  GroundPoint CellPosition(int col, int row) const;
};

// The six neighbours of a cell as the camera sees it, "up" being the top of
// the board. Every flow visits them in the order UL, UR, L, R, DL, DR.
struct DirNbs {
  std::optional<CellKey> UL, UR, L, R, DL, DR;

  std::array<std::optional<CellKey>, 6> InOrder() const { return {UL, UR, L, R, DL, DR}; }
  bool HasUpper() const { return UL || UR; }
};

using CellPoints = engine::OrderedMap<CellKey, GroundPoint>;
using DirNbsMap = engine::OrderedMap<CellKey, DirNbs>;
using RowIdMap = engine::OrderedMap<CellKey, int>;

// The neighbours of every cell, found from positions: the cell within `eps`
// (on each axis) of the lattice point half a column and one row away, or one
// column away. Positions are measured from the board's own top-left corner,
// so no position falls on a rounding tie wherever the board was moved. When
// two cells share a place the later one in map order wins.
DirNbsMap BuildDirNeighborsByWorld(const CellPoints& cells, float dx, float dz, float eps);

// Row ids from the top row down, 0 at the top (the largest z), counted over
// the rows that hold cells. Depths are measured from the top row, so a board
// recentred onto half rows keeps one id per row.
RowIdMap BuildRowIdsByWorldZ(const CellPoints& cells, float dz);

// Minus the centre of the box around the points: the shift that puts the
// board's centre over the origin (the cells are all the same size).
GroundPoint RecentreOffset(const CellPoints& cells);

// Everything the rules need to know about the board's shape. The maps hold
// every cell, in the board's map order.
struct BoardTopology {
  CellPoints positions;
  DirNbsMap dirNbs;
  RowIdMap rowIdFromTop;
  float dx = 0;
  float dz = 0;

  static BoardTopology Build(CellPoints positions, float dx, float dz, float eps = 0.02f);

  size_t Size() const { return positions.Size(); }
  bool Contains(const CellKey& key) const { return positions.Contains(key); }
  // -1 for a key that is not on the board.
  int RowId(const CellKey& key) const;
  // Null for a key that is not on the board.
  const DirNbs* Neighbors(const CellKey& key) const { return dirNbs.Find(key); }
  float X(const CellKey& key) const;
  float TopZ() const;  // the largest z of any cell; 0 for no cells
};

// A preset's present cells where the generator puts them, recentred, in the
// generator's board order (columns ascending, each from the top row down).
CellPoints LayoutPresetCells(const BoardCellPresetTable& preset, const HexLattice& lattice);
