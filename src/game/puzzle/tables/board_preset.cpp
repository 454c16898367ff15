/*
 * Reads a board preset from JSON into cells with layered piles, and turns those layers into the
 * runs the rules work with. LoadBoardPreset fetches the text and hands it to ParseBoardPreset,
 * which reports faults in the text as TableError; the loader logs that error and returns empty.
 * BuildStacks is a separate, later step, so the parsed layers stay as written in the file.
 */
#include "game/puzzle/tables/board_preset.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "game/foundation/json_utils.h"

using nlohmann::json;

// Neighbouring layers of one colour stay separate runs; nothing is merged. Layers of colour 2
// count 3, colour 2 count 0 and obstacle 101 count 1 give two runs: three pieces of colour 2, then
// one of 101. For an obstacle layer the colour field is ignored.
std::vector<HeapStack> CellPreset::BuildStacks() const {
  std::vector<HeapStack> runs;
  for (const StackLayer& layer : stacks) {
    if (layer.count <= 0) continue;
    if (layer.isObstacle) {
      if (layer.obstacleId > 0) runs.emplace_back(layer.obstacleId, layer.count);
    } else if (layer.color != HeapColor::None) {
      runs.emplace_back(layer.color, layer.count);
    }
  }
  return runs;
}

std::string BoardPresetPath(int mapNumber) { return fmt::format("BoardConfig/Level_{0}", mapNumber); }

namespace {

// An absent field and an explicit null both give a null pointer, while a value of another type is
// an error. The pointer leads into the row's own JSON, so that document must outlive its use.
const json* ArrayField(const TableRow& row, const char* name) {
  auto it = row.Json().find(name);
  if (it == row.Json().end() || it->is_null()) return nullptr;
  if (!it->is_array()) row.Fail(name, fmt::format("expected an array, found {}", it->type_name()));
  return &*it;
}

}  // namespace

BoardCellPresetTable ParseBoardPreset(std::string_view text, const std::string& path) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& error) {
    // The parser's own exception is turned into a TableError with the byte position, so a caller
    // needs to catch only one type for broken syntax and wrong structure alike.
    throw TableError(path, fmt::format("byte {}", error.byte), error.what());
  }
  if (!root.is_object())
    throw TableError(path, "whole file", fmt::format("expected an object, found {}", root.type_name()));

  BoardCellPresetTable table;
  const TableRow top(path, 0, root);
  top.Field("columns", table.columns);
  top.Field("rows", table.rows);
  const json* cells = ArrayField(top, "cells");
  // A preset without cells is accepted and keeps the size read above.
  if (!cells) return table;
  for (size_t i = 0; i < cells->size(); ++i) {
    const json& item = (*cells)[i];
    if (!item.is_object())
      throw TableError(path, fmt::format("cell {}", i + 1),
                       fmt::format("expected an object, found {}", item.type_name()));
    const TableRow row(path, i, item);
    CellPreset cell;
    row.Field("Col", cell.Col);
    row.Field("Row", cell.Row);
    row.Field("IsPresent", cell.IsPresent);
    if (const json* layers = ArrayField(row, "stacks")) {
      for (const json& layerJson : *layers) {
        if (!layerJson.is_object())
          row.Fail("stacks", fmt::format("expected layer objects, found {}", layerJson.type_name()));
        // Layers carry the index of their cell, not one of their own, so a bad layer field is
        // reported against the cell that holds it.
        const TableRow layerRow(path, i, layerJson);
        StackLayer layer;
        int color = 0;
        layerRow.Field("color", color);
        layer.color = static_cast<HeapColor>(color);
        layerRow.Field("count", layer.count);
        layerRow.Field("isObstacle", layer.isObstacle);
        layerRow.Field("obstacleId", layer.obstacleId);
        cell.stacks.push_back(layer);
      }
    }
    table.cells.push_back(std::move(cell));
  }
  return table;
}

std::optional<BoardCellPresetTable> LoadBoardPreset(int mapNumber) {
  const std::string path = BoardPresetPath(mapNumber);
  auto* resources = engine::Context::Current().FindService<engine::Resources>();
  std::optional<std::string> text = resources ? resources->LoadText(path) : std::nullopt;
  // No Resources service and no such text both end here without a log entry; a preset that exists
  // but can't be parsed is logged below.
  if (!text) return std::nullopt;
  try {
    return ParseBoardPreset(*text, path);
  } catch (const TableError& error) {
    engine::LogError(fmt::format("[BoardPreset] {0}", error.what()));
    return std::nullopt;
  }
}
