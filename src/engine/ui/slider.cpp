/*
 * Maps a value to anchors on the fill and handle, and pointer positions back to a value. Presses
 * and drags reach Set by way of UpdateDrag and SetNormalizedValue; Set clamps, rounds, stores,
 * redraws and then tells the listeners. The drag offset is fixed at the press and used by the
 * drags that follow.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include "engine/core/context.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_util.h"

namespace engine {

void Slider::SetMinValue(float value) {
  if (value == min_) return;
  min_ = value;
  Set(value_, true);
  // Set returns early when the value survives the new limit, yet its fraction moves: 5 in 0 to 10
  // is 0.5, in 2 to 10 it is 0.375.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (value == max_) return;
  max_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  if (on == wholeNumbers_) return;
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  UpdateVisuals();
}

int Slider::Axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::Set(float value, bool notify) {
  // Clamp needs its low bound not above its high one, so the limits are ordered here in case min_
  // exceeds max_.
  float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = std::nearbyint(v);  // halves to even
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  // A range of almost no width would divide by about zero; it reads as 0 instead.
  if (std::abs(max_ - min_) < 1e-6f) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(min_ + (max_ - min_) * value); }

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = NormalizedValue();
  if (Node* fill = fillRect.Get()) {
    glm::vec2 lo(0), hi(1);
    UiImage* image = fill->Get<UiImage>();
    // A filled image keeps full anchors and shows the value by its amount. Otherwise a reversed
    // fill starts at 1 - n, so 0.3 covers 0.7 to 1.
    if (image && image->Type() == ImageType::Filled) image->SetFillAmount(n);
    else if (Reversed()) lo[axis] = 1 - n;
    else hi[axis] = n;
    SetAnchorsIfChanged(*fill, lo, hi);
  }
  if (Node* handle = handleRect.Get()) {
    glm::vec2 lo(0), hi(1);
    lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
    SetAnchorsIfChanged(*handle, lo, hi);
  }
}

void Slider::UpdateDrag(glm::vec2 screen) {
  Node* container = handleRect ? handleRect->Parent() : fillRect ? fillRect->Parent() : nullptr;
  if (!container) return;
  const std::optional<glm::vec2> local = ScreenToLocalPoint(*container, screen);
  const Rect rect = container->LocalRect();
  const int axis = Axis();
  if (!local || rect.Size()[axis] <= 0) return;
  // With a minimum of -100 and a size of 200, a finger at 50 holding the handle 10 from its origin
  // gives (50 - 10 + 100) / 200 = 0.7, or 0.3 when reversed.
  const float t = std::clamp(((*local)[axis] - offset_[axis] - rect.Min()[axis]) / rect.Size()[axis], 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  offset_ = glm::vec2(0);
  // Pressed on the handle: it keeps its place under the finger.
  if (Node* handle = handleRect.Get(); handle && RectContainsScreenPoint(*handle, event.position)) {
    if (auto local = ScreenToLocalPoint(*handle, event.position)) offset_ = *local;
    // The value stays put until a drag; a press elsewhere jumps to the finger at once, with a zero
    // offset.
    return;
  }
  UpdateDrag(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) { event.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& event) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(event.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::Start() {
  Selectable::Start();
  UpdateVisuals();  // rectangles set after the component was added
}

}  // namespace engine
