/*
 * Runs clips over time for two kinds of player. On each update an Animator moves its time within
 * the current state, takes at most one transition and then samples that state's clip onto its
 * node; an Animation does the same for one clip without states. The Animator's time and state
 * index only have meaning for the controller recorded in entered_, so the methods compare that
 * pointer before trusting them. Both players join the animation system when enabled and leave it
 * when disabled.
 */
#include "engine/motion/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace engine {

namespace {
// Turns running time into a time inside the clip. With a 2 s clip, 2.5 s gives 0.5 when it loops
// and 2 when it does not. The early return also keeps fmod from dividing by zero.
float SampleTime(const Clip& clip, double time) {
  if (clip.length <= 0) return 0;
  if (clip.loop) return static_cast<float>(std::fmod(time, static_cast<double>(clip.length)));
  return static_cast<float>(std::min<double>(time, clip.length));
}
}  // namespace

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::shared_ptr<const Clip>> AnimatorController::Clips() const {
  std::vector<std::shared_ptr<const Clip>> clips;
  for (const AnimatorState& s : states)
    if (s.clip && std::find(clips.begin(), clips.end(), s.clip) == clips.end()) clips.push_back(s.clip);
  return clips;
}

// Animator

void Animator::SetTrigger(std::string_view name) {
  // A name is stored once, so setting a trigger twice before an update still pays for only one
  // transition.
  if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const AnimatorState* Animator::Current() const {
  if (!controller || entered_ != controller.get()) {
    // Not entered yet (the controller came after enabling): the default
    // state at time 0.
    if (!controller || controller->states.empty()) return nullptr;
    int start = controller->defaultState.empty() ? 0 : controller->FindState(controller->defaultState);
    return start < 0 ? nullptr : &controller->states[start];
  }
  if (state_ < 0 || state_ >= static_cast<int>(controller->states.size())) return nullptr;
  return &controller->states[state_];
}

void Animator::EnterDefault() {
  entered_ = controller.get();
  state_ = -1;
  time_ = 0;
  if (controller && !controller->states.empty())
    state_ = controller->defaultState.empty() ? 0 : controller->FindState(controller->defaultState);
}

void Animator::Enter(int state, float normalizedTime) {
  // Both fields must be set before Current() is called, since it reads them to find the clip whose
  // length scales normalizedTime. Without a clip the length is 0, and so is the time.
  entered_ = controller.get();
  state_ = state;
  const AnimatorState* s = Current();
  float length = s && s->clip ? s->clip->length : 0;
  time_ = static_cast<double>(normalizedTime) * length;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller || layer > 0) return;
  // Settles the default state first, so that an empty name below restarts a state of this
  // controller and not an index left from the previous one.
  if (entered_ != controller.get()) EnterDefault();
  int index = state.empty() ? state_ : controller->FindState(state);
  if (index < 0) {
    LogWarning("[Animator] no state \"" + std::string(state) + "\" on " + GetNode().Name());
    return;
  }
  Enter(index, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  const AnimatorState* s = layer <= 0 ? Current() : nullptr;
  if (!s) return info;
  info.name = s->name;
  info.speed = s->speed;
  if (s->clip) {
    info.length = s->clip->length;
    info.loop = s->clip->loop;
  }
  // Until the new controller is entered, time_ still counts seconds in a state of the old one, so
  // 0 is reported.
  double time = entered_ == controller.get() ? time_ : 0;
  // A state without a clip counts as finished: it reports 1, so a transition with exitTime 1 can
  // leave it at the first update.
  info.normalizedTime = info.length > 0 ? static_cast<float>(time / info.length) : 1.0f;
  return info;
}

void Animator::Update(float seconds) {
  if (controller && entered_ != controller.get()) EnterDefault();
  const AnimatorState* s = Current();
  if (!s) return;
  time_ += static_cast<double>(seconds) * speed * s->speed;
  // One transition at most per update; a fired trigger is used up.
  float normalized = GetCurrentAnimatorStateInfo().normalizedTime;
  for (const AnimatorTransition& t : controller->transitions) {
    if (!t.from.empty() && t.from != s->name) continue;
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
    // The margin lets a sum of frames that ends at 0.999995 still pass an exitTime of 1.
    if (t.hasExitTime && normalized + 1e-5f < t.exitTime) continue;       // float frame sums
    if (t.trigger.empty() && !t.hasExitTime && t.from.empty()) continue;  // would fire every frame
    int to = controller->FindState(t.to);
    // Skipped before the trigger is reset, so a transition to an unknown state leaves the trigger
    // for a later one in the list.
    if (to < 0) continue;
    if (!t.trigger.empty()) ResetTrigger(t.trigger);
    // Time past the exit point is dropped: the new state starts at 0 and is sampled there in this
    // same update.
    Enter(to, 0);
    break;
  }
  Sample();
}

void Animator::Sample() {
  if (const AnimatorState* s = Current(); s && s->clip) s->clip->Sample(GetNode(), SampleTime(*s->clip, time_));
}

void Animator::Advance(float deltaTime, float) { Update(deltaTime); }

void Animator::OnEnable() {
  // Enabling starts over from the default state.
  triggers_.clear();
  EnterDefault();
  JoinAnimationSystem(this, AnimationSystem::Group::Clips);
}

void Animator::OnDisable() { LeaveAnimationSystem(this); }

// Animation

bool Animation::Play() {
  if (!clip) return false;
  playing_ = true;
  time_ = 0;
  return true;
}

void Animation::Advance(float deltaTime, float) {
  if (!playing_ || !clip) return;
  time_ += deltaTime;
  if (!clip->loop && time_ >= clip->length - 1e-6) {
    // Pinning the time to the end and still sampling below leaves the node in the clip's final
    // pose.
    time_ = clip->length;
    playing_ = false;
  }
  clip->Sample(GetNode(), SampleTime(*clip, time_));
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
  JoinAnimationSystem(this, AnimationSystem::Group::Clips);
}

void Animation::OnDisable() {
  playing_ = false;
  LeaveAnimationSystem(this);
}

}  // namespace engine
