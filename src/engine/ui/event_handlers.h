// Pointer event interfaces. A component that implements one receives the
// event when it is active and enabled. The event goes to the first object,
// from the hit graphic's node up through its parents, that has a handler
// for it; every handler on that object is called, in component order.
//
//   class Knob : public Component, public IPointerDownHandler, public IDragHandler {
//     ENGINE_COMPONENT(Knob)
//    public:
//     void OnPointerDown(PointerEventData& e) override { ... }
//     void OnDrag(PointerEventData& e) override { ... }
//   };
//
// Order for one tap: enter, down, (initialize-potential-drag), up, click,
// exit. A move past the drag threshold begins a drag on the drag handler
// (begin, drag each frame the pointer moves, end on release) and rules out
// the click; when the drag handler is another object than the pressed one,
// the pressed one gets its up at once (a list takes over from its button).
#pragma once

#include "engine/ui/event_data.h"

namespace engine {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
  // Whether a press now would do something; asked only of objects without
  // a click handler (a slider acts on the press itself).
  virtual bool AcceptsPress() const { return true; }
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
  // Whether a click now would do something (false for a disabled button).
  // The driver's hit report calls a target that acts "pressable".
  virtual bool AcceptsClick() const { return true; }
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

// The object that implements this one takes the drag.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

// Lets a component veto raycasts at a point for its node and those below
// it (a canvas group that blocks no raycasts).
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(glm::vec2 screen) const = 0;
};

}  // namespace engine
