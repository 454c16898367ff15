// The event system turns pointer input into UI events (event_handlers.h).
// One at a time handles input: the last enabled one. Disabling it switches
// off all UI input at once; a press under way is let go without a click.
//
// The mouse acts as one finger: the pointer enters an object when pressed
// over it, follows it while held and leaves when released.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/listeners.h"

namespace engine {

class EventSystem : public Component {
  ENGINE_COMPONENT(EventSystem)
 public:
  // How far the pointer may move from the press and still click: pixels
  // of a 160 dpi screen, so the same finger distance on any screen.
  float pixelDragThreshold = 10;
  // In this screen's pixels.
  float DragThreshold() const;

  // The one that handles input; null when none is enabled.
  static EventSystem* Current();

  // Whether the pointer is over a graphic that raycasts hit (any canvas).
  bool IsPointerOverGameObject();
  // The pointer as last processed.
  const PointerEventData& Pointer() const { return *pointer_; }

  // Phase::Input: reads this frame's Input and sends the events.
  void Process();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Raycast(glm::vec2 position);
  void SetHovered(Node* node);
  void Press();
  void Move();
  void Release();
  void Cancel();

  Uncopied<PointerEventData> pointer_;
  Uncopied<std::vector<RaycastResult>> hits_, overHits_;
  Uncopied<std::vector<Handle<Node>>> chain_;
  Uncopied<Handle<Node>> lastPress_;
  Uncopied<bool> pressed_;
};

// The current event system's answer; false without one.
bool IsPointerOverGameObject();

// The first object from `node` up through its parents with an active,
// enabled component implementing I; null when none.
template <class I>
Node* GetEventHandler(Node* node) {
  for (Node* n = node; n; n = n->Parent()) {
    if (n->IsDestroying()) continue;
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      Component* c = n->ComponentAt(i);
      if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<I*>(c)) return n;
    }
  }
  return nullptr;
}

// Calls `fn` on every active, enabled component of the node implementing
// I, in component order. Safe if a handler adds components or destroys the
// node. True when there was one.
template <class I, class Fn>
bool ExecuteOn(const Handle<Node>& target, Fn&& fn) {
  bool any = false;
  for (size_t i = 0;; ++i) {
    Node* n = target.Get();
    if (!n || i >= n->ComponentCount()) break;
    Component* c = n->ComponentAt(i);
    if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<I*>(c)) {
      any = true;
      fn(*handler);
    }
  }
  return any;
}

// The object that a press on `hit` goes to: its down handler, else its
// click handler; null when neither.
Node* PressTargetFor(Node* hit);
// Whether a tap on `target` (a press target) would act on it.
bool PressWouldAct(Node* target);

}  // namespace engine
