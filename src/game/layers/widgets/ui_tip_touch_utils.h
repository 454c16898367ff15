// A tip that hides itself when the player touches anywhere else: each
// frame a press (or a touch held) whose UI hits do not include the tip's
// own object calls OnHide. A touch on one of the tip's children hides it
// too, unless the tip's own object is hit as well.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/raycaster.h"

class UITipTouchUtils : public engine::Component {
  ENGINE_COMPONENT(UITipTouchUtils)

 public:
  engine::Handle<engine::GraphicRaycaster> graphicRaycaster;
  std::vector<engine::RaycastResult> raycastResults;  // reused every frame

  // The ray-caster the taps are tested with.
  virtual void SetGraphicRaycaster(engine::GraphicRaycaster* raycaster);

 protected:
  // Does nothing without a ray-caster or while UI input is blocked.
  void Update() override;
  // By default the tip switches itself off.
  virtual void OnHide();
};
