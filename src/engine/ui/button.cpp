/*
 * Raises a button's click and animates the press. PressSquash moves from rest to squashed on
 * pointer down, to releasing on up or exit, and Update brings it back to rest_.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/scene/node.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

bool PressSquash::Allowed() const {
  if (whenDisabled) return true;
  const Selectable* selectable = GetNode().Get<Selectable>();
  return !selectable || selectable->IsInteractable();
}

void PressSquash::Squash() {
  if (squashed_ || !Allowed()) return;
  // During a release the current scale is a step of the animation; taking it as the rest would
  // make the object drift with quick taps.
  if (!releasing_) rest_ = GetNode().LocalScale();
  squashed_ = true;
  releasing_ = false;
  GetNode().SetLocalScale(rest_ * pressScale);
}

void PressSquash::Unsquash() {
  if (!squashed_) return;
  squashed_ = false;
  releaseTime_ = 0;
  releasing_ = releaseSeconds > 0;
  if (!releasing_) GetNode().SetLocalScale(rest_);
}

void PressSquash::OnPointerDown(PointerEventData&) {
  down_ = true;
  Squash();
}

void PressSquash::OnPointerUp(PointerEventData&) {
  down_ = false;
  Unsquash();
}

void PressSquash::OnPointerEnter(PointerEventData&) {
  // Squashes again when a pointer still held down comes back after leaving.
  if (down_) Squash();
}

void PressSquash::OnPointerExit(PointerEventData&) { Unsquash(); }

void PressSquash::Update() {
  if (!releasing_) return;
  releaseTime_ += Context::Current().Time().UnscaledDeltaTime();
  const float t = std::min(1.0f, releaseTime_ / releaseSeconds);
  // Eases out past the rest and settles: a spring back.
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  const float u = t - 1;
  // k is 0 at t = 0 and 1 at t = 1, but about 1.09 at t = 0.5, so with a pressScale of 0.92 the
  // object reads about 1.007 of its rest there.
  const float k = 1 + c3 * u * u * u + c1 * u * u;
  GetNode().SetLocalScale(glm::mix(rest_ * pressScale, rest_, k));
  if (t >= 1) releasing_ = false;
}

// Update will not finish the release once disabled, so the rest scale is restored here.
void PressSquash::OnDisable() {
  if (squashed_ || releasing_) GetNode().SetLocalScale(rest_);
  squashed_ = releasing_ = down_ = false;
}

}  // namespace engine
