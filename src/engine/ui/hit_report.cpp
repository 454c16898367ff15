/*
 * Lists what the UI shows and finds where a tap would work. ListUiObjects walks each canvas with a
 * Lister, which carries the mask clip and group alpha down the tree and records visible objects
 * that show text or take presses. Whether one is pressable is tried out with real raycasts and
 * PressTargetFor, so it agrees with what the event system would do. FindForPress picks from that
 * list and, on failure, works out the reason. Inside, y counts from the bottom as in raycasts;
 * results are flipped to the top left on the way out.
 */
#include "engine/ui/hit_report.h"

#include <algorithm>
#include "engine/core/context.h"

#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_util.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

bool Live(const Component* c) { return !c->IsDestroying() && c->IsActiveAndEnabled(); }

bool TakesPresses(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (Live(c) && (dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IPointerDownHandler*>(c))) return true;
  }
  return false;
}

// The text it shows, when visible.
const Text* ShownText(const Node& node) {
  // Looks only at the text's own colour and cross-fade; the alpha of the groups above is checked
  // in Walk.
  for (size_t i = 0; i < node.ComponentCount(); ++i)
    if (auto* text = dynamic_cast<Text*>(node.ComponentAt(i));
        text && Live(text) && !text->GetText().empty() && text->Alpha() * text->CrossFade().a > 0)
      return text;
  return nullptr;
}

Node* TopPressTarget(glm::vec2 screen, std::vector<RaycastResult>& hits) {
  RaycastAll(screen, hits);
  // Only the topmost hit counts. A graphic that takes no presses still blocks those beneath it.
  return hits.empty() ? nullptr : PressTargetFor(hits.front().node.Get());
}

// A point of `visible` where a tap reaches `target` and acts: the middle
// first, then finer and finer grids.
std::optional<glm::vec2> TapPoint(const Rect& visible, Node* target, std::vector<RaycastResult>& hits) {
  // These checks come first because they are cheap: an object that can't act costs no raycasts.
  if (!target || !EventSystem::Current() || !PressWouldAct(target)) return std::nullopt;
  // Each grid probes the centres of its cells. Across a width of 120, n = 1 tries 60 and n = 3
  // tries 20, 60 and 100. A fully covered object costs 1 + 9 + 25 + 81 = 116 raycasts.
  for (int n : {1, 3, 5, 9}) {
    for (int iy = 0; iy < n; ++iy)
      for (int ix = 0; ix < n; ++ix) {
        const glm::vec2 p(visible.x + visible.width * (static_cast<float>(ix) + 0.5f) / static_cast<float>(n),
                          visible.y + visible.height * (static_cast<float>(iy) + 0.5f) / static_cast<float>(n));
        if (TopPressTarget(p, hits) == target) return p;
      }
  }
  return std::nullopt;
}

// Holds what stays the same during a walk; `hits` is a buffer reused by all the probes.
struct Lister {
  std::vector<UiObjectInfo>& out;
  std::vector<RaycastResult> hits;
  Rect screen;
  float height;

  // `clip` and `alpha` are passed by value, so what a node's own group or mask changes reaches its
  // children but not its siblings.
  void Walk(Canvas& canvas, Node& node, std::optional<Rect> clip, float alpha) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
    // An enabled nested canvas gets a walk of its own from ListUiObjects; entering it here would
    // list its objects twice.
    if (&node != &canvas.GetNode())
      if (Canvas* nested = node.Get<Canvas>(); nested && nested->Enabled()) return;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
      Component* c = node.ComponentAt(i);
      if (c->IsDestroying() || !c->Enabled()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c))
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
      else if (dynamic_cast<RectMask2D*>(c)) clip = clip ? Intersect(*clip, ScreenRectOf(node)) : ScreenRectOf(node);
    }
    // Children are walked even at alpha 0, since a group below that ignores its parents can make
    // them visible again.
    if (&node != &canvas.GetNode() && alpha > 0) Visit(node, clip);
    for (size_t i = 0; i < node.ChildCount(); ++i) Walk(canvas, *node.Child(i), clip, alpha);
  }

  void Visit(Node& node, const std::optional<Rect>& clip) {
    const Text* text = ShownText(node);
    if (!text && !TakesPresses(node)) return;
    Rect visible = Intersect(ScreenRectOf(node), screen);
    if (clip) visible = Intersect(visible, *clip);
    // Nothing is left when the object lies off the screen or outside its masks.
    if (visible.width <= 0 || visible.height <= 0) return;
    UiObjectInfo info;
    info.node = &node;
    info.path = UiPath(node);
    info.rect = ToTopLeft(visible, height);
    if (text) info.text = text->GetText();
    // Asks for the object's press target, not the object itself, so a label inside a button is
    // pressable when a tap on the label reaches the button.
    if (auto p = TapPoint(visible, PressTargetFor(&node), hits)) {
      info.pressable = true;
      info.tapPoint = ToTopLeft(*p, height);
    }
    out.push_back(std::move(info));
  }
};

// Empty names are dropped: "/a//b/" gives a and b. The views point into `path`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    if (slash != 0) names.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return names;
}

}  // namespace

