// Scene objects. A Node has a name, a transform (position, rotation, scale;
// Y up, the camera looks along +Z), children, components, an active flag and
// a layer. UI nodes also carry an anchored rectangle (rect.h).
//
// Nodes are made by the World (world.h) or as children of a node, and are
// destroyed at the end of the frame by World::Destroy (or at once by
// DestroyImmediate). Hold a Handle<Node> across frames.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/rect.h"

namespace engine {

class Scene;

class Node final : public Object {
 public:
  ~Node() override;

  // Hierarchy.
  Node* Parent() const { return parent_; }
  // worldPositionStays keeps the world transform; false keeps the local one.
  void SetParent(Node* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // A child by name, or a path of names separated by '/'; nullptr when absent.
  Node* Find(std::string_view path) const;
  // The first descendant (depth first) with this name.
  Node* FindDeep(std::string_view name) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Node& ancestor) const;
  Node& AddChild(std::string name);
  // "Root/Child/Grandchild", up to the scene root.
  std::string Path() const;
  Scene* GetScene() const;

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Local transform.
  glm::vec3 LocalPosition() const;
  void SetLocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);
  // Degrees, applied Z, then X, then Y.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale);
  void SetLocalScale(float uniform) { SetLocalScale(glm::vec3(uniform)); }

  // World transform.
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LossyScale() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }

  // Anchored rectangle (UI). A node becomes a rect node when first asked.
  bool IsRect() const { return rect_ != nullptr; }
  const RectData& RectTransform() const;
  void SetRectTransform(const RectData& rect);
  glm::vec2 AnchoredPosition() const { return RectTransform().anchoredPosition; }
  void SetAnchoredPosition(glm::vec2 position);
  glm::vec2 SizeDelta() const { return RectTransform().sizeDelta; }
  void SetSizeDelta(glm::vec2 size);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  // Size of the rectangle, from the parent's size, the anchors and sizeDelta.
  glm::vec2 RectSize() const;
  // Sets the size along one axis (0 x, 1 y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The rectangle in local space (pivot at the origin).
  Rect LocalRect() const;
  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  void WorldCorners(glm::vec3 out[4]) const;

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetInParent() const;
  template <class T>
  std::vector<T*> GetAll() const;
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t i) const { return components_[i].get(); }

  // Bumped on every change of transform, activity or rectangle anywhere in
  // the World, so a renderer can tell that nothing moved.
  static uint64_t ChangeStamp();

 private:
  friend class World;
  friend class Scene;
  explicit Node(std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  void MarkDirty();
  glm::vec2 ParentSize() const;
  glm::vec2 AnchorReference() const;
  RectData& MutableRect();

  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  std::unique_ptr<RectData> rect_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyingNow_ = false;
  int layer_ = 0;
  mutable glm::mat4 world_{1};
  mutable bool worldDirty_ = true;
};

template <class T, class... Args>
T& Node::Add(Args&&... args) {
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Node::Get() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
  return nullptr;
}

template <class T>
T* Node::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = Get<T>()) return t;
  for (auto& child : children_)
    if (auto* t = child->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* Node::GetInParent() const {
  for (const Node* n = this; n; n = n->parent_)
    if (auto* t = n->Get<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetAll() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  return out;
}

template <class T>
std::vector<T*> Node::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetAll<T>()) out.push_back(t);
  for (auto& child : children_)
    for (T* t : child->GetAllInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace engine
