// A component's event (a button's onClick, a toggle's onValueChanged).
// Listeners are added in code after a template is built, so a copied
// component starts with none instead of calling into the original's owners.
#pragma once

#include <functional>

#include "engine/core/signal.h"

namespace engine {

template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;

  Listeners() = default;
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) { return *this; }

  SubscriptionId AddListener(Fn fn) { return signal_.Subscribe(std::move(fn)); }
  // Dropped once `owner` is destroyed.
  SubscriptionId AddListener(ObjectId owner, Fn fn) { return signal_.Subscribe(owner, std::move(fn)); }
  void RemoveListener(SubscriptionId id) { signal_.Unsubscribe(id); }
  void RemoveAllListeners() { signal_.Clear(); }
  size_t Count() const { return signal_.Count(); }

  // Listeners may add, remove or destroy while it runs.
  void Invoke(Args... args) { signal_.Emit(args...); }

 private:
  Signal<Args...> signal_;
};

// A cache that a copy does not share: the copy starts empty and rebuilds.
template <class T>
struct Uncopied {
  T value{};
  Uncopied() = default;
  Uncopied(const Uncopied&) {}
  Uncopied& operator=(const Uncopied&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
};

}  // namespace engine