std::vector<UiObjectInfo> ListUiObjects() {
  std::vector<UiObjectInfo> out;
  UiSystem* ui = FindUi();
  if (!ui) return out;
  const Screen& screen = TheScreen();
  Lister lister{out,
                {},
                {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)},
                static_cast<float>(screen.height)};
  std::vector<Canvas*> canvases(ui->Canvases().begin(), ui->Canvases().end());
  for (Canvas* canvas : canvases) {
    // The groups and masks above a nested canvas.
    std::optional<Rect> clip;
    float alpha = 1;
    if (!canvas->IsRootCanvas()) {
      std::vector<Node*> above;
      for (Node* n = canvas->GetNode().Parent(); n; n = n->Parent()) above.push_back(n);
      // Goes from the root down because a group that ignores its parents replaces the alpha so
      // far. With 0.5 outside and such a group of 0.8 inside the result is 0.8; the other way
      // round it would be 0.4.
      for (auto it = above.rbegin(); it != above.rend(); ++it)
        for (size_t i = 0; i < (*it)->ComponentCount(); ++i) {
          Component* c = (*it)->ComponentAt(i);
          if (c->IsDestroying() || !c->Enabled()) continue;
          if (auto* group = dynamic_cast<CanvasGroup*>(c))
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
          else if (dynamic_cast<RectMask2D*>(c))
            clip = clip ? Intersect(*clip, ScreenRectOf(**it)) : ScreenRectOf(**it);
        }
    }
    lister.Walk(*canvas, canvas->GetNode(), clip, alpha);
  }
  return out;
}

std::string UiPath(const Node& node) {
  // The root canvas: the outermost node with an enabled canvas.
  const Node* root = nullptr;
  // Doesn't stop at the first canvas: each one found higher up replaces the last, which leaves the
  // outermost.
  for (const Node* n = &node; n; n = n->Parent())
    if (Canvas* c = n->Get<Canvas>(); c && c->Enabled()) root = n;
  if (!root || root == &node) return {};
  std::string path = node.Name();
  for (const Node* n = node.Parent(); n && n != root; n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

bool UiPathMatches(std::string_view path, std::string_view query) {
  const std::vector<std::string_view> names = Split(path), wanted = Split(query);
  if (wanted.empty() || names.empty() || names.back() != wanted.back()) return false;
  size_t at = 0;
  // One pass is enough, as each path name uses up at most one wanted name. The query "b/b"
  // therefore doesn't match "a/b", though the last names agree.
  for (std::string_view name : names)
    if (at < wanted.size() && name == wanted[at]) ++at;
  return at == wanted.size();
}

PressLookup FindForPress(std::string_view query) {
  PressLookup result;
  std::vector<UiObjectInfo> objects = ListUiObjects();
  for (UiObjectInfo& info : objects) {
    if (!UiPathMatches(info.path, query)) continue;
    // Keeps the first match until a pressable one replaces it, then the loop ends.
    if (!result.object || (info.pressable && !result.object->pressable)) result.object = info;
    if (result.object->pressable) break;
  }
  const std::string name(query);
  if (!result.object) {
    result.error = "no visible UI object matches \"" + name + "\"";
    return result;
  }
  if (result.object->pressable) return result;
  UiObjectInfo& info = *result.object;
  Node* node = info.node.Get();
  Node* target = node ? PressTargetFor(node) : nullptr;
  const glm::vec2 middle = info.rect.Center();
  Canvas* canvas = nullptr;
  for (Node* n = node; n && !canvas; n = n->Parent())
    if (Canvas* c = n->Get<Canvas>(); c && c->Enabled()) canvas = c;
  // The order matters, from the broadest cause to the narrowest. The last branch is reached only
  // when the target would act but no probed point led to it, so something else must be taking the
  // taps; only the middle is described.
  if (!EventSystem::Current()) result.error = info.path + " can't be pressed: UI input is off";
  else if (canvas && !RaycasterFor(*canvas))
    result.error = info.path + " can't be pressed: its canvas takes no input now";
  else if (!target) result.error = info.path + " takes no presses";
  else if (!PressWouldAct(target)) result.error = info.path + " is not interactable";
  else result.error = info.path + " is covered by " + DescribeUiAt(middle);
  return result;
}

std::string DescribeUiAt(glm::vec2 topLeft) {
  std::vector<RaycastResult> hits;
  // The point is flipped back, as raycasts count y from the bottom.
  RaycastAll(FromTopLeft(topLeft, static_cast<float>(TheScreen().height)), hits);
  if (hits.empty()) return "nothing";
  std::string out;
  // Names at most three hits; five hits give three paths and an ellipsis.
  const size_t shown = std::min<size_t>(hits.size(), 3);
  for (size_t i = 0; i < shown; ++i) {
    Node* node = hits[i].node.Get();
    if (!node) continue;
    if (!out.empty()) out += ", ";
    out += UiPath(*node);
    Node* target = PressTargetFor(node);
    if (target && target != node) out += " -> " + UiPath(*target);
  }
  if (hits.size() > shown) out += ", …";
  return out;
}

}  // namespace engine
