// Slider: a value between min and max shown by a fill rectangle and a
// handle, set by pressing or dragging along it. The fill is stretched by
// its anchors, or, when it carries a filled image, by its fill amount.
#pragma once

#include "engine/ui/listeners.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  ENGINE_COMPONENT(Slider)
 public:
  Handle<Node> fillRect;    // stretched from the start to the value
  Handle<Node> handleRect;  // placed at the value
  Listeners<float> onValueChanged;

  float MinValue() const { return min_; }
  void SetMinValue(float value);
  float MaxValue() const { return max_; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction);

  float Value() const { return value_; }
  // Clamped (and rounded with whole numbers); raises onValueChanged when
  // the value changes.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0 at min, 1 at max.
  float NormalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEventData& event) override;
  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(glm::vec2 screen);
  int Axis() const;
  bool Reversed() const;

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  glm::vec2 offset_{0};  // where on the handle the press began, handle-local
};

}  // namespace engine
