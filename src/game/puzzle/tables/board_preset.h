// Board presets: one per board shape, the resource "BoardConfig/Level_{0}"
// with the level row's map number. A preset lists its cells in design order,
// each with its lattice column and row (row 0 at the top), whether it is
// present (false leaves a hole) and its starting pile. Colours are numbers.
//
//   {"columns": 5, "rows": 5, "cells": [
//     {"Col": 2, "Row": 0, "IsPresent": true,
//      "stacks": [{"color": 2, "count": 3, "isObstacle": false, "obstacleId": 0}]}]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/rules/heap_types.h"

struct StackLayer {
  HeapColor color = HeapColor::None;
  int count = 0;
  bool isObstacle = false;
  int obstacleId = 0;
};

struct CellPreset {
  int Col = 0;
  int Row = 0;
  bool IsPresent = true;
  std::vector<StackLayer> stacks;  // bottom layer first

  // One run per layer, in order, leaving out layers of count 0 or less,
  // obstacle layers without an id and colour layers of None.
  std::vector<HeapStack> BuildStacks() const;
};

struct BoardCellPresetTable {
  int columns = 1;  // size of the design grid; not read in play
  int rows = 1;
  std::vector<CellPreset> cells;
};

// "BoardConfig/Level_7"
std::string BoardPresetPath(int mapNumber);

// Reads a preset's JSON text; `path` names it in errors. Absent fields keep
// their defaults. Throws TableError for text that is no preset.
BoardCellPresetTable ParseBoardPreset(std::string_view json, const std::string& path);

// The preset of a map number from the resources. Empty when there is none;
// a preset that can't be read is also logged as an error.
std::optional<BoardCellPresetTable> LoadBoardPreset(int mapNumber);
