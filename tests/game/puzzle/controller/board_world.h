// A level in play without a window: a Context with records in memory, the
// puzzle's tables and board presets in an in-memory assets folder, a start
// scene with the record manager and the object pool, and the game scene
// built as the game builds it. Taps go through real input at a visible
// point of the cell's pile. Every log line is kept.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../../../engine/storage/memory_file_system.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/layer_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/block_piece.h"
#include "game/puzzle/scene/board_raycast.h"
#include "game/puzzle/scene/hex_board_generator.h"
#include "game/puzzle/templates/puzzle_templates.h"

namespace board_test {

using HC = HeapColor;
using Piles = std::map<std::pair<int, int>, std::vector<HeapStack>>;  // (col, row) → runs, bottom first

struct Row {
  int id = 1;
  int map = 1;
  std::string goal = "0_1000000";
  int moves = 1000000;
  std::string color_weight = "1:1;2:1;3:1";
  int easy = 100, normal = 0, hard = 0;
  std::string obstacles;
  std::string interval;
};

inline std::string LevelTable(const std::vector<Row>& rows) {
  std::string out = "[";
  for (const Row& r : rows) {
    if (out.size() > 1) out += ",";
    out += fmt::format(
        R"({{"id": {}, "map": {}, "goal": "{}", "moves": {}, "color_weight": "{}", "easy_weight": {},
             "normal_weight": {}, "hard_weight": {}, "Obstacle_weight": "{}",
             "obstacle_refresh_interval_blocks": "{}"}})",
        r.id, r.map, r.goal, r.moves, r.color_weight, r.easy, r.normal, r.hard, r.obstacles, r.interval);
  }
  return out + "]";
}

inline constexpr std::string_view kDifficulty =
    R"([{"id": 1, "name": "Easy", "value": "2:2-4"}, {"id": 2, "name": "Normal", "value": "3:2-4"},
        {"id": 3, "name": "Hard", "value": "4:1-4"}])";
inline constexpr std::string_view kObstacles =
    R"([{"id": 101, "move_Type": 1, "count_Type": 0, "elimCount": 1, "stack_Type": 1, "sound": "obstacle_wood"},
        {"id": 102, "move_Type": 0, "count_Type": 1, "elimCount": 3, "stack_Type": 0, "sound": "obstacle_roots"},
        {"id": 103, "move_Type": 0, "count_Type": 1, "elimCount": 2, "stack_Type": 0, "sound": "obstacle_roots"},
        {"id": 108, "move_Type": 2, "count_Type": 0, "elimCount": 1, "stack_Type": 1, "sound": "obstacle_bottle"}])";

// A preset drawn as text: one string a row (row 0 first), one character a
// column, '.' a hole; `piles` gives cells their starting runs.
inline std::string PresetJson(const std::vector<std::string>& picture, const Piles& piles = {}) {
  std::string cells;
  for (size_t r = 0; r < picture.size(); ++r)
    for (size_t c = 0; c < picture[r].size(); ++c) {
      std::string stacks;
      if (auto it = piles.find({int(c), int(r)}); it != piles.end())
        for (const HeapStack& run : it->second) {
          const bool obstacle = IsObstacleId(int(run.Color));
          if (!stacks.empty()) stacks += ",";
          stacks += fmt::format(R"({{"color": {}, "count": {}, "isObstacle": {}, "obstacleId": {}}})",
                                obstacle ? 0 : int(run.Color), run.Count, obstacle ? "true" : "false",
                                obstacle ? int(run.Color) : 0);
        }
      if (!cells.empty()) cells += ",";
      cells += fmt::format(R"({{"Col": {}, "Row": {}, "IsPresent": {}, "stacks": [{}]}})", c, r,
                           picture[r][c] != '.' ? "true" : "false", stacks);
    }
  return fmt::format(R"({{"columns": {}, "rows": {}, "cells": [{}]}})", picture.empty() ? 0 : picture[0].size(),
                     picture.size(), cells);
}

class BoardWorld {
 public:
  static constexpr double kFrame = 1.0 / 30.0;

  explicit BoardWorld(uint64_t seed = 1) {
    ctx.Logger().AddSink([this](engine::LogLevel level, std::string_view text) {
      log.push_back({level, std::string(text)});
    });
    ctx.Rng().Seed(seed);
    ctx.SetService(std::make_unique<engine::Resources>(files, "/assets"));
    ctx.SetService(std::make_unique<engine::PreferenceStore>());
    ctx.Time().SetMaxDelta(10);
    files.Put("/assets/datas/heap_difficulty.json", std::string(kDifficulty));
    files.Put("/assets/datas/ObstacleConfig.json", std::string(kObstacles));
    // An event system and a canvas, which the HUD calls and the taps go through.
    RegisterPuzzleOnlyScenes(world, [this] {
      engine::World& w = engine::TheWorld();
      w.CreateNode("EventSystem").Add<engine::EventSystem>();
      engine::Node& canvas = w.CreateNode("Canvas");
      canvas.Add<engine::Canvas>();
      canvas.Add<engine::GraphicRaycaster>();
      canvas_ = &canvas;
    });
    world.LoadScene(0);
    LayerManager::SetCanvasSource([this]() -> std::optional<LayerCanvases> {
      engine::Node* canvas = canvas_.Get();
      if (!canvas) return std::nullopt;
      return LayerCanvases{canvas->Get<engine::Canvas>(), canvas, canvas};
    });
  }
  ~BoardWorld() { LayerManager::SetCanvasSource({}); }

