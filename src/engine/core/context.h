// The one owner of the engine's state. Everything that would otherwise be a
// static (scenes, tweens, routines, singletons, caches) is a service of the
// current Context, so destroying it leaves nothing behind and a test can
// launch, quit and relaunch the game in one process.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Clock;
class Log;
class Random;
class Scheduler;

// The fixed order in which a frame runs. Modules register their work under a
// phase; within one phase, handlers run in registration order.
enum class Phase {
  Input,       // input events are applied
  Start,       // Start of components added since the last frame
  Update,      // per-frame component hook
  Routines,    // routines whose wait has ended, then delayed and repeated calls
  Tweens,      // tweens advance
  Animation,   // keyframe clips and particles
  LateUpdate,  // late component hook
  Physics,     // 2D triggers
  EndOfFrame,  // pending destructions
  Layout,      // UI layout and canvas rebuild
  Render,      // draw list is built and handed on
  Save,        // the preference store flushes between frames
  Count
};

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  static Context& Current();
  static bool HasCurrent();

  ObjectTable& Objects() { return objects_; }
  Clock& Time() { return *clock_; }
  engine::Log& Logger() { return *log_; }
  Random& Rng() { return *random_; }
  Scheduler& Routines() { return *scheduler_; }

  // A service: one instance per Context, made on first use, destroyed in
  // reverse order of creation when the Context goes. Asking whether one
  // exists never creates it.
  template <class T>
  T& Service();
  template <class T>
  T* FindService();
  template <class T>
  void SetService(std::unique_ptr<T> service);
  template <class T>
  void ReleaseService();

  // Frame phases.
  void OnPhase(Phase phase, std::function<void()> handler);
  void RunPhase(Phase phase);
  // Runs every phase once.
  void RunFrame();

  // Called from Object's destructor: routines, timers and subscriptions
  // owned by the object end with it.
  void OnObjectDestroyed(ObjectId id);

  bool TearingDown() const { return tearingDown_; }

 private:
  struct ServiceBase {
    virtual ~ServiceBase() = default;
  };
  template <class T>
  struct ServiceBox : ServiceBase {
    std::unique_ptr<T> value;
  };
  struct Entry {
    std::type_index type;
    std::unique_ptr<ServiceBase> box;
    void* raw;
  };
  Entry* FindEntry(std::type_index type);
  void AddEntry(std::type_index type, std::unique_ptr<ServiceBase> box, void* raw);

  ObjectTable objects_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<engine::Log> log_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<Entry> services_;
  std::vector<std::function<void()>> phases_[static_cast<int>(Phase::Count)];
  Context* previous_ = nullptr;
  bool tearingDown_ = false;
};

template <class T>
T& Context::Service() {
  if (auto* found = FindService<T>()) return *found;
  auto box = std::make_unique<ServiceBox<T>>();
  // Register before constructing the value is impossible; construct, then
  // register. A constructor that asks for its own service would recurse, so
  // services ask for others only.
  box->value = std::make_unique<T>();
  T* raw = box->value.get();
  AddEntry(typeid(T), std::move(box), raw);
  return *raw;
}

template <class T>
T* Context::FindService() {
  Entry* entry = FindEntry(typeid(T));
  return entry ? static_cast<T*>(entry->raw) : nullptr;
}

template <class T>
void Context::SetService(std::unique_ptr<T> service) {
  ReleaseService<T>();
  auto box = std::make_unique<ServiceBox<T>>();
  T* raw = service.get();
  box->value = std::move(service);
  AddEntry(typeid(T), std::move(box), raw);
}

template <class T>
void Context::ReleaseService() {
  for (auto it = services_.begin(); it != services_.end(); ++it) {
    if (it->type == std::type_index(typeid(T))) {
      auto box = std::move(it->box);
      services_.erase(it);
      return;
    }
  }
}

}  // namespace engine
