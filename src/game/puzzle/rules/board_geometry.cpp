/*
 * Works out a board's shape from cell positions. LayoutPresetCells turns a preset into recentred
 * points, and BoardTopology::Build derives neighbours and row ids from such points, which the
 * lookups then read. The dx and dz given to Build must be those of the lattice that placed the
 * cells; with other values the steps no longer match and neighbours go missing.
 */
#include "game/puzzle/rules/board_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "game/puzzle/tables/board_preset.h"

HexLattice HexLattice::From(float hexDiameter, float gap) {
  HexLattice lattice;
  lattice.radius = hexDiameter / 2;
  // Touching pointy-topped hexagons have rows 1.5 radii apart and columns √3 radii apart; the gap
  // is added to both. A diameter of 0.85 gives radius 0.425, so dz = 0.05 + 0.6375 = 0.6875.
  lattice.dz = gap + 1.5f * lattice.radius;
  lattice.dx = gap + 1.7320508f * lattice.radius;
  return lattice;
}

GroundPoint HexLattice::CellPosition(int col, int row) const {
  // Column 2 of row 1 lies at 1.5 dx, midway between columns 1 and 2 of row 0.
  const float x = (row % 2 != 0) ? dx * (static_cast<float>(col) - 0.5f) : dx * static_cast<float>(col);
  return {x, -dz * static_cast<float>(row)};
}

namespace {

// Counting in half columns keeps the shifted rows on whole numbers: a cell beside this one is 2
// away, one in the next row 1 away.
struct Slot {
  long h = 0;  // half columns from the leftmost cell
  long r = 0;  // rows from the top row
  friend bool operator==(const Slot&, const Slot&) = default;
};

struct SlotHash {
  size_t operator()(const Slot& s) const noexcept { return std::hash<long>()(s.h * 1000003L + s.r); }
};

struct Frame {
  float left = 0;
  float top = 0;
};

// The corner of the bounding box; left and top may come from different cells, so no cell need lie
// there. The flag makes the first cell set both, or a board wholly right of x 0 would get a left
// edge of 0.
Frame TopLeft(const CellPoints& cells) {
  Frame f{0, 0};
  bool first = true;
  for (const auto& [key, p] : cells) {
    f.left = first ? p.x : std::min(f.left, p.x);
    f.top = first ? p.z : std::max(f.top, p.z);
    first = false;
  }
  return f;
}

// Distances from the top-left corner are near whole numbers of steps, never
// near a half, so rounding them is safe.
long Steps(float distance, float step) { return std::lround(distance / std::max(step, 0.0001f)); }

}  // namespace

DirNbsMap BuildDirNeighborsByWorld(const CellPoints& cells, float dx, float dz, float eps) {
  DirNbsMap result;
  const Frame frame = TopLeft(cells);
  const float half = dx / 2;
  std::unordered_map<Slot, CellKey, SlotHash> bySlot;
  // With only cells (0,0) and (0,1), the odd row sets the left edge at -dx/2. So (0,0) gets slot h
  // 1, r 0 and (0,1) gets h 0, r 1, which makes (0,1) the DL neighbour of (0,0).
  for (const auto& [key, p] : cells) bySlot[{Steps(p.x - frame.left, half), Steps(frame.top - p.z, dz)}] = key;

  for (const auto& entry : cells) {
    const GroundPoint p = entry.second;
    const Slot here{Steps(p.x - frame.left, half), Steps(frame.top - p.z, dz)};
    auto probe = [&](long dh, long dr) -> std::optional<CellKey> {
      auto it = bySlot.find({here.h + dh, here.r + dr});
      if (it == bySlot.end()) return std::nullopt;
      const GroundPoint& q = *cells.Find(it->second);
      const float wantX = p.x + half * static_cast<float>(dh);
      const float wantZ = p.z - dz * static_cast<float>(dr);
      // Rounding alone would accept a cell almost 0.2 off in x at the default spacing, so the real
      // distance between the two cells is checked as well.
      if (std::fabs(q.x - wantX) > eps || std::fabs(q.z - wantZ) > eps) return std::nullopt;
      return it->second;
    };
    // A cell with no neighbours still gets an entry, so Neighbors() returns null only for a key
    // that is not on the board.
    DirNbs& n = result[entry.first];
    n.UL = probe(-1, -1);
    n.UR = probe(+1, -1);
    n.L = probe(-2, 0);
    n.R = probe(+2, 0);
    n.DL = probe(-1, +1);
    n.DR = probe(+1, +1);
  }
  return result;
}