  // A panel that takes presses, over the whole screen.
  engine::Node& AddPanelOverTheBoard() {
    engine::Node& panel = canvas_->AddChild("panel");
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetSizeDelta({0, 0});
    panel.Add<engine::UiImage>();
    return panel;
  }

  void PutLevels(const std::vector<Row>& rows) { files.Put("/assets/datas/level.json", LevelTable(rows)); }
  void PutPreset(int map, const std::vector<std::string>& picture, const Piles& piles = {}) {
    files.Put(fmt::format("/assets/BoardConfig/Level_{}.json", map), PresetJson(picture, piles));
  }

  // Loads the game scene for `level`; the controller is set up once it wakes.
  void Enter(int level = 1) {
    RecordDataManager::Instance()->SetCurPlayLevel(level);
    ASSERT_TRUE(world.LoadSceneAdditiveAsync(1, {}));
    Frame();
    ASSERT_TRUE(GameManager::Exists());
  }
  void Leave() {
    world.UnloadSceneAsync(1, {});
    Frame();
    Frame();
  }

  GameManager& Game() { return *GameManager::Instance(); }
  BlockBaseScript* Cell(int col, int row) { return Game().TryGetCell(row, col); }
  engine::Camera& Camera() { return *Game().generator->targetCamera; }

  void Frame(double seconds = kFrame) {
    ctx.Time().BeginFrame(seconds);
    ctx.RunFrame();
  }
  void Seconds(double seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) Frame();
  }
  // Frames until the controller is idle; false after `limit` seconds.
  bool Settle(double limit = 60) {
    for (double t = 0; t < limit; t += kFrame) {
      if (!GameManager::Exists() || !Game().IsBusy()) return true;
      Frame();
    }
    return false;
  }

  // A finger's tap on a visible point of the cell's pile: down, then up.
  bool Tap(int col, int row) {
    BlockBaseScript* cell = Cell(col, row);
    if (!cell) return false;
    auto point = VisiblePointOfCell(*cell, Camera());
    if (!point) return false;
    TapAt(*point);
    return true;
  }
  void TapAt(glm::vec2 point) {
    engine::TheInput().QueuePointerDown(point);
    Frame();
    engine::TheInput().QueuePointerUp(point);
    Frame();
  }

  // Replaces a cell's pile, as the level would show it.
  void SetPile(int col, int row, const std::vector<HeapStack>& runs) {
    BlockPrefabLibrary lib;
    Cell(col, row)->RenderStacks(runs, lib);
  }
  // "1x3 2x2": the runs of a pile, bottom first (obstacles by id).
  std::string PileText(int col, int row) {
    std::string out;
    for (const HeapStack& run : StacksFromPile(Cell(col, row)->ReadPile())) {
      if (!out.empty()) out += " ";
      out += fmt::format("{}x{}", int(run.Color), run.Count);
    }
    return out;
  }
  int Pieces() {
    int n = 0;
    for (const auto& [key, cell] : Game().CellMap()) n += cell->BlockCount();
    return n;
  }
  // A piece shown on a cell that the pool also holds.
  bool AnyCellHoldsAPooledPiece() {
    for (const auto& [key, cell] : Game().CellMap())
      for (int i = 0; i < cell->BlockCount(); ++i)
        if (BlockPrefabLibrary::IsPooled(cell->BlockAt(i)) || !cell->BlockAt(i)->ActiveSelf()) return true;
    return false;
  }

  size_t Logged(engine::LogLevel level, std::string_view fragment = {}) const {
    return std::count_if(log.begin(), log.end(), [&](const Entry& e) {
      return e.level == level && e.text.find(fragment) != std::string::npos;
    });
  }
  std::string Errors() const {
    std::string out;
    for (const Entry& e : log)
      if (e.level == engine::LogLevel::Error) out += e.text + "\n";
    return out;
  }

  struct Entry {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Entry> log;  // outlives the Context, which logs while it goes
  engine::test::MemoryFileSystem files;
  engine::Context ctx;
  engine::World& world = engine::TheWorld();

 private:
  engine::Handle<engine::Node> canvas_;
};

}  // namespace board_test
