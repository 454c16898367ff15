// The button sound, played the moment a finger goes down on an
// interactable button (the squash is PressSquash's).
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace kit {

class ButtonSound : public engine::Component, public engine::IPointerDownHandler {
  ENGINE_COMPONENT(ButtonSound)

 public:
  void OnPointerDown(engine::PointerEventData& event) override;
};

}  // namespace kit
