// A scroll view: a drag, a fling and the mouse wheel move its content
// inside its viewport. The content is a child of the viewport (its own node
// when no viewport is set); a graphic on the viewport, even an invisible
// one, catches presses between the content's children, and a RectMask2D
// there clips what lies outside.
//
//   auto& scroll = view.Add<ScrollRect>();
//   scroll.content = content;
//   scroll.horizontal = false;
//   scroll.onValueChanged.AddListener(Id(), [this](glm::vec2) { Refresh(); });
//
// A press on a button in the content that moves less than the event
// system's drag threshold stays a click on the button; past it, the list
// takes over and the button is let go. A press also stops the content
// coasting. Motion runs in LateUpdate on unscaled time, so a paused game
// still scrolls.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/scene/rect.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/listeners.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENGINE_COMPONENT(ScrollRect)
 public:
  enum class MovementType {
    Unrestricted,  // the content may go anywhere
    Elastic,       // past an end it stretches under the finger and springs back
    Clamped,       // it stops at the ends
  };

  Handle<Node> content;
  Handle<Node> viewport;  // empty: the scroll view's own node
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the spring takes, about, to bring the content back.
  float elasticity = 0.1f;
  // After a fling the content coasts, slowing by decelerationRate each
  // second (0.135: to 13.5 % of its speed), until under 1 unit a second.
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Canvas units per wheel step. The wheel stops at the ends (no spring).
  float scrollSensitivity = 50;

  // The normalized position, each time the content or either rectangle
  // moved or changed size: once a frame at most, from LateUpdate.
  Listeners<glm::vec2> onValueChanged;

  // Canvas units per second, of the content's anchored position.
  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
  // Stops any coasting; a drag under way goes on.
  void StopMovement() { velocity_ = {0, 0}; }
  bool Dragging() const { return dragging_; }

  // 0 at the left and at the bottom, 1 at the right and at the top; beyond
  // while stretched past an end. Content no larger than the view reads 0
  // where it rests. Setting it moves the content at once and stops
  // coasting along that axis; the content's own layout is brought up to
  // date first.
  glm::vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }
  float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }

  // The viewport, or the scroll view's own node.
  Node* ViewRect() const;
  // Both rectangles in the viewport's local space. Content smaller than
  // the view is taken as the view's size, placed by its pivot, so that it
  // rests where its pivot puts it (a top-pivoted list at the top).
  struct Bounds {
    Rect view;
    Rect content;
  };
  Bounds CurrentBounds() const;

  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool CanScroll() const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float value);
  // How far the content must move to bring its edges back to the view's,
  // were it moved by `delta` first. Zero when unrestricted.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  glm::vec2 ScreenToView(glm::vec2 screen) const;

  glm::vec2 velocity_{0, 0};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0, 0};
  glm::vec2 contentStart_{0, 0};
  // As of the last LateUpdate, to tell a change and measure a drag's speed.
  glm::vec2 prevPosition_{0, 0};
  Rect prevView_{}, prevContent_{};
  bool havePrev_ = false;
};

// A stretch of `overStretch` units past an end, as the finger feels it: it
// tends to the view's size however far the finger goes.
float RubberDelta(float overStretch, float viewSize);

// A critically damped spring from `current` toward `target` that takes
// about `smoothTime` seconds; `velocity` is carried from call to call. It
// never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine
