// The time left until local midnight on a text, refreshed once a second:
// "12:04:59" with a non-zero `type`, else "12h 4m". An optional object
// shows only while time is left.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

class HalloweenClock : public engine::Component {
  ENGINE_COMPONENT(HalloweenClock)

 public:
  int type = 0;
  engine::Handle<engine::Node> closeObj;
  engine::Handle<engine::Text> clockText;

  // Shows the time left now; nothing without a text.
  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float tick = 0;  // seconds since the last refresh
};
