// Runs Phase::Animation: keyframe clips (Animator, Animation) first, then
// particle systems, each in the order they were enabled. Components add
// themselves when enabled and leave when disabled.
#pragma once

#include <vector>

namespace engine {

class Animated {
 public:
  // Seconds this frame, scaled and unscaled.
  virtual void Advance(float deltaTime, float unscaledDeltaTime) = 0;

 protected:
  ~Animated() = default;
};

class AnimationSystem {
 public:
  enum class Group { Clips, Particles };
  AnimationSystem();
  void Add(Animated* animated, Group group);
  void Remove(Animated* animated);
  void Tick();

 private:
  void Compact();
  std::vector<Animated*> groups_[2];
  int iterating_ = 0;
  bool holes_ = false;
};

// Leaves the system if it exists; never creates it (safe during teardown).
void LeaveAnimationSystem(Animated* animated);
void JoinAnimationSystem(Animated* animated, AnimationSystem::Group group);

}  // namespace engine
