// Signals: listeners may subscribe, unsubscribe or be destroyed while the
// signal fires. A listener tied to an owner is dropped once the owner is gone.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using SubscriptionId = uint64_t;

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  SubscriptionId Subscribe(Fn fn) { return Subscribe(ObjectId{}, std::move(fn)); }
  // Ends when `owner` is destroyed.
  SubscriptionId Subscribe(ObjectId owner, Fn fn) {
    SubscriptionId id = ++state_->nextId;
    state_->slots.push_back({id, owner, owner ? true : false, std::move(fn), true});
    return id;
  }
  void Unsubscribe(SubscriptionId id) {
    for (auto& slot : state_->slots)
      if (slot.id == id) slot.live = false;
    Compact();
  }
  void Clear() {
    for (auto& slot : state_->slots) slot.live = false;
    Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& slot : state_->slots) n += slot.live && (!slot.owned || IsAlive(slot.owner));
    return n;
  }

  // Listeners added while firing wait for the next emission.
  void Emit(Args... args) {
    auto state = state_;  // the signal may be destroyed by a listener
    ++state->depth;
    size_t count = state->slots.size();
    for (size_t i = 0; i < count && i < state->slots.size(); ++i) {
      auto& slot = state->slots[i];
      if (!slot.live) continue;
      if (slot.owned && !IsAlive(slot.owner)) {
        slot.live = false;
        continue;
      }
      Fn fn = slot.fn;  // the slot vector may grow during the call
      fn(args...);
    }
    --state->depth;
    if (state->depth == 0) std::erase_if(state->slots, [](const Slot& s) { return !s.live; });
  }
  void operator()(Args... args) { Emit(args...); }

 private:
  struct Slot {
    SubscriptionId id;
    ObjectId owner;
    bool owned;
    Fn fn;
    bool live;
  };
  struct State {
    std::vector<Slot> slots;
    SubscriptionId nextId = 0;
    int depth = 0;
  };
  void Compact() {
    if (state_->depth == 0) std::erase_if(state_->slots, [](const Slot& s) { return !s.live; });
  }
  std::shared_ptr<State> state_;
};

// Unsubscribes when it goes out of scope.
template <class... Args>
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Signal<Args...>& signal, typename Signal<Args...>::Fn fn)
      : signal_(&signal), id_(signal.Subscribe(std::move(fn))) {}
  ~ScopedSubscription() { Reset(); }
  ScopedSubscription(ScopedSubscription&& o) noexcept : signal_(o.signal_), id_(o.id_) { o.signal_ = nullptr; }
  ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
    if (this != &o) {
      Reset();
      signal_ = o.signal_;
      id_ = o.id_;
      o.signal_ = nullptr;
    }
    return *this;
  }
  void Reset() {
    if (signal_) signal_->Unsubscribe(id_);
    signal_ = nullptr;
  }

 private:
  Signal<Args...>* signal_ = nullptr;
  SubscriptionId id_ = 0;
};

}  // namespace engine
