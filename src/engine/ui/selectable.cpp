/*
 * Turns pointer flags and interactability into one SelectionState and shows it on a graphic, an
 * image or an animator. The pointer handlers set a flag and call RefreshState, which asks Evaluate
 * for the state and passes it to DoStateTransition. applied_ records whether state_ has been
 * shown; OnEnable and Start clear it to force the look out again.
 */
#include "engine/ui/selectable.h"

#include "engine/core/context.h"
#include "engine/motion/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  RefreshState();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(GetNode()); }

Graphic* Selectable::Target() const { return targetGraphic.Get(); }

SelectionState Selectable::Evaluate() const {
  // The order sets priority: disabled wins over the pointer flags, and a press counts only while
  // the pointer is inside. Press, slide out, slide back and release gives Pressed, Normal,
  // Pressed, Highlighted.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  const SelectionState state = Evaluate();
  // An unchanged state is skipped only once it has been shown, so a new component that starts in
  // Normal still gets its normal look.
  if (state == state_ && applied_) return;
  state_ = state;
  applied_ = true;
  DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
  switch (transition) {
    case Transition::None: break;
    case Transition::ColorTint: {
      // Indexed by the SelectionState value, so the entries must keep the enum's order; the same
      // holds for the two tables below.
      static constexpr glm::vec4 ColorBlock::*kColors[4] = {&ColorBlock::normalColor, &ColorBlock::highlightedColor,
                                                            &ColorBlock::pressedColor, &ColorBlock::disabledColor};
      // The multiplier scales alpha too: the default disabled colour with a multiplier of 2 asks
      // for (1.56, 1.56, 1.56, 1).
      if (Graphic* target = Target())
        target->CrossFadeColor(colors.*kColors[static_cast<int>(state)] * colors.colorMultiplier);
      break;
    }
    case Transition::SpriteSwap: {
      const std::optional<Sprite>* sprites[4] = {nullptr, &spriteState.highlightedSprite, &spriteState.pressedSprite,
                                                 &spriteState.disabledSprite};
      if (auto* image = dynamic_cast<UiImage*>(Target())) {
        const std::optional<Sprite>* s = sprites[static_cast<int>(state)];
        // Null for Normal, which has no entry, and for a state whose sprite is unset.
        image->SetOverrideSprite(s && *s ? &**s : nullptr);
      }
      break;
    }
    case Transition::Animation: {
      const std::string* triggers[4] = {&animationTriggers.normalTrigger, &animationTriggers.highlightedTrigger,
                                        &animationTriggers.pressedTrigger, &animationTriggers.disabledTrigger};
      if (Animator* animator = GetNode().Get<Animator>()) {
        // Clears all four first, so a trigger still pending from an earlier state can't act along
        // with the new one.
        for (const std::string* t : triggers) animator->ResetTrigger(*t);
        animator->SetTrigger(*triggers[static_cast<int>(state)]);
      }
      break;
    }
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshState();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetNode().Get<Graphic>();
}

void Selectable::OnEnable() {
  TheUi().Register(*this);
  applied_ = false;
  RefreshState(true);
}

void Selectable::Start() {
  applied_ = false;
  RefreshState(true);
}

void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  if (UiSystem* ui = FindUi()) ui->Unregister(*this);
  // Leaves the target as it was before any look was applied.
  if (Graphic* target = Target(); target && transition == Transition::ColorTint) target->CrossFadeColor(glm::vec4(1));
  if (auto* image = dynamic_cast<UiImage*>(Target()); image && transition == Transition::SpriteSwap)
    image->SetOverrideSprite(nullptr);
  // Set directly, without DoStateTransition, so overrides in subclasses aren't called for this
  // reset.
  state_ = SelectionState::Normal;
  applied_ = false;
}

}  // namespace engine
