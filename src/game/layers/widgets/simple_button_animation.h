// Pressed and released looks played by the animator on its object: the
// triggers "Pressed" and "Released".
#pragma once

#include "engine/motion/animator.h"
#include "engine/ui/event_handlers.h"

class SimpleButtonAnimation : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
  ENGINE_COMPONENT(SimpleButtonAnimation)

 public:
  engine::Handle<engine::Animator> animator;  // found on the object when it is made

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;

 protected:
  void Awake() override { animator = GetNode().Get<engine::Animator>(); }
};
