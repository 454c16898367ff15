/*
 * Implements the node tree: parenting, lookup, active state, rectangle layout and transforms. A
 * parent owns its children, and a scene owns its roots. Setters store local values and mark the
 * subtree dirty; LocalToWorld rebuilds matrices only when they are read, parents first. Once a
 * node has a rectangle, its local position comes from anchors and the parent's size instead of the
 * stored position. Changes of effective active state are passed to the world.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/context.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// Shared by all nodes. It rises on transform, rectangle, parent, sibling order and active changes,
// so an unchanged stamp means none of these happened to any node.
uint64_t g_changeStamp = 1;

// Z, then X, then Y.
glm::quat EulerToQuat(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Wrap360(float a) {
  // fmod keeps the sign, so -90 becomes 270. Values just under a full turn, such as 359.9996, read
  // as 0 to hide rounding noise.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 359.9995f) a = 0;
  return a;
}

glm::vec3 QuatToEuler(glm::quat q) {
  // Inverse of EulerToQuat: R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(q);
  // glm indexes by column, then row. Rounding can push the sine slightly past 1, where asin would
  // give NaN, hence the clamp.
  float sx = -m[2][1];  // row 1, column 2
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x beyond about 89.2 degrees either way, y and z turn about nearly the same axis and
    // can't be told apart, so y takes the whole turn and z is 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
}  // namespace

uint64_t Node::ChangeStamp() { return g_changeStamp; }

Node::Node(std::string name) {
  SetName(std::move(name));
  TheWorld().NodeCreated();
}

Node::~Node() {
  // Children first, then own components; hooks have already run.
  children_.clear();
  components_.clear();
  if (Context::HasCurrent())
    if (auto* world = Context::Current().FindService<World>()) world->NodeDeleted();
}

void Node::MarkDirty() {
  ++g_changeStamp;
  // A dirty leaf has nothing to pass on. Otherwise the whole subtree is marked, since each child's
  // matrix includes its parent's and a rectangle also depends on the parent's size.
  if (worldDirty_ && children_.empty()) return;
  worldDirty_ = true;
  for (auto& child : children_) child->MarkDirty();
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  // Moving a node under itself or a descendant would make a cycle, so such calls do nothing.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // The world pose depends on the old parent, so it is read before detaching. After that, `self`
  // is the node's owner until a new list takes it.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  std::unique_ptr<Node> self = TheWorld().Detach(*this);
  bool wasActive = activeInHierarchy_;
  // The tree moves as one: everything under it joins the new scene, else a
  // child would still name the old scene once that is unloaded and freed.
  auto joinScene = [](auto& join, Node& node, Scene* scene) -> void {
    node.scene_ = scene;
    for (auto& child : node.children_) join(join, *child, scene);
  };
  if (parent) {
    parent_ = parent;
    joinScene(joinScene, *this, parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    joinScene(joinScene, *this, &TheWorld().ActiveScene());
    scene_->roots_.push_back(std::move(self));
  }
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1);
    // World scale 2 under a parent of scale 4 gives local 0.5. The lower bound keeps a parent
    // scale of 0 from dividing by zero.
    SetLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
  }
  // The world hears of an active change last, once parent, scene and pose are in place.
  bool nowActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : scene_->loaded_);
  if (nowActive != wasActive) TheWorld().OnActiveChanged(*this, nowActive);
}

Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  // An empty path returns this node. For "a/b" the first round finds "a" and leaves "b". Only the
  // first match at each level is followed, so a second child named "a" isn't tried.
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& child : at->children_)
      if (child->Name() == name && !child->IsDestroying()) {
        next = child.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

Node* Node::FindDeep(std::string_view name) const {
  // Depth first: a child's whole subtree is searched before its next sibling.
  for (auto& child : children_) {
    if (child->Name() == name && !child->IsDestroying()) return child.get();
    if (Node* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

int Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index is the place in the finished list: moving A to 2 in A B C D removes it, then inserts
  // it, giving B C A D.
  list.insert(list.begin() + to, std::move(self));
  ++g_changeStamp;
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

Node& Node::AddChild(std::string name) { return TheWorld().CreateNode(std::move(name), this); }

std::string Node::Path() const {
  std::string path = Name();
  for (const Node* n = parent_; n; n = n->parent_) path = n->Name() + "/" + path;
  return path;
}

Scene* Node::GetScene() const { return scene_; }

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  ++g_changeStamp;
  // Under an inactive parent only activeSelf_ changes, and the world isn't told because the
  // effective state stays false.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
  bool now = active && parentActive;
  if (now != activeInHierarchy_) TheWorld().OnActiveChanged(*this, now);
}

// Rectangles.

const RectData& Node::RectTransform() const {
  static const RectData kNone{};
  return rect_ ? *rect_ : kNone;
}

RectData& Node::MutableRect() {
  if (!rect_) {
    rect_ = std::make_unique<RectData>();
    // The old local position becomes the anchored offset; from now on LocalPosition reads the
    // rectangle, not localPosition_. Callers that change the result must call MarkDirty
    // themselves.
    rect_->anchoredPosition = glm::vec2(localPosition_);
    rect_->z = localPosition_.z;
  }
  return *rect_;
}

void Node::SetRectTransform(const RectData& rect) {
  MutableRect() = rect;
  MarkDirty();
}

void Node::SetAnchoredPosition(glm::vec2 position) {
  MutableRect().anchoredPosition = position;
  MarkDirty();
}

void Node::SetSizeDelta(glm::vec2 size) {
  MutableRect().sizeDelta = size;
  MarkDirty();
}

void Node::SetAnchors(glm::vec2 min, glm::vec2 max) {
  RectData& r = MutableRect();
  r.anchorMin = min;
  r.anchorMax = max;
  MarkDirty();
}

void Node::SetPivot(glm::vec2 pivot) {
  MutableRect().pivot = pivot;
  MarkDirty();
}

glm::vec2 Node::ParentSize() const { return parent_ && parent_->rect_ ? parent_->RectSize() : glm::vec2(0); }

glm::vec2 Node::RectSize() const {
  if (!rect_) return {0, 0};
  // Under a parent 200 wide, anchors 0 to 1 with sizeDelta -20 give 180. With equal anchors, or no
  // parent rectangle, the size is just sizeDelta.
  return ParentSize() * (rect_->anchorMax - rect_->anchorMin) + rect_->sizeDelta;
}

void Node::SetSizeWithCurrentAnchors(int axis, float size) {
  RectData& r = MutableRect();
  glm::vec2 parent = ParentSize();
  // Solves RectSize for sizeDelta: width 150 under a parent 200 wide with anchors 0 to 0.5 stores
  // 50.
  r.sizeDelta[axis] = size - parent[axis] * (r.anchorMax[axis] - r.anchorMin[axis]);
  MarkDirty();
}

Rect Node::LocalRect() const {
  glm::vec2 size = RectSize();
  glm::vec2 pivot = RectTransform().pivot;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Where the pivot sits in the parent's space before the anchored offset.
glm::vec2 Node::AnchorReference() const {
  if (!parent_ || !parent_->rect_) return {0, 0};
  Rect parent = parent_->LocalRect();
  // A parent 200 wide with pivot 0.5 starts at -100, so anchors 0.25 to 0.75 span -50 to 50, and
  // pivot 0 picks -50. This node must have a rectangle here; both callers check.
  glm::vec2 aMin = parent.Min() + parent.Size() * rect_->anchorMin;
  glm::vec2 aMax = parent.Min() + parent.Size() * rect_->anchorMax;
  return aMin + (aMax - aMin) * rect_->pivot;
}

void Node::WorldCorners(glm::vec3 out[4]) const {
  Rect r = LocalRect();
  out[0] = TransformPoint({r.x, r.y, 0});
  out[1] = TransformPoint({r.x, r.y + r.height, 0});
  out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

// Transforms.

glm::vec3 Node::LocalPosition() const {
  if (!rect_) return localPosition_;
  return glm::vec3(AnchorReference() + rect_->anchoredPosition, rect_->z);
}

void Node::SetLocalPosition(glm::vec3 position) {
  if (rect_) {
    // Inverse of LocalPosition, so a position set here reads back the same while the anchors and
    // parent size stay put.
    rect_->anchoredPosition = glm::vec2(position) - AnchorReference();
    rect_->z = position.z;
  } else {
    localPosition_ = position;
  }
  MarkDirty();
}

void Node::SetLocalRotation(glm::quat rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

glm::vec3 Node::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Node::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Node::SetLocalScale(glm::vec3 scale) {
  localScale_ = scale;
  MarkDirty();
}

const glm::mat4& Node::LocalToWorld() const {
  if (worldDirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1), LocalPosition()) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    // Asking the parent first brings every dirty ancestor up to date before its matrix is used.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

glm::mat4 Node::WorldToLocal() const { return glm::inverse(LocalToWorld()); }
glm::vec3 Node::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Node::SetPosition(glm::vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// Multiplies rotations up the chain instead of taking them from the matrix, where scale would be
// mixed in.
glm::quat Node::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(glm::quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Node::EulerAngles() const { return QuatToEuler(Rotation()); }
void Node::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

// A per-axis product that ignores rotation, so it is only approximate when a turned child sits
// under unevenly scaled parents.
glm::vec3 Node::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }
glm::vec3 Node::TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1)); }
glm::vec3 Node::InverseTransformPoint(glm::vec3 world) const { return glm::vec3(WorldToLocal() * glm::vec4(world, 1)); }
glm::vec3 Node::TransformDirection(glm::vec3 local) const { return Rotation() * local; }

Component& Node::Attach(std::unique_ptr<Component> component) {
  // The node link and ownership come before OnAttached, because hooks run from there may call
  // GetNode. `added` refers to the heap object, so it survives growth of the list if a hook
  // attaches more.
  component->node_ = this;
  components_.push_back(std::move(component));
  Component& added = *components_.back();
  TheWorld().OnAttached(added);
  return added;
}

}  // namespace engine
