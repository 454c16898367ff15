/*
 * Switches the guide's mask and lifts or lowers the listed cells as one reversible step.
 * _isApplied pairs each lift with one restore, and _originalLocalY holds what the restore writes
 * back.
 */
#include "game/puzzle/scene/game_guide_visual_controller.h"

#include <algorithm>

#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_base_script.h"

void GameGuideVisualController::SetGuideActive(bool isActive, GameManager* gameManager) {
  if (engine::Node* mask = guideMask.Get(); mask && mask->ActiveSelf() != isActive) mask->SetActive(isActive);
  if (isActive) ApplyRaisedCells(gameManager);
  else RestoreRaisedCells();
}

void GameGuideVisualController::ApplyRaisedCells(GameManager* gameManager) {
  if (_isApplied) return;
  _originalLocalY.clear();
  if (gameManager) {
    for (const GuideLiftCell& wanted : raisedCells) {
      BlockBaseScript* cell = gameManager->TryGetCell(wanted.row, wanted.col);
      if (!cell) continue;
      engine::Node& node = cell->GetNode();
      const bool recorded = std::any_of(_originalLocalY.begin(), _originalLocalY.end(),
                                        [&](const auto& entry) { return entry.first.Get() == &node; });
      // A cell listed twice is lifted once. Otherwise its second entry would record the lifted
      // height, and restoring in order would leave it raised.
      if (recorded) continue;
      glm::vec3 position = node.LocalPosition();
      _originalLocalY.emplace_back(&node, position.y);
      position.y += raisedOffsetY;
      node.SetLocalPosition(position);
    }
  }
  // Set even when nothing was lifted, so the next lift needs a restore first.
  _isApplied = true;
}

void GameGuideVisualController::RestoreRaisedCells() {
  if (!_isApplied) return;
  for (const auto& [handle, y] : _originalLocalY) {
    engine::Node* node = handle.Get();
    // A cell destroyed while lifted is skipped.
    if (!node) continue;
    glm::vec3 position = node->LocalPosition();
    position.y = y;
    node->SetLocalPosition(position);
  }
  _originalLocalY.clear();
  _isApplied = false;
}
