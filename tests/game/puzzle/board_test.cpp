#include <gtest/gtest.h>

#include "game/foundation/json_utils.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/tables/board_preset.h"
#include "puzzle_fixture.h"

namespace {

using BoardPresets = FoundationTest;

TEST_F(BoardPresets, ReadsCellsAndKeepsDefaultsForAbsentFields) {
  files.Put("/assets/BoardConfig/Level_4.json", R"({"columns": 3, "cells": [
    {"Col": 1, "Row": 0, "stacks": [{"color": 2, "count": 3}, {"isObstacle": true, "obstacleId": 0, "count": 1},
                                    {"color": 0, "count": 4}, {"color": 1, "count": 0},
                                    {"isObstacle": true, "obstacleId": 108, "count": 1}, {"color": 5, "count": 2}]},
    {"Col": 2, "Row": 1, "IsPresent": false},
    {"Row": 2}
  ]})");
  const auto preset = LoadBoardPreset(4);
  ASSERT_TRUE(preset);
  EXPECT_EQ(preset->columns, 3);
  EXPECT_EQ(preset->rows, 1);
  ASSERT_EQ(preset->cells.size(), 3u);
  EXPECT_EQ(preset->cells[0].BuildStacks(), (std::vector<HeapStack>{{HC::Red, 3}, {108, 1}, {HC::Purple, 2}}));
  EXPECT_FALSE(preset->cells[1].IsPresent);
  EXPECT_TRUE(preset->cells[2].IsPresent);
  EXPECT_EQ(preset->cells[2].Col, 0);
  EXPECT_TRUE(preset->cells[2].BuildStacks().empty());
}

TEST_F(BoardPresets, AMissingPresetIsEmptyAndABrokenOneIsLogged) {
  EXPECT_FALSE(LoadBoardPreset(9));
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty());
  for (const char* broken : {R"({"cells": [{"Col": "left"}]})", R"({"cells": 3})", "[1, 2]", "{\"cells\": ["}) {
    files.Put("/assets/BoardConfig/Level_9.json", broken);
    EXPECT_FALSE(LoadBoardPreset(9)) << broken;
    EXPECT_THROW(ParseBoardPreset(broken, "BoardConfig/Level_9"), TableError) << broken;
  }
  const auto errors = Logged(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("BoardConfig/Level_9"), std::string::npos) << errors[0];
}

TEST(BoardLattice, PlacesCellsLikeTheGenerator) {
  const HexLattice lattice = HexLattice::From();
  EXPECT_FLOAT_EQ(lattice.dx, 0.7861216f);
  EXPECT_FLOAT_EQ(lattice.dz, 0.6875f);
  EXPECT_FLOAT_EQ(lattice.CellPosition(1, 0).x - lattice.CellPosition(0, 0).x, 0.7861216f);
  EXPECT_FLOAT_EQ(lattice.CellPosition(1, 1).x, 0.3930608f);
  EXPECT_FLOAT_EQ(lattice.CellPosition(1, 1).z, -0.6875f);

  // Board order: columns ascending, each from the top down; then recentred.
  const BoardTopology board = TopologyOf({"ooo", "o.o", "ooo"});
  std::vector<CellKey> order;
  for (const auto& [key, p] : board.positions) order.push_back(key);
  EXPECT_EQ(order, (std::vector<CellKey>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
  EXPECT_FLOAT_EQ(board.positions.Find({0, 1})->z, 0);
  EXPECT_FLOAT_EQ(board.positions.Find({0, 0})->z, 0.6875f);
}

// The neighbours a full rectangular board must have, from columns and rows:
// odd rows sit half a column to the left.
DirNbs ExpectedNeighbours(const CellKey& k, int cols, int rows) {
  auto at = [&](int c, int r) -> std::optional<CellKey> {
    if (c < 0 || c >= cols || r < 0 || r >= rows) return std::nullopt;
    return CellKey(c, r);
  };
  const int left = k.Row % 2 != 0 ? k.Col - 1 : k.Col;  // the upper and lower left column
  return {at(left, k.Row - 1),  at(left + 1, k.Row - 1), at(k.Col - 1, k.Row),
          at(k.Col + 1, k.Row), at(left, k.Row + 1),     at(left + 1, k.Row + 1)};
}

TEST(BoardNeighbours, EveryRowKeepsItsOwnIdAndNoNeighbourIsMissed) {
  // Recentring puts the rows of an even number of rows on half rows, and
  // other moves put positions on rounding ties; ids and neighbours must not
  // care where the board lies.
  const HexLattice lattice = HexLattice::From();
  for (int rows : {4, 8, 9}) {
    const float halfRows = lattice.dz * float(rows - 1) / 2;  // centres the rows on the origin
    const GroundPoint shifts[] = {{0, 0},
                                  {0, halfRows},
                                  {0.01f, 0.01f},
                                  {0.01f, halfRows},
                                  {0, lattice.dz / 2},
                                  {lattice.dx / 4, -lattice.dz / 2},
                                  {0.3f, 0.125f}};
    for (int cols : {4, 5, 7}) {
      CellPoints placed =
          LayoutPresetCells(PresetOf(std::vector<std::string>(size_t(rows), std::string(size_t(cols), 'o'))), lattice);
      for (const GroundPoint& shift : shifts) {
        CellPoints cells;
        for (const auto& [key, p] : placed) {
          const GroundPoint at = lattice.CellPosition(key.Col, key.Row);
          cells[key] = {at.x + shift.x, at.z + shift.z};
        }
        const std::string where = fmt::format("{} rows, {} columns, moved by ({}, {}): ", rows, cols, shift.x, shift.z);
        for (const CellPoints* layout : {&cells, &placed}) {
          const BoardTopology board = BoardTopology::Build(*layout, lattice.dx, lattice.dz);
          for (const auto& [key, p] : board.positions) {
            EXPECT_EQ(board.RowId(key), key.Row) << where << key;
            EXPECT_EQ(board.Neighbors(key)->InOrder(), ExpectedNeighbours(key, cols, rows).InOrder()) << where << key;
          }
        }
      }
    }
  }
}

TEST(BoardNeighbours, FollowTheShapeNotTheNumbers) {
  // Cell (0,1) starts an odd row: nothing to its left, above-left or below-left.
  const BoardTopology board = TopologyOf({"ooo", "ooo", "ooo"});
  const DirNbs& edge = *board.Neighbors({0, 1});
  EXPECT_FALSE(edge.L || edge.UL || edge.DL);
  EXPECT_EQ(edge.UR, CellKey(0, 0));
  EXPECT_EQ(edge.DR, CellKey(0, 2));

  // The same shape numbered two rows lower gets the same row ids.
  BoardCellPresetTable lowered = PresetOf({"ooo", "ooo", "ooo"});
  for (CellPreset& cell : lowered.cells) cell.Row += 2;
  const HexLattice lattice = HexLattice::From();
  const BoardTopology moved = BoardTopology::Build(LayoutPresetCells(lowered, lattice), lattice.dx, lattice.dz);
  for (const auto& [key, id] : moved.rowIdFromTop) EXPECT_EQ(id, key.Row - 2) << key;

  // A row of holes between two rows: ids count the rows that hold cells.
  const BoardTopology gapped = TopologyOf({"oo", "..", "oo"});
  EXPECT_EQ(gapped.RowId({0, 2}), 1);
  EXPECT_FALSE(gapped.Neighbors({0, 0})->DL || gapped.Neighbors({0, 0})->DR);
}

}  // namespace
