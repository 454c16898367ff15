/*
 * Turns the frame's pointer state into UI events. Process copies the input into one shared
 * PointerEventData, then runs at most one of press, held move and release, and after it the wheel.
 * For those it raycasts first, so that Press, Move and Release can read the hit from
 * pointerCurrentRaycast, and SetHovered sends enters and exits along the parent chain. The press
 * under way is carried between frames by pressed_, pointerPress and pointerDrag, so these must be
 * set and cleared together. Targets are kept as handles because a handler may destroy the node it
 * is called on.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Measured from the last click, which is stamped on release, to the next press. After a click at
// 5.0 s, a press on the same object at 5.2 s counts as the second and one at 5.4 s starts again at
// 1.
constexpr double kDoubleClickSeconds = 0.3;

template <class I, class Method>
void Send(const Handle<Node>& target, PointerEventData& event, Method method) {
  ExecuteOn<I>(target, [&](I& handler) { (handler.*method)(event); });
}
}  // namespace

EventSystem* EventSystem::Current() {
  UiSystem* ui = FindUi();
  return ui ? ui->CurrentEventSystem() : nullptr;
}

bool IsPointerOverGameObject() {
  EventSystem* system = EventSystem::Current();
  return system && system->IsPointerOverGameObject();
}

// Casts into a list of its own, so a handler that asks in the middle of an event leaves hits_ and
// the pointer's current raycast as they were.
bool EventSystem::IsPointerOverGameObject() {
  RaycastAll(TheInput().PointerPosition(), *overHits_);
  return !overHits_->empty();
}

void EventSystem::OnEnable() { TheUi().Register(*this); }

void EventSystem::OnDisable() {
  // Comes before Unregister, so the pressed object gets its up, end-drag and exit events while
  // this system is still registered.
  Cancel();
  if (UiSystem* ui = FindUi()) ui->Unregister(*this);
}

void EventSystem::Process() {
  Input& input = TheInput();
  PointerEventData& p = *pointer_;
  p.position = input.PointerPosition();
  p.delta = input.PointerDelta();
  p.scrollDelta = input.WheelDelta();
  bool cast = false;
  if (input.PointerDown()) {
    if (*pressed_) Cancel();  // a release we never saw
    Raycast(p.position);
    cast = true;
    SetHovered(p.pointerCurrentRaycast.node.Get());
    Press();
  } else if (*pressed_ && input.PointerHeld()) {
    // A pointer held still costs no raycast, so it also sends no drag and keeps its hovered object
    // even if the UI moves beneath it.
    if (p.IsPointerMoving()) {
      Raycast(p.position);
      cast = true;
      SetHovered(p.pointerCurrentRaycast.node.Get());
      Move();
    }
  } else if (*pressed_ && input.PointerUp()) {
    // The click goes by what lies under the pointer now, so the hit of the last move won't do.
    Raycast(p.position);
    cast = true;
    Release();
  }
  if (p.scrollDelta != 0) {
    // Reuses the hit of the branch above. Without one, pointerCurrentRaycast would still be that
    // of an earlier frame.
    if (!cast) Raycast(p.position);
    Handle<Node> target = GetEventHandler<IScrollHandler>(p.pointerCurrentRaycast.node.Get());
    Send<IScrollHandler>(target, p, &IScrollHandler::OnScroll);
  }
}

void EventSystem::Raycast(glm::vec2 position) {
  RaycastAll(position, *hits_);
  pointer_->pointerCurrentRaycast = hits_->empty() ? RaycastResult{} : hits_->front();
}

// Exits from the old object and its parents up to the first one shared
// with the new, then enters down to the new.
void EventSystem::SetHovered(Node* node) {
  PointerEventData& p = *pointer_;
  Node* old = p.pointerEnter.Get();
  if (old == node) return;
  Node* common = nullptr;
  // Going from Panel/A/Text to Panel/B the shared object is Panel: Text and A get exits, B gets an
  // enter. If either object is null nothing is shared, and the whole chain up to the top is told.
  if (old && node)
    for (Node* a = old; a; a = a->Parent())
      if (a == node || node->IsChildOf(*a)) {
        common = a;
        break;
      }
  std::vector<Handle<Node>>& chain = *chain_;
  chain.clear();
  // The chain is collected before the first event, so a handler that moves an object to another
  // parent doesn't change which others are told.
  for (Node* n = old; n && n != common; n = n->Parent()) chain.emplace_back(n);
  // Set before the events go out, so exit handlers already see the new object here.
  p.pointerEnter = node;
  for (const Handle<Node>& h : chain) Send<IPointerExitHandler>(h, p, &IPointerExitHandler::OnPointerExit);
  chain.clear();
  for (Node* n = node; n && n != common; n = n->Parent()) chain.emplace_back(n);
  for (const Handle<Node>& h : chain) Send<IPointerEnterHandler>(h, p, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::Press() {
  PointerEventData& p = *pointer_;
  p.eligibleForClick = true;
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  Node* hit = p.pointerCurrentRaycast.node.Get();
  // The nearest down handler wins even if a click handler sits closer to the hit. A click handler
  // is taken only when the chain has no down handler, and then no down event is sent.
  Handle<Node> pressed = GetEventHandler<IPointerDownHandler>(hit);
  Handle<Node> drag = GetEventHandler<IDragHandler>(hit);
  p.rawPointerPress = hit;
  *pressed_ = true;
  if (pressed) Send<IPointerDownHandler>(pressed, p, &IPointerDownHandler::OnPointerDown);
  else pressed = GetEventHandler<IPointerClickHandler>(hit);
  const double now = Context::Current().Time().UnscaledTime();
  // Runs after OnPointerDown, so a down handler still sees the count of the press before.
  p.clickCount = pressed && pressed == *lastPress_ && now - p.clickTime < kDoubleClickSeconds ? p.clickCount + 1 : 1;
  p.pointerPress = pressed;
  p.pointerDrag = drag;
  if (drag) Send<IInitializePotentialDragHandler>(drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Never less than the plain setting: with 10, a 320 dpi screen gives 20 pixels and a 96 dpi screen
// still gives 10.
float EventSystem::DragThreshold() const { return pixelDragThreshold * std::max(1.0f, TheScreen().dpi / 160.0f); }

void EventSystem::Move() {
  PointerEventData& p = *pointer_;
  const bool past = glm::length(p.position - p.pressPosition) >= DragThreshold();
  // Stays off until the next press, so returning to the starting point doesn't bring the click
  // back.
  if (past) p.eligibleForClick = false;
  if (p.pointerDrag && !p.dragging && (past || !p.useDragThreshold)) {
    Send<IBeginDragHandler>(p.pointerDrag, p, &IBeginDragHandler::OnBeginDrag);
    p.dragging = true;
  }
  if (!p.dragging) return;
  // With pointerPress emptied, Release finds no object to send a second up or a click. An object
  // that is both pressed and dragged keeps its press and gets its up at the release.
  if (p.pointerPress && p.pointerPress != p.pointerDrag) {
    // The drag takes over: the pressed object is let go without a click.
    Handle<Node> pressed = p.pointerPress;
    p.eligibleForClick = false;
    p.pointerPress = {};
    p.rawPointerPress = {};
    Send<IPointerUpHandler>(pressed, p, &IPointerUpHandler::OnPointerUp);
  }
  Send<IDragHandler>(p.pointerDrag, p, &IDragHandler::OnDrag);
}

void EventSystem::Release() {
  PointerEventData& p = *pointer_;
  Handle<Node> pressed = p.pointerPress;
  Handle<Node> clickTarget = GetEventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.node.Get());
  Send<IPointerUpHandler>(pressed, p, &IPointerUpHandler::OnPointerUp);
  // Both ends must resolve to the same object. If a child with only a down handler sits under a
  // parent with the click handler, the child is pressed and the parent is the click target, so no
  // click is sent.
  if (pressed && pressed == clickTarget && p.eligibleForClick) {
    p.clickTime = Context::Current().Time().UnscaledTime();
    Send<IPointerClickHandler>(pressed, p, &IPointerClickHandler::OnPointerClick);
  }
  if (p.dragging) Send<IEndDragHandler>(p.pointerDrag, p, &IEndDragHandler::OnEndDrag);
  // Cleared only after the events, whose handlers may still read the drag and press state.
  p.dragging = false;
  p.eligibleForClick = false;
  p.rawPointerPress = {};
  p.pointerDrag = {};
  *pressed_ = false;
  p.pointerPress = {};
  *lastPress_ = pressed;  // for the double-click count of the next press
  SetHovered(nullptr);
}

// Ends a press like Release, but turns off the click before the up event and leaves lastPress_
// alone. With no press under way it only clears the state and the hover.
void EventSystem::Cancel() {
  PointerEventData& p = *pointer_;
  if (*pressed_) {
    Handle<Node> pressed = p.pointerPress;
    p.eligibleForClick = false;
    Send<IPointerUpHandler>(pressed, p, &IPointerUpHandler::OnPointerUp);
    if (p.dragging) Send<IEndDragHandler>(p.pointerDrag, p, &IEndDragHandler::OnEndDrag);
  }
  p.dragging = false;
  p.pointerPress = {};
  p.rawPointerPress = {};
  p.pointerDrag = {};
  *pressed_ = false;
  if (p.pointerEnter) SetHovered(nullptr);
}

// Must choose as Press does, since callers use it to foretell where a press will go.
Node* PressTargetFor(Node* hit) {
  if (Node* down = GetEventHandler<IPointerDownHandler>(hit)) return down;
  return GetEventHandler<IPointerClickHandler>(hit);
}

bool PressWouldAct(Node* target) {
  if (!target) return false;
  bool clicks = false;
  for (size_t i = 0; i < target->ComponentCount(); ++i) {
    Component* c = target->ComponentAt(i);
    if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<IPointerClickHandler*>(c)) {
      if (h->AcceptsClick()) return true;
      clicks = true;
    }
  }
  // Click handlers have the last word: if there are some and all refuse, a down handler that would
  // accept isn't asked.
  if (clicks) return false;
  for (size_t i = 0; i < target->ComponentCount(); ++i) {
    Component* c = target->ComponentAt(i);
    if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<IPointerDownHandler*>(c); h && h->AcceptsPress()) return true;
  }
  return false;
}

}  // namespace engine
