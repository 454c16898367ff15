/*
 * Forwards pointer presses and releases to the animator as triggers; without an animator both do
 * nothing.
 */
#include "game/layers/widgets/simple_button_animation.h"

void SimpleButtonAnimation::OnPointerDown(engine::PointerEventData&) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Pressed");
}

void SimpleButtonAnimation::OnPointerUp(engine::PointerEventData&) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Released");
}
