// Selectable: the base of the widgets a finger works (button, toggle,
// slider). It follows the pointer into four looks (normal, highlighted,
// pressed, disabled) and shows the current one by tinting its target
// graphic, swapping its image's sprite or setting a trigger on the
// animator on its node.
// A selectable is interactable when its flag is set and every canvas group
// above allows it.
//
// Subclasses call Selectable's pointer handlers when they override them.
#pragma once

#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class Transition { None, ColorTint, SpriteSwap, Animation };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
  glm::vec4 normalColor{1};
  glm::vec4 highlightedColor{1};  // the pointer is over it, not pressed (rare on touch)
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

struct SpriteState {
  std::optional<Sprite> highlightedSprite;
  std::optional<Sprite> pressedSprite;
  std::optional<Sprite> disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // The flag, and every canvas group above allows interaction.
  bool IsInteractable() const;

  Transition transition = Transition::ColorTint;
  Handle<Graphic> targetGraphic;  // found on the node when unset
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;

  SelectionState CurrentState() const { return state_; }
  bool IsPressed() const { return pointerDown_ && pointerInside_; }
  // Re-evaluates the look (the UI service calls it when groups change).
  void RefreshState(bool instant = false);

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;
  bool AcceptsPress() const override { return IsInteractable(); }

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  void Awake() override;
  void OnEnable() override;
  // Applies the look again, for a target graphic set after the component
  // was added.
  void Start() override;
  void OnDisable() override;
  // After the look changed; for subclasses that show more.
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  SelectionState Evaluate() const;
  Graphic* Target() const;
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  SelectionState state_ = SelectionState::Normal;
  bool applied_ = false;
};

}  // namespace engine
