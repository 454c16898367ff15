// Clip players. An Animator runs a controller: states that each play a
// clip, and transitions fired by triggers or by the end of the state's clip.
// An Animation plays one default clip. Both advance in Phase::Animation on
// scaled time and set what their clips animate on their node's subtree.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/animation_system.h"
#include "engine/motion/clip.h"
#include "engine/scene/component.h"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const Clip> clip;  // none: the state animates nothing and lasts 0 s
  float speed = 1;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::string trigger;  // empty: needs none
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
};

// Shared by every copy of a template; not changed while in use.
struct AnimatorController {
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // the first that applies fires
  std::string defaultState;                     // empty: the first state

  int FindState(std::string_view name) const;
  // The states' clips in state order, each once.
  std::vector<std::shared_ptr<const Clip>> Clips() const;
};

struct AnimatorStateInfo {
  std::string_view name;
  float length = 0;          // seconds of the state's clip
  float normalizedTime = 0;  // 1 at the clip's end, beyond 1 once a looping clip goes round
  float speed = 1;
  bool loop = false;
};

class Animator : public Component, public Animated {
  ENGINE_COMPONENT(Animator)
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;  // 0 holds the current frame

  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Enters a state at a normalized time; an empty name restarts the current
  // state. Only layer 0 exists (-1 means it too). Unknown states log a
  // warning and change nothing. The pose is set at the next update.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // Advances by `seconds` (times speed) and sets the pose now; 0 just sets it.
  void Update(float seconds);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool HasState(std::string_view name) const { return controller && controller->FindState(name) >= 0; }

  void Advance(float deltaTime, float unscaledDeltaTime) override;

 protected:
  using Component::Update;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const AnimatorState* Current() const;
  void EnterDefault();
  void Enter(int state, float normalizedTime);
  void Sample();

  // The controller the state was taken from: a new one starts over from
  // its default state.
  const AnimatorController* entered_ = nullptr;
  int state_ = -1;
  double time_ = 0;  // seconds in the current state
  std::vector<std::string> triggers_;
};

// Plays its default clip when enabled (with playAutomatically) or on Play.
class Animation : public Component, public Animated {
  ENGINE_COMPONENT(Animation)
 public:
  std::shared_ptr<const Clip> clip;
  bool playAutomatically = true;

  // From the start; false without a clip.
  bool Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  float Time() const { return static_cast<float>(time_); }

  void Advance(float deltaTime, float unscaledDeltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  double time_ = 0;
};

}  // namespace engine
