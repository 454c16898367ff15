/*
 * Advances the registered objects once per tick, group by group in enum order. It holds plain
 * pointers and owns none of them, so an object must leave before it dies. Objects may join or
 * leave during a tick: leaving only blanks the entry, and Compact erases the blanks once no tick
 * is running.
 */
#include "engine/motion/animation_system.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/context.h"

namespace engine {

AnimationSystem::AnimationSystem() {
  Context::Current().OnPhase(Phase::Animation, [this] { Tick(); });
}

void AnimationSystem::Add(Animated* animated, Group group) {
  auto& list = groups_[static_cast<int>(group)];
  if (std::find(list.begin(), list.end(), animated) == list.end()) list.push_back(animated);
}

void AnimationSystem::Remove(Animated* animated) {
  for (auto& list : groups_)
    for (auto& entry : list)
      if (entry == animated) {
        // Erasing here during a tick would shift the later entries down, and the loop would skip
        // one.
        entry = nullptr;
        holes_ = true;
      }
  Compact();
}

void AnimationSystem::Tick() {
  Clock& clock = Context::Current().Time();
  float dt = clock.DeltaTime(), unscaled = clock.UnscaledDeltaTime();
  ++iterating_;
  for (auto& list : groups_) {
    size_t count = list.size();  // those enabled meanwhile start next frame
    // Goes by index because an Add during Advance may reallocate the list and invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i)
      if (Animated* a = list[i]) a->Advance(dt, unscaled);
  }
  --iterating_;
  Compact();
}

void AnimationSystem::Compact() {
  if (iterating_ || !holes_) return;
  for (auto& list : groups_) std::erase(list, nullptr);
  holes_ = false;
}

void LeaveAnimationSystem(Animated* animated) {
  if (!Context::HasCurrent()) return;
  if (auto* system = Context::Current().FindService<AnimationSystem>()) system->Remove(animated);
}

void JoinAnimationSystem(Animated* animated, AnimationSystem::Group group) {
  Context::Current().Service<AnimationSystem>().Add(animated, group);
}

}  // namespace engine