RowIdMap BuildRowIdsByWorldZ(const CellPoints& cells, float dz) {
  const Frame frame = TopLeft(cells);
  // The set sorts the depths and merges equal ones, so empty rows leave no gap in the ids: depths
  // 0, 1 and 3 become 0, 1 and 2. Consecutive ids therefore need not be touching rows.
  std::set<long> depths;
  for (const auto& [key, p] : cells) depths.insert(Steps(frame.top - p.z, dz));
  std::map<long, int> idOfDepth;
  int next = 0;
  for (long d : depths) idOfDepth[d] = next++;
  RowIdMap ids;
  for (const auto& [key, p] : cells) ids[key] = idOfDepth[Steps(frame.top - p.z, dz)];
  return ids;
}

GroundPoint RecentreOffset(const CellPoints& cells) {
  if (cells.Empty()) return {};
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  bool first = true;
  for (const auto& [key, p] : cells) {
    minX = first ? p.x : std::min(minX, p.x);
    maxX = first ? p.x : std::max(maxX, p.x);
    minZ = first ? p.z : std::min(minZ, p.z);
    maxZ = first ? p.z : std::max(maxZ, p.z);
    first = false;
  }
  // The middle of the extremes, not the average of the cells, so a crowded side does not pull the
  // board. An x range of 0 to 4 and a z range of -6 to 0 give the shift (-2, 3).
  return {-(minX + maxX) / 2, -(minZ + maxZ) / 2};
}

BoardTopology BoardTopology::Build(CellPoints positions, float dx, float dz, float eps) {
  BoardTopology t;
  t.dirNbs = BuildDirNeighborsByWorld(positions, dx, dz, eps);
  t.rowIdFromTop = BuildRowIdsByWorldZ(positions, dz);
  // Moved last, because both builders above still read the points.
  t.positions = std::move(positions);
  t.dx = dx;
  t.dz = dz;
  return t;
}

int BoardTopology::RowId(const CellKey& key) const {
  const int* id = rowIdFromTop.Find(key);
  return id ? *id : -1;
}

float BoardTopology::X(const CellKey& key) const {
  const GroundPoint* p = positions.Find(key);
  // 0 is also a real coordinate, so use Contains() to tell an unknown key apart.
  return p ? p->x : 0;
}

float BoardTopology::TopZ() const {
  float top = 0;
  bool first = true;
  for (const auto& [key, p] : positions) {
    top = first ? p.z : std::max(top, p.z);
    first = false;
  }
  return top;
}

CellPoints LayoutPresetCells(const BoardCellPresetTable& preset, const HexLattice& lattice) {
  // Columns ascending; within a column from the top row down (descending z).
  std::map<int, std::vector<const CellPreset*>> columns;
  for (const CellPreset& cell : preset.cells)
    if (cell.IsPresent) columns[cell.Col].push_back(&cell);
  CellPoints placed;
  for (auto& [col, cells] : columns) {
    std::stable_sort(cells.begin(), cells.end(),
                     [](const CellPreset* a, const CellPreset* b) { return a->Row < b->Row; });
    for (const CellPreset* cell : cells)
      placed[CellKey(cell->Col, cell->Row)] = lattice.CellPosition(cell->Col, cell->Row);
  }
  // Taken once all present cells are placed; absent preset cells do not affect the centre.
  const GroundPoint shift = RecentreOffset(placed);
  for (auto& [key, p] : placed) {
    p.x += shift.x;
    p.z += shift.z;
  }
  return placed;
}
