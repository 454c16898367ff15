/*
 * Moves the content by its anchored position in answer to drags, the wheel and its own velocity.
 * The handlers set position and drag state, while LateUpdate runs the spring and the coasting,
 * measures the speed of a drag and tells the listeners. Edge tests rest on CurrentBounds, which
 * puts both rectangles in the viewport's space, and on CalculateOffset, which turns them into the
 * correction needed. velocity_ is shared: a drag builds it up, and coasting uses it up after
 * release.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/scene/node.h"
#include "engine/ui/layout.h"

namespace engine {

// The result has the sign of overStretch and stays below viewSize. In a view of 400, a pull of 100
// gives (1 - 1 / 1.1375) * 400, about 48.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretch < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  if (deltaTime <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * deltaTime;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side; it then lands exactly there
  // and the velocity is dropped.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

Node* ScrollRect::ViewRect() const { return viewport ? viewport.Get() : &GetNode(); }

bool ScrollRect::CanScroll() const { return IsActiveAndEnabled() && content; }

// UI world space is screen pixels, so the screen point serves as a world point at z 0.
glm::vec2 ScrollRect::ScreenToView(glm::vec2 screen) const {
  return glm::vec2(ViewRect()->InverseTransformPoint(glm::vec3(screen, 0)));
}

ScrollRect::Bounds ScrollRect::CurrentBounds() const {
  Bounds b;
  Node* view = ViewRect();
  b.view = view->LocalRect();
  if (!content) {
    b.content = b.view;
    return b;
  }
  glm::vec3 corners[4];
  content->WorldCorners(corners);
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : corners) {
    glm::vec2 p(view->InverseTransformPoint(corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec2 size = hi - lo;
  glm::vec2 center = (lo + hi) * 0.5f;
  glm::vec2 pivot = content->RectTransform().pivot;
  for (int axis = 0; axis < 2; ++axis) {
    float excess = b.view.Size()[axis] - size[axis];
    if (excess > 0) {
      // Keeps the pivot's side in place while the size grows to the view's. With pivot y 1,
      // content 100 and view 400, the excess is 300: the centre drops by 150 and the top edge
      // stays where it was.
      center[axis] -= excess * (pivot[axis] - 0.5f);
      size[axis] = b.view.Size()[axis];
    }
  }
  b.content = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  return b;
}

// Content counts as at least as large as the view, so an axis has a gap on one side at most.
// Content moved 30 below the view's top yields y +30. Gaps up to 0.001 are ignored as rounding
// noise.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds b = CurrentBounds();
  glm::vec2 lo = b.content.Min(), hi = b.content.Max();
  if (horizontal) {
    lo.x += delta.x;
    hi.x += delta.x;
    float gapLeft = b.view.Min().x - lo.x;   // negative: a gap at the left
    float gapRight = b.view.Max().x - hi.x;  // positive: a gap at the right
    if (gapLeft < -0.001f) offset.x = gapLeft;
    else if (gapRight > 0.001f) offset.x = gapRight;
  }
  if (vertical) {
    lo.y += delta.y;
    hi.y += delta.y;
    float gapTop = b.view.Max().y - hi.y;     // positive: a gap at the top
    float gapBottom = b.view.Min().y - lo.y;  // negative: a gap at the bottom
    if (gapTop > 0.001f) offset.y = gapTop;
    else if (gapBottom < -0.001f) offset.y = gapBottom;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  if (!content) return;
  glm::vec2 now = content->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) content->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  if (!content) return 0;
  Bounds b = CurrentBounds();
  float contentSize = b.content.Size()[axis], viewSize = b.view.Size()[axis];
  float contentMin = b.content.Min()[axis], viewMin = b.view.Min()[axis];
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  // With content 1000 and view 400, 600 units are hidden; 150 of them below the view give 0.25.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

// Writes the position directly, not through SetContentAnchoredPosition, so it also works on an
// axis where scrolling is turned off. The value is not clamped.
void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
  if (!content) return;
  // Must come before the bounds are read, or they would describe the size from before pending
  // layout changes.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  Bounds b = CurrentBounds();
  float hidden = b.content.Size()[axis] - b.view.Size()[axis];
  float contentMinTarget = b.view.Min()[axis] - value * hidden;
  glm::vec2 position = content->AnchoredPosition();
  float target = position[axis] + contentMinTarget - b.content.Min()[axis];
  if (std::abs(position[axis] - target) > 0.01f) {
    position[axis] = target;
    content->SetAnchoredPosition(position);
  }
  velocity_[axis] = 0;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  if (!CanScroll()) return;
  pointerStart_ = ScreenToView(event.position);
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_ || !CanScroll()) return;
  // Measured from where the drag began, not from the last event, so the resistance applied below
  // does not add up from event to event.
  glm::vec2 position = contentStart_ + (ScreenToView(event.position) - pointerStart_);
  // Past an end: clamped, or stretched with growing resistance.
  glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    glm::vec2 viewSize = ViewRect()->LocalRect().Size();
    // The offset points back to the end, so subtracting the softened amount leaves the content
    // past the end by that much.
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& event) {
  if (!CanScroll() || event.scrollDelta == 0) return;
  // Wheel up shows what lies above (or to the left).
  glm::vec2 delta{0, 0};
  if (vertical) delta.y = -event.scrollDelta;
  else if (horizontal) delta.x = event.scrollDelta;
  glm::vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  // The whole correction is added for Elastic too, so a wheel step lands on the end without
  // stretching.
  if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - content->AnchoredPosition());
  velocity_ = {0, 0};
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
  // Makes the next LateUpdate notify the listeners and keeps it from measuring a speed against an
  // outdated position.
  havePrev_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Context::Current().Time().UnscaledDeltaTime();
  glm::vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && dt > 0 && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
    glm::vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        float target = position[axis] + offset[axis];
        position[axis] = SmoothDamp(position[axis], target, speed, elasticity, dt);
        if (std::abs(speed) < 1) {
          // Near the end the spring crawls: settle on it.
          speed = 0;
          if (std::abs(target - position[axis]) < 0.5f) position[axis] = target;
        }
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising to the power dt makes the slowing independent of the frame rate: at 0.135, half
        // a second leaves about 37 % of the speed however many frames it took.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      glm::vec2 back = CalculateOffset(position - content->AnchoredPosition());
      position += back;
      // Coasting into an end stops there.
      for (int axis = 0; axis < 2; ++axis)
        if (back[axis] != 0) velocity_[axis] = 0;
    }
    SetContentAnchoredPosition(position);
  }

  if (dragging_ && inertia && dt > 0 && havePrev_) {
    glm::vec2 measured = (content->AnchoredPosition() - prevPosition_) / dt;
    // Blends toward the measured speed, a fifth of the way in a 0.02 s frame, which smooths out
    // jitter. Holding still before letting go wears the speed down, so no fling follows.
    velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
  }

  Bounds b = CurrentBounds();
  glm::vec2 position = content->AnchoredPosition();
  if (!havePrev_ || position != prevPosition_ || !(b.view == prevView_) || !(b.content == prevContent_)) {
    // Stored before the listeners run: if one of them moves the content, the next LateUpdate sees
    // the change and notifies again.
    prevPosition_ = position;
    prevView_ = b.view;
    prevContent_ = b.content;
    havePrev_ = true;
    onValueChanged.Invoke(NormalizedPosition());
  }
}

}  // namespace engine
