// Graphic raycasting: which graphics lie under a screen point. A canvas is
// searched when a GraphicRaycaster is enabled on its node (or, for a nested
// canvas without one, on the nearest canvas above). A graphic is hit when
// it is active, enabled, a raycast target, contains the point, lies inside
// the masks above it, and no canvas group above blocks raycasts. Colour and
// alpha do not matter: an invisible image catches presses.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/event_data.h"

namespace engine {

class Canvas;

// Switched off, its canvas takes no pointer input (while a dialog opens).
class GraphicRaycaster : public Component {
  ENGINE_COMPONENT(GraphicRaycaster)
 public:
  // Appends the hits on its canvas, topmost first.
  void Raycast(glm::vec2 screen, std::vector<RaycastResult>& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The raycaster that searches this canvas; null when none is enabled.
GraphicRaycaster* RaycasterFor(Canvas& canvas);

// Every hit on every canvas, topmost first: higher canvases first, then
// later-drawn graphics first. `out` is cleared first and its memory reused.
void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out);

// Hits on one canvas only, topmost first, whatever its raycaster says.
void RaycastCanvas(Canvas& canvas, glm::vec2 screen, std::vector<RaycastResult>& out);

}  // namespace engine
