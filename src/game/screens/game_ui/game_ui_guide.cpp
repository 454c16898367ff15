// The HUD's level-1 guide flag and the notices offered at a level's start:
// the first obstacle goal not introduced yet, else the first booster that
// has just become available. Each notice shows once per installation; its
// record is set as it opens.
#include <fmt/format.h>

#include <any>

#include "engine/core/log.h"
#include "engine/motion/node_tweens.h"
#include "engine/ui/rect_util.h"
#include "game/foundation/config_entity.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/ui_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/rules/heap_types.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/hex_board_generator.h"
#include "game/puzzle/scene/puzzle_tables.h"
#include "game/screens/game_ui/game_ui_layer.h"

namespace {

// Places the guide flag over one configured board cell while the level-1 guide runs, and opens at
// most one notice once the start banner has gone. Level start first clears the flag through
// PrepareGuideFlagAfterTargetScoreRoot; the banner's timer then calls RefreshGuideFlagPosition and
// the two TryShow methods in turn. The flag and the HUD's top, bottom and menu-button nodes are
// switched as opposites, so showing one side hides the other. What has been shown before is kept
// in the records, under one key per obstacle or booster.
GameManager* Manager() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }

RecordDataManager& Records() { return *RecordDataManager::Instance(); }

// The id is part of the stored key, so type 102 gives "special_block_guide_102_shown". Changing
// the format would make notices already seen open again.
std::string ObstacleShownKey(int obstacleId) { return fmt::format("special_block_guide_{0}_shown", obstacleId); }

// Opens a dialog by id with its parameter, without knowing its class.
void ShowWithParameter(Consts::Layer layer, int parameter) {
  UIManager::Instance()->Show<LayerComponent>(layer, std::any(parameter));
}

}  // namespace

// While the banner is up, placing the flag is left to CoHideTargetScoreRoot. Without an active
// banner it is placed here at once.
void GameUILayer::PrepareGuideFlagAfterTargetScoreRoot() {
  if (engine::Node* flag = guideFlag.Get()) flag->SetActive(false);
  PlayGuideTipsTween(false);
  engine::Node* banner = targetScoreRoot.Get();
  if (!banner || !banner->ActiveSelf()) RefreshGuideFlagPosition();
}

void GameUILayer::RefreshGuideFlagPosition() {
  engine::Node* flag = guideFlag.Get();
  if (!flag) return;
  // An early tap ends the guide before the banner hides: then no flag.
  GameManager* manager = Manager();
  const bool show = Records().CurPlayLevel() == 1 && manager && manager->IsGuideRunning();
  flag->SetActive(show);
  PlayGuideTipsTween(show);
  // This runs for a hidden flag too, which is how the HUD parts come back when the guide does not
  // apply.
  if (engine::Node* top = obj_top.Get()) top->SetActive(!show);
  if (engine::Node* bottom = obj_bottom.Get()) bottom->SetActive(!show);
  if (engine::Button* set = btn_set.Get()) set->GetNode().SetActive(!show);
  if (!show) return;

  HexShapeBoardGenerator* generator = manager->generator.Get();
  if (!generator || generator->Board.empty()) return;
  const int row = ConfigEntity::Instance().GetGuideFlagRow();
  const int col = ConfigEntity::Instance().GetGuideFlagCol();
  BlockBaseScript* target = nullptr;
  // The match uses the cell's own BoardRow and BoardCol, not its place in the vectors; empty cells
  // are skipped.
  for (const auto& column : generator->Board) {
    for (const auto& cell : column)
      if (cell && cell->BoardRow == row && cell->BoardCol == col) {
        target = cell.Get();
        break;
      }
    if (target) break;
  }
  if (!target) {
    engine::LogWarning(fmt::format("[GameUILayer] guideFlag target not found. row={0}, col={1}", row, col));
    return;
  }
  engine::Node* parent = flag->Parent();
  if (!flag->IsRect() || !parent || !parent->IsRect()) {
    flag->SetPosition(target->GetNode().Position());
    return;
  }
  engine::Camera* camera = generator->targetCamera ? generator->targetCamera.Get() : engine::Camera::Main();
  if (!camera) {
    engine::LogWarning("[GameUILayer] Camera.main is null, cannot place guideFlag by board position.");
    return;
  }
  // Board and HUD have different coordinates, so the cell goes from world to screen and from there
  // into the flag parent's rectangle.
  const glm::vec3 screen = camera->WorldToScreenPoint(target->GetNode().Position());
  if (const std::optional<glm::vec2> local = engine::ScreenToLocalPoint(*parent, glm::vec2(screen)))
    flag->SetAnchoredPosition(*local);
}

bool GameUILayer::HasGuideFlag() const { return guideFlag && guideFlag->ActiveSelf(); }

// The early return keeps a call without a visible flag from switching the top and bottom bars on.
void GameUILayer::HideGuideFlag() {
  if (!HasGuideFlag()) return;
  guideFlag->SetActive(false);
  PlayGuideTipsTween(false);
  if (engine::Node* top = obj_top.Get()) top->SetActive(true);
  if (engine::Node* bottom = obj_bottom.Get()) bottom->SetActive(true);
  if (engine::Button* set = btn_set.Get()) set->GetNode().SetActive(true);
}

void GameUILayer::PlayGuideTipsTween(bool show) {
  engine::Node* tips = guideTips.Get();
  if (!tips) return;
  // A tween still running would go on scaling the tips after they are hidden or restarted from
  // zero.
  guideTipsTween.Kill();
  if (!show) {
    tips->SetActive(false);
    return;
  }
  tips->SetActive(true);
  tips->SetLocalScale(0);
  guideTipsTween = engine::Scale(*tips, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
}

// Goal types above 100 count as obstacles. With goals 3, 102 and 105 and 102 already recorded, the
// result is 105. It changes no record, so the art prefetch can ask before the notice opens.
int GameUILayer::GetUnshownObstacleIdInCurrentLevel() const {
  const LevelData* level = PuzzleTables::LevelRow(Records().CurPlayLevel());
  if (!level) return 0;
  for (const LevelGoal& goal : level->GetGoals())
    if (goal.type > 100 && Records().GetInt(ObstacleShownKey(goal.type), 0) == 0) return goal.type;
  return 0;
}

// The result tells the caller whether a notice opened, so that no booster notice follows it.
bool GameUILayer::TryShowSpecialBlockGuideLayerOnGameStart() {
  const int obstacleId = GetUnshownObstacleIdInCurrentLevel();
  if (obstacleId == 0) return false;
  Records().SetInt(ObstacleShownKey(obstacleId), 1);
  ShowWithParameter(Consts::Layer::SpecialBlockGuideLayer, obstacleId);
  return true;
}

// Stops at the first notice that opens. If two boosters are due, the second waits for a later
// level start.
void GameUILayer::TryShowUnlockPropLayerOnGameStart() {
  const int level = Records().CurPlayLevel();
  for (const PropUiEntry& entry : BuildPropUiEntries())
    if (TryShowUnlockPropLayer(level, entry.UnlockLevel, entry.UnlockShownKey, entry.ItemType)) return;
}

bool GameUILayer::TryShowUnlockPropLayer(int nowLevel, int unlockLevel, std::string_view recordKey, ItemType itemType) {
  // Reaching the unlock level is enough: a booster unlocked at 5 and not yet recorded is still
  // announced at level 7.
  if (nowLevel < unlockLevel || Records().GetInt(recordKey, 0) == 1) return false;
  Records().SetInt(recordKey, 1);
  ShowWithParameter(Consts::Layer::UnlockPropLayer, static_cast<int>(itemType));
  return true;
}
