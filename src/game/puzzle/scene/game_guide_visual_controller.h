// The level-1 guide's board visuals: a darkening mask over the board and a
// few cells lifted above it, so that a new player sees at once which pile
// to tap. The level controller switches it on at the start of level 1 and
// off at the first tap on the board.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

class GameManager;

// A board cell by its row and column (GameManager::TryGetCell).
struct GuideLiftCell {
  int row = 0;
  int col = 0;
};

class GameGuideVisualController : public engine::Component {
  ENGINE_COMPONENT(GameGuideVisualController)

 public:
  engine::Handle<engine::Node> guideMask;  // the darkening mask; may be unset
  std::vector<GuideLiftCell> raisedCells;  // lifted above the mask, in order
  float raisedOffsetY = 0.02f;             // how far a listed cell is lifted, world units

  // Shows or hides the mask (only when its state differs), then lifts (true)
  // or restores (false) the listed cells. A missing cell is skipped; without
  // a level controller nothing is lifted.
  void SetGuideActive(bool isActive, GameManager* gameManager);
  void SetGuideActive(bool isActive, GameManager& gameManager) { SetGuideActive(isActive, &gameManager); }

  bool IsApplied() const { return _isApplied; }

 private:
  void ApplyRaisedCells(GameManager* gameManager);
  void RestoreRaisedCells();

  // Local y of each lifted cell before lifting, in lifting order.
  std::vector<std::pair<engine::Handle<engine::Node>, float>> _originalLocalY;
  bool _isApplied = false;
};
