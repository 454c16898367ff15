// Taps on the board: each frame a new press that no UI takes is cast as a
// ray from the board camera, and the cell whose pile (or empty socket) it
// hits goes to the level controller. Nothing is cast while the controller
// is busy, while UI input is switched off (a dialog opening) or when the
// pointer is over a UI object.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"

class BlockBaseScript;

class BoardRaycast : public engine::Component {
  ENGINE_COMPONENT(BoardRaycast)
 public:
  engine::Handle<engine::Camera> cam;  // none: the main camera, taken when created
  uint32_t hitMask = ~0u;              // node layers the ray can hit
  float maxDistance = 200;             // world units

  // The pointer is over a UI object that takes presses (false without an
  // event system).
  static bool IsPointerOverUI();
  // The cell a press at this screen point (pixels from the lower left) would
  // pick; null when it misses the board.
  BlockBaseScript* CellAt(glm::vec2 screen) const;

 protected:
  void Awake() override;
  void Update() override;
};

// A screen point (pixels from the lower left) at which a tap picks `cell`:
// the top of its pile, else another visible part of it. None when no point
// of it is visible to `camera`.
std::optional<glm::vec2> VisiblePointOfCell(const BlockBaseScript& cell, const engine::Camera& camera,
                                            uint32_t hitMask = ~0u);
