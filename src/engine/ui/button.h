// Button: a selectable that raises onClick when pressed and released on it
// without dragging. PressSquash is the press answer the look asks for: the
// object shrinks at once when pressed and springs back when let go.
#pragma once

#include <glm/vec3.hpp>

#include "engine/ui/listeners.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  Listeners<> onClick;

  void OnPointerClick(PointerEventData& event) override;
  bool AcceptsClick() const override { return IsInteractable(); }
  // As a tap would, for code that clicks on the player's behalf.
  void Press();
};

class PressSquash : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerEnterHandler,
                    public IPointerExitHandler {
  ENGINE_COMPONENT(PressSquash)
 public:
  float pressScale = 0.92f;     // of the resting scale, while pressed
  float releaseSeconds = 0.1f;  // back to rest, unscaled time; 0 at once
  // Squash even when a selectable on the node is not interactable.
  bool whenDisabled = false;

  bool Squashed() const { return squashed_; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool Allowed() const;
  void Squash();
  void Unsquash();
  glm::vec3 rest_{1};
  bool squashed_ = false;
  bool releasing_ = false;
  bool down_ = false;
  float releaseTime_ = 0;
};

}  // namespace engine
