/*
 * Queues and runs layout rebuilds. A change climbs to the root that must be laid out again; a
 * rebuild first gathers the wanted sizes from the leaves up and then sets rectangles from the root
 * down, once for the horizontal axis and once for the vertical. Groups read a child's combined
 * sizes through the LayoutUtility functions and write rectangles through the setters at the end,
 * which leave equal values alone so that an idle frame does not bump the change stamp.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>

#include "engine/core/context.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

bool Live(const Component* c) { return !c->IsDestroying() && c->IsActiveAndEnabled(); }

template <class I>
bool Has(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (Live(c) && dynamic_cast<I*>(c)) return true;
  }
  return false;
}

// Children first, then the node's own elements.
void Calculate(Node& node, int axis) {
  if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
  if (!Has<ILayoutElement>(node) && !Has<ILayoutGroup>(node)) return;
  for (size_t i = 0; i < node.ChildCount(); ++i) Calculate(*node.Child(i), axis);
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (!Live(c)) continue;
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
      if (axis == 0) e->CalculateLayoutInputHorizontal();
      else e->CalculateLayoutInputVertical();
    }
  }
}

// The node's self controllers, then its other controllers, then children.
void Control(Node& node, int axis) {
  if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
  if (!Has<ILayoutController>(node)) return;
  // Self controllers settle the node's own size first, so that a group on the same node places its
  // children in the final rectangle.
  for (int selfPass = 1; selfPass >= 0; --selfPass)
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
      Component* c = node.ComponentAt(i);
      if (!Live(c)) continue;
      auto* controller = dynamic_cast<ILayoutController*>(c);
      if (!controller || (dynamic_cast<ILayoutSelfController*>(c) != nullptr) != (selfPass == 1)) continue;
      if (axis == 0) controller->SetLayoutHorizontal();
      else controller->SetLayoutVertical();
    }
  for (size_t i = 0; i < node.ChildCount(); ++i) Control(*node.Child(i), axis);
}

float Property(const Node& node, float (ILayoutElement::*getter)() const, float fallback) {
  float value = fallback;
  int best = INT_MIN;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (!Live(c)) continue;
    auto* e = dynamic_cast<ILayoutElement*>(c);
    if (!e) continue;
    const int priority = e->LayoutPriority();
    if (priority < best) continue;
    const float v = (e->*getter)();
    // Skipped before best is raised, so an element without an opinion does not hide one of lower
    // priority. An image's 64 at priority 0 stands while a LayoutElement at priority 1 returns -1,
    // and gives way once that returns 130. Equal priorities take the larger value.
    if (v < 0) continue;
    if (priority > best) {
      best = priority;
      value = v;
    } else {
      value = std::max(value, v);
    }
  }
  return value;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(Node& node) {
  UiSystem* ui = FindUi();
  if (!ui || Context::Current().TearingDown()) return;
  Node* root = &node;
  // The climb stops at the first parent without an enabled group, so a group further up, past such
  // a gap, is not queued.
  for (Node* p = node.Parent(); p && Has<ILayoutGroup>(*p); p = p->Parent()) root = p;
  if (root == &node && !Has<ILayoutController>(node)) return;
  ui->QueueLayoutRoot(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Node& node) {
  // The horizontal turn is complete before the vertical one begins: a flexible grid, for one,
  // counts its rows from the width set in the first turn.
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(node, axis);
    Control(node, axis);
  }
}

float LayoutUtility::GetMinSize(const Node& node, int axis) {
  return Property(node, axis == 0 ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const Node& node, int axis) {
  const float preferred =
      Property(node, axis == 0 ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0);
  return std::max(GetMinSize(node, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const Node& node, int axis) {
  return Property(node, axis == 0 ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (!Live(c)) continue;
    if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c); ignorer && ignorer->IgnoreLayout()) return true;
  }
  return false;
}

bool SetAnchoredPositionIfChanged(Node& node, glm::vec2 position) {
  // Equality counts only for a node that already is a rect; otherwise the setter runs even when
  // the values match. The same holds for the three setters below.
  if (node.IsRect() && node.AnchoredPosition() == position) return false;
  node.SetAnchoredPosition(position);
  return true;
}

bool SetSizeDeltaIfChanged(Node& node, glm::vec2 size) {
  if (node.IsRect() && node.SizeDelta() == size) return false;
  node.SetSizeDelta(size);
  return true;
}

bool SetAnchorsIfChanged(Node& node, glm::vec2 min, glm::vec2 max) {
  const RectData& r = node.RectTransform();
  if (node.IsRect() && r.anchorMin == min && r.anchorMax == max) return false;
  node.SetAnchors(min, max);
  return true;
}

bool SetSizeWithCurrentAnchorsIfChanged(Node& node, int axis, float size) {
  if (node.IsRect() && node.RectSize()[axis] == size) return false;
  node.SetSizeWithCurrentAnchors(axis, size);
  return true;
}

}  // namespace engine
