// The `s_instance` of the service components: the component that
// registered itself last, kept by handle in the Context. A destroyed one
// reads as none, and a relaunch in the same process starts clean.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/context.h"
#include "engine/scene/component.h"

class ServiceInstances {
 public:
  engine::ObjectId Find(std::type_index type) const {
    auto it = ids_.find(type);
    return it == ids_.end() ? engine::ObjectId{} : it->second;
  }
  void Set(std::type_index type, engine::ObjectId id) { ids_[type] = id; }

 private:
  std::unordered_map<std::type_index, engine::ObjectId> ids_;
};

// Null when none is registered, it has been destroyed or is being destroyed,
// or the Context is being torn down.
template <class T>
T* RegisteredInstance() {
  if (!engine::Context::HasCurrent()) return nullptr;
  auto* slots = engine::Context::Current().FindService<ServiceInstances>();
  if (!slots) return nullptr;
  engine::Object* object = engine::Objects().Resolve(slots->Find(typeid(T)));
  if (!object || object->IsDestroying()) return nullptr;
  return static_cast<T*>(static_cast<engine::Component*>(object));
}

template <class T>
void RegisterInstance(T& component) {
  engine::Context::Current().Service<ServiceInstances>().Set(typeid(T), component.Id());
}
