// Components: behaviour attached to a Node. Hooks run in this order:
//   Awake      once, when the component first finds its node active in the
//              hierarchy (at once when added to an active node; for a
//              template, after the whole tree has been built)
//   OnEnable   each time it becomes enabled and active
//   Start      once, in the Start phase of the next frame, before its first
//              Update (only while enabled)
//   Update     each frame, in order of enabling
//   LateUpdate each frame, after tweens and animation
//   OnDisable  each time it stops being enabled and active, also before
//              destruction
//   OnDestroy  once, at destruction, if Awake ran; parent nodes before their
//              children
// Deactivating a node stops the routines and delayed calls of its components.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Node;
class Collider2D;
class World;

class Component : public Object {
 public:
  ~Component() override;

  Node& GetNode() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  // Owned by this component: they end when it is destroyed or its node is
  // deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();
  TimerHandle Invoke(double seconds, std::function<void()> fn);
  TimerHandle InvokeRepeating(double delay, double interval, std::function<void()> fn);
  void CancelInvokes();

 protected:
  Component() = default;
  Component(const Component& other) : Object(), enabled_(other.enabled_) { SetName(other.Name()); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // 2D triggers touching a collider on this component's node.
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

 private:
  friend class World;
  friend class Node;
  friend class Physics2D;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  int updateIndex_ = -1;
};

// Gives a component its copy and its type name. Put it first in the class.
#define ENGINE_COMPONENT(Type)                                                                          \
 public:                                                                                                \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
  const char* TypeName() const override { return #Type; }                                               \
                                                                                                        \
 private:

}  // namespace engine
