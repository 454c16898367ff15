// The two singleton bases. Both keep their instance in the engine Context,
// so a relaunch in the same process starts clean, and both may be asked for
// again while their Initialize runs (the instance is stored first).
//
// Singleton<T>: a plain object made on first access by its default
// constructor, then Initialize. Release runs OnRelease and forgets it.
//
// SingletonMono<T>: a component. Its creation registers it and runs
// Initialize, or destroys a duplicate; Instance finds or makes one on an
// object named "Singleton_" + the type name.
#pragma once

#include <any>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/foundation/type_name.h"

// The Context's table of singletons: plain ones owned here, component ones
// as handles.
class SingletonRegistry {
 public:
  ~SingletonRegistry();
  std::recursive_mutex& Lock() { return lock_; }
  void* Plain(std::type_index type) const;
  void SetPlain(std::type_index type, std::shared_ptr<void> object);
  std::shared_ptr<void> TakePlain(std::type_index type);
  engine::ObjectId Component(std::type_index type) const;
  void SetComponent(std::type_index type, engine::ObjectId id);

 private:
  std::recursive_mutex lock_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> plain_;  // in order of creation
  std::unordered_map<std::type_index, engine::ObjectId> components_;
};

inline SingletonRegistry& Singletons() { return engine::Context::Current().Service<SingletonRegistry>(); }

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T& Instance() {
    auto& registry = Singletons();
    if (void* found = registry.Plain(typeid(T))) return *static_cast<T*>(found);
    std::lock_guard guard(registry.Lock());
    if (void* found = registry.Plain(typeid(T))) return *static_cast<T*>(found);
    auto made = std::make_shared<T>();
    T* raw = made.get();
    registry.SetPlain(typeid(T), std::move(made));
    try {
      static_cast<Singleton<T>*>(raw)->Initialize();
    } catch (...) {
      registry.TakePlain(typeid(T));  // a table that failed to load is not kept half-made
      throw;
    }
    return *raw;
  }
  static bool Exists() { return engine::Context::HasCurrent() && Singletons().Plain(typeid(T)) != nullptr; }
  static void Release() {
    if (!Exists()) return;
    std::shared_ptr<void> held = Singletons().TakePlain(typeid(T));
    static_cast<Singleton<T>*>(static_cast<T*>(held.get()))->OnRelease();
  }

 protected:
  Singleton() {
    if (Exists()) engine::LogError("单例重复实例化：" + TypeNameOf<T>());
  }
  virtual void Initialize() {}
  virtual void OnRelease() {}
};

template <class T>
class SingletonMono : public engine::Component {
 public:
  static T* Instance() {
    if (T* live = Registered()) return live;
    auto& registry = Singletons();
    std::lock_guard guard(registry.Lock());
    if (T* live = Registered()) return live;
    if (T* found = engine::TheWorld().FindObjectOfType<T>()) {
      registry.SetComponent(typeid(T), found->Id());
      static_cast<SingletonMono<T>*>(found)->Initialize();
      return found;
    }
    engine::Node& node = engine::TheWorld().CreateNode("Singleton_" + TypeNameOf<T>());
    return &node.Add<T>();
  }
  // Never creates one.
  static bool Exists() { return engine::Context::HasCurrent() && Registered() != nullptr; }
  static void Release() {
    T* live = Registered();
    if (!live) return;
    static_cast<SingletonMono<T>*>(live)->OnRelease();
    Singletons().SetComponent(typeid(T), {});
    engine::TheWorld().Destroy(&live->GetNode());
  }

 protected:
  virtual bool DontDestroyOnLoadEnabled() const { return false; }
  virtual void Initialize() {}
  virtual void OnRelease() {}

  void Awake() final {
    auto& registry = Singletons();
    T* live = Registered();
    if (!live) {
      registry.SetComponent(typeid(T), Id());
      Initialize();
    } else if (live != static_cast<engine::Component*>(this)) {
      engine::LogError("检测到重复的单例：" + TypeNameOf<T>() + "，已销毁新生成的实例。");
      engine::TheWorld().Destroy(&GetNode());
      return;
    }
    if (DontDestroyOnLoadEnabled() && !GetNode().Parent()) engine::TheWorld().DontDestroyOnLoad(GetNode());
  }

 private:
  static T* Registered() {
    engine::ObjectId id = Singletons().Component(typeid(T));
    auto* object = engine::Objects().Resolve(id);
    if (!object || object->IsDestroying()) return nullptr;
    return static_cast<T*>(static_cast<engine::Component*>(object));
  }
};
