// A level in play with its HUD, without a window: the start scene and the
// game's templates in a Context of their own, the level table and board
// presets the test gives, and real input for taps on cells and buttons.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "../../app/game_world.h"
#include "../../puzzle/controller/board_world.h"
#include "engine/scene/input.h"
#include "engine/ui/rect_util.h"
#include "game/foundation/record_data_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/puzzle/scene/board_raycast.h"
#include "game/screens/flow/level_manager.h"
#include "game/screens/game_ui/game_ui_layer.h"

namespace hud_test {

using board_test::Piles;
using board_test::Row;
using HC = HeapColor;

class HudWorld {
 public:
  HudWorld() {
    game.files.Put("/assets/datas/heap_difficulty.json", std::string(board_test::kDifficulty));
    game.files.Put("/assets/datas/ObstacleConfig.json", std::string(board_test::kObstacles));
    game.files.Put("/assets/datas/events.json", "[]");  // no live event
    game.files.Put(
        "/assets/datas/config.json",
        R"([{"id": 1, "name": "guide_flag_row", "value": "1"}, {"id": 2, "name": "guide_flag_col", "value": "1"}])");
    game.files.Put(
        "/assets/datas/language.json",
        R"([{"key": "level_num", "EN": "Level {0}"}, {"key": "tips_not_enough_coins", "EN": "Not enough coins!"},
                       {"key": "booster_1_desc", "EN": "Smash"}])");
  }

  void PutLevels(const std::vector<Row>& rows) {
    game.files.Put("/assets/datas/level.json", board_test::LevelTable(rows));
  }
  void PutPreset(int map, const std::vector<std::string>& picture, const Piles& piles = {}) {
    game.files.Put(fmt::format("/assets/BoardConfig/Level_{}.json", map), board_test::PresetJson(picture, piles));
  }
  // Ten reds merge onto (1,0) and clear when (1,1) is tapped; nothing else merges.
  void PutRedMergeBoard(int map = 1) {
    Piles piles;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) piles[{c, r}] = {{(c + r) % 2 ? HC::Green : HC::Purple, 1}};
    piles[{1, 1}] = {{HC::Blue, 2}, {HC::Red, 6}};
    piles[{1, 0}] = {{HC::Red, 4}};
    PutPreset(map, {"ooo", "ooo", "ooo"}, piles);
  }
  // Every cell of a 3×3 board holds one piece, alternating colours that
  // never merge with their neighbours' tops, so a tap does nothing.
  void PutQuietBoard(int map = 1) {
    Piles piles;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) piles[{c, r}] = {{(c + r) % 2 ? HC::Green : HC::Purple, 1}};
    PutPreset(map, {"ooo", "ooo", "ooo"}, piles);
  }

  // Launches a returning player and enters `level`; the HUD is open after.
  // Unless `notices`, every level-start notice counts as shown, so none
  // opens over the HUD.
  void Enter(int level, bool notices = false) {
    game.Launch();
    Records().SetCurPlayLevel(level);
    if (!notices)
      for (std::string_view key :
           {RecordDataManager::Keys::IsShowUnlockHammer, RecordDataManager::Keys::IsShowUnlockBomb,
            RecordDataManager::Keys::IsShowUnlockLightBall, std::string_view("special_block_guide_101_shown"),
            std::string_view("special_block_guide_102_shown"), std::string_view("special_block_guide_103_shown"),
            std::string_view("special_block_guide_108_shown")})
        Records().SetInt(key, 1);
    LevelManager::Instance()->LoadScene(SceneType::Game, true);
    game.Frame();
    game.Frame();
    ASSERT_TRUE(GameManager::Exists());
    ASSERT_NE(Hud(), nullptr);
  }

  RecordDataManager& Records() { return *RecordDataManager::Instance(); }
  GameManager& Game() { return *GameManager::Instance(); }
  GameUILayer* Hud() { return GameUILayer::Instance(); }
  engine::Node& HudNode() { return Hud()->GetNode(); }

  void Frame() { game.Frame(); }
  void Seconds(double s) { game.Seconds(s); }
  bool Settle(double limit = 60) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
      if (!GameManager::Exists() || !Game().IsBusy()) return true;
      Frame();
    }
    return false;
  }

  void TapAt(glm::vec2 point) {
    engine::TheInput().QueuePointerDown(point);
    Frame();
    engine::TheInput().QueuePointerUp(point);
    Frame();
  }
  // A finger's tap on the middle of a HUD object (a path below the layer).
  void Press(std::string_view path) {
    engine::Node* node = HudNode().Find(path);
    ASSERT_NE(node, nullptr) << path;
    TapAt(engine::ScreenRectOf(*node).Center());
  }
  bool TapCell(int col, int row) {
    BlockBaseScript* cell = Game().TryGetCell(row, col);
    if (!cell) return false;
    auto point = VisiblePointOfCell(*cell, *Game().generator->targetCamera);
    if (!point) return false;
    TapAt(*point);
    return true;
  }
  std::string TextOf(std::string_view path) {
    engine::Node* node = HudNode().Find(path);
    auto* text = node ? node->Get<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  bool Shown(std::string_view path) {
    engine::Node* node = HudNode().Find(path);
    return node && node->ActiveInHierarchy();
  }

  game_test::GameWorld game;
};

}  // namespace hud_test
