// The wheel's pointer: ticks each time a segment border (a 2D trigger named
// "bianjie") passes under it. The borders are swept along their arcs, so a
// border that crosses the pointer within one frame still ticks.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

class SpinWheelPointerTrigger : public engine::Component {
  ENGINE_COMPONENT(SpinWheelPointerTrigger)

 public:
  static constexpr std::string_view BorderName = "bianjie";
  static constexpr std::string_view TickSound = "spin_wheel";

  // Borders passed since the pointer was made.
  int TickCount() const { return ticks_; }

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  int ticks_ = 0;
};
