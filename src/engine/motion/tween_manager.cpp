/*
 * Runs tweens from a pool of reused slots. In the Tweens phase, Update hands the due top-level
 * tweens to Step, which counts down the delay, lets Begin take the start values, writes through
 * ApplyAt and ends with Finish and Kill. For a sequence, ApplyAt goes through Seek, which drives
 * the nested tweens in a similar way. Callbacks may create or kill tweens, so a tween is looked up
 * again with Find after one has run. While depth_ is above zero, killed slots wait in releasing_
 * for Sweep to recycle them.
 */
#include "engine/motion/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Frame times are sums of floats: a tween within this of its end has ended.
constexpr double kEpsilon = 1e-6;

Node* NodeOf(ObjectId id) { return static_cast<Node*>(Objects().Resolve(id)); }

glm::vec3 Read(const Node& node, NodeProperty property) {
  switch (property) {
    case NodeProperty::Position: return node.Position();
    case NodeProperty::LocalPosition: return node.LocalPosition();
    case NodeProperty::AnchoredPosition: return glm::vec3(node.AnchoredPosition(), 0);
    case NodeProperty::LocalScale: return node.LocalScale();
    case NodeProperty::EulerAngles: return node.EulerAngles();
    case NodeProperty::LocalEulerAngles: return node.LocalEulerAngles();
  }
  return glm::vec3(0);
}

void Write(Node& node, NodeProperty property, glm::vec3 value) {
  switch (property) {
    case NodeProperty::Position: node.SetPosition(value); break;
    case NodeProperty::LocalPosition: node.SetLocalPosition(value); break;
    case NodeProperty::AnchoredPosition: node.SetAnchoredPosition(glm::vec2(value)); break;
    case NodeProperty::LocalScale: node.SetLocalScale(value); break;
    case NodeProperty::EulerAngles: node.SetEulerAngles(value); break;
    case NodeProperty::LocalEulerAngles: node.SetLocalEulerAngles(value); break;
  }
}

// `swings` sine swings over the time, full size up to the first peak and
// then fading linearly to nothing; the backward half of each swing is
// scaled by the elasticity.
float PunchWave(float u, int vibrato, float elasticity) {
  if (u <= 0 || u >= 1) return 0;
  float swings = static_cast<float>(std::max(1, vibrato));
  float s = std::sin(u * swings * 2 * std::numbers::pi_v<float>);
  if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
  // With vibrato 10 the first peak is at u = 0.025; by the peak at 0.525 the fade is 0.475 /
  // 0.975, about 0.49.
  float firstPeak = 1 / (4 * swings);
  return s * std::min(1.0f, (1 - u) / (1 - firstPeak));
}

float Fraction(const TweenData& t, double time) {
  double u = t.duration > 0 ? std::clamp(time / t.duration, 0.0, 1.0) : 1.0;
  return t.hasCurve ? t.curve.Evaluate(static_cast<float>(u)) : EaseValue(t.ease, static_cast<float>(u));
}

}  // namespace

TweenManager& Tweens() { return Context::Current().Service<TweenManager>(); }

TweenManager::TweenManager() {
  // Slot 0 is never handed out: 0 stands for an empty handle, no parent, or a callback item.
  slots_.push_back(std::make_unique<TweenData>());
  Context::Current().OnPhase(Phase::Tweens, [this] { Update(); });
}

// Goes with the Context: callbacks are dropped, not run.
TweenManager::~TweenManager() = default;

void TweenManager::SetCapacity(int tweens, int sequences) {
  size_t total = static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences));
  slots_.reserve(total + 1);
  free_.reserve(total);
  active_.reserve(total);
  releasing_.reserve(total);
  while (slots_.size() < total + 1) {
    // Lower slots go to the back, where Create takes from: a fresh pool with room for 3 holds {3,
    // 2, 1} and hands out 1 first.
    free_.insert(free_.begin(), static_cast<uint32_t>(slots_.size()));
    slots_.push_back(std::make_unique<TweenData>());
  }
}

uint32_t TweenManager::Create(TweenKind kind, float duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<TweenData>());
  }
  // Slots are held by pointer, so this reference survives growth of slots_. The generation is left
  // as it is, because it keeps handles to the slot's earlier tweens stale; Sweep has already
  // emptied the callbacks.
  TweenData& t = *slots_[slot];
  t.live = true;
  t.started = t.completed = t.paused = t.unscaled = t.linked = t.hasId = false;
  t.hasFrom = t.integer = t.hasCurve = false;
  t.kind = kind;
  t.property = NodeProperty::LocalPosition;
  t.axes = 7;
  t.parent = 0;
  // Update passes over a tween in the frame that made it, which leaves the caller time to chain
  // setters or add it to a sequence.
  t.createdFrame = Context::Current().Time().FrameCount();
  t.duration = std::max(0.0f, duration);
  t.delay = 0;
  t.timeScale = 1;
  t.delayElapsed = t.elapsed = 0;
  t.ease = kind == TweenKind::Sequence || kind == TweenKind::Callback ? Ease::Linear : Ease::OutQuad;
  t.id = 0;
  t.target = t.link = {};
  t.from = t.to = glm::vec4(0);
  t.punch = glm::vec3(0);
  t.vibrato = 10;
  t.elasticity = 1;
  t.pathResolution = 10;
  t.waypoints.clear();
  t.items.clear();
  t.lastAt = 0;
  active_.push_back(slot);
  return slot;
}

TweenData* TweenManager::Find(uint32_t slot, uint32_t generation) {
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  TweenData& t = *slots_[slot];
  return t.live && t.generation == generation ? &t : nullptr;
}

// Runs once the delay is over or skipped, not at creation, so a tween picks up the value that
// earlier tweens left.
void TweenManager::Begin(TweenData& t) {
  t.started = true;
  switch (t.kind) {
    case TweenKind::Value:
      if (!t.hasFrom && t.get) t.from = t.get();
      break;
    case TweenKind::Node:
    case TweenKind::Punch:
      if (Node* node = NodeOf(t.target)) t.from = glm::vec4(Read(*node, t.property), 0);
      break;
    case TweenKind::Path:
      if (Node* node = NodeOf(t.target); node && !t.waypoints.empty()) {
        t.waypoints[0] = Read(*node, t.property);
        t.path.Build(t.waypoints, t.pathResolution);
      }
      break;
    case TweenKind::Callback:
    case TweenKind::Sequence: break;
  }
}

// Begin must have run. A setter can kill this tween, so callers look it up again before going on;
// they also hold depth_ above zero, or Sweep could destroy the setter while it runs.
void TweenManager::ApplyAt(uint32_t slot, double time) {
  TweenData& t = *slots_[slot];
  t.elapsed = time;
  switch (t.kind) {
    case TweenKind::Value: {
      glm::vec4 v = glm::mix(t.from, t.to, Fraction(t, time));
      if (t.integer) v = glm::vec4(std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z), std::nearbyint(v.w));
      if (t.set) t.set(v);
      break;
    }
    case TweenKind::Node: {
      Node* node = NodeOf(t.target);
      if (!node) break;
      glm::vec3 v = glm::mix(glm::vec3(t.from), glm::vec3(t.to), Fraction(t, time));
      // Undriven axes are read anew at each write, so something else can move them meanwhile; with
      // axes = 5, x and z are driven and y is kept.
      if (t.axes != 7) {
        glm::vec3 now = Read(*node, t.property);
        for (int i = 0; i < 3; ++i)
          if (!(t.axes & (1 << i))) v[i] = now[i];
      }
      Write(*node, t.property, v);
      break;
    }
    case TweenKind::Punch: {
      Node* node = NodeOf(t.target);
      if (!node) break;
      float u = t.duration > 0 ? static_cast<float>(std::clamp(time / t.duration, 0.0, 1.0)) : 1.0f;
      Write(*node, t.property, glm::vec3(t.from) + t.punch * PunchWave(u, t.vibrato, t.elasticity));
      break;
    }
    case TweenKind::Path:
      if (Node* node = NodeOf(t.target)) Write(*node, t.property, t.path.PointAt(Fraction(t, time)));
      break;
    case TweenKind::Callback: break;
    // The ease bends the sequence's own clock: when it gives 0.25 for a 4 s sequence, the items
    // are placed as at 1 s, whatever time has passed.
    case TweenKind::Sequence: Seek(slot, Fraction(t, time) * static_cast<double>(t.duration)); break;
  }
}

void TweenManager::Seek(uint32_t slot, double time) {
  uint32_t generation = slots_[slot]->generation;
  auto alive = [&] { return Find(slot, generation) != nullptr; };
  // Items are fixed once the sequence has started; index, for callbacks
  // may grow other vectors but never this one.
  for (size_t i = 0; i < slots_[slot]->items.size(); ++i) {
    SequenceItem& item = slots_[slot]->items[i];
    if (item.done) continue;
    if (item.slot == 0) {
      if (time + kEpsilon < item.at) continue;
      // Marked before the call, so a callback that completes this sequence, and so enters Seek
      // again, doesn't fire itself twice.
      item.done = true;
      if (item.callback) {
        ++depth_;
        item.callback();
        --depth_;
      }
      if (!alive()) return;
      continue;
    }
    TweenData* child = Find(item.slot, item.generation);
    // A child killed through its own handle is dropped; the sequence keeps its length.
    if (!child) {
      item.done = true;
      continue;
    }
    // With an item at 1 s and a delay of 0.5 s, time 1.75 gives 0.25. Time past the end is cut to
    // the duration below, so the final value is written even when a long frame jumps over it.
    double local = time - item.at - child->delay;
    if (local + kEpsilon < 0) continue;
    if (!child->started) Begin(*child);
    bool end = local >= child->duration - kEpsilon;
    ApplyAt(item.slot, end ? child->duration : std::max(0.0, local));
    if (!alive()) return;
    if (!Find(item.slot, item.generation)) {
      item.done = true;
      continue;
    }
    Call(item.slot, &TweenData::onUpdate, true);
    if (end && Find(item.slot, item.generation)) {
      item.done = true;
      // Completing doesn't kill a child here: it stays live, and its onKill waits, until the
      // sequence goes or something kills it.
      child->completed = true;
      Call(item.slot, &TweenData::onComplete, false);
    }
    if (!alive()) return;
  }
}

// With `keep`, the callback is put back afterwards unless it set a new one or its tween is gone;
// without it, it runs once only.
void TweenManager::Call(uint32_t slot, std::function<void()> TweenData::*member, bool keep) {
  TweenData& t = *slots_[slot];
  if (!(t.*member)) return;
  uint32_t generation = t.generation;
  // Moved out while it runs, so the callback may replace or kill its own
  // tween without destroying itself.
  std::function<void()> fn = std::move(t.*member);
  // A moved-from function may still hold something; emptied, it lets the last line tell whether fn
  // set a replacement.
  t.*member = nullptr;
  ++depth_;
  fn();
  --depth_;
  if (keep && t.live && t.generation == generation && !(t.*member)) t.*member = std::move(fn);
}

void TweenManager::Step(uint32_t slot, double dt) {
  TweenData& t = *slots_[slot];
  uint32_t generation = t.generation;
  double d = dt * t.timeScale;
  if (t.delayElapsed < t.delay) {
    t.delayElapsed += d;
    if (t.delayElapsed + kEpsilon < t.delay) return;
    // Time beyond the delay goes into the tween: with a delay of 0.5 s and 0.48 s waited, a step
    // of 0.03 s leaves 0.01 s to play.
    d = std::max(0.0, t.delayElapsed - t.delay);
    t.delayElapsed = t.delay;
  }
  if (!t.started) Begin(t);
  double time = t.elapsed + d;
  bool end = time >= t.duration - kEpsilon;
  ApplyAt(slot, end ? t.duration : time);
  if (!Find(slot, generation)) return;
  Call(slot, &TweenData::onUpdate, true);
  if (end && Find(slot, generation)) Finish(slot);
}

void TweenManager::Finish(uint32_t slot) {
  TweenData& t = *slots_[slot];
  uint32_t generation = t.generation;
  // Set before the callback, so a completing Kill made inside it neither writes the end value nor
  // completes a second time.
  t.completed = true;
  Call(slot, &TweenData::onComplete, false);
  if (Find(slot, generation)) Kill(slot, false);
}

void TweenManager::Kill(uint32_t slot, bool complete) {
  if (slot == 0 || slot >= slots_.size()) return;
  TweenData& t = *slots_[slot];
  if (!t.live) return;
  uint32_t generation = t.generation;
  ++depth_;
  if (complete && !t.completed) {
    // Completing a tween that hasn't started skips the delay, but Begin still has to read the
    // start value or build the path that ApplyAt uses.
    if (!t.started) {
      t.delayElapsed = t.delay;
      Begin(t);
    }
    ApplyAt(slot, t.duration);
    if (Find(slot, generation)) {
      t.completed = true;
      Call(slot, &TweenData::onComplete, false);
    }
  }
  if (Find(slot, generation)) {
    // From here handles read as inactive, even inside onKill, and a nested Kill of the same slot
    // returns at once.
    t.live = false;
    ++t.generation;
    releasing_.push_back(slot);
    for (size_t i = 0; i < t.items.size(); ++i)
      if (t.items[i].slot && Find(t.items[i].slot, t.items[i].generation)) Kill(t.items[i].slot, false);
    Call(slot, &TweenData::onKill, false);
  }
  --depth_;
  Sweep();
}

int TweenManager::KillById(int64_t id, bool complete) {
  int killed = 0;
  ++depth_;
  // The count is taken first, so tweens made by the callbacks are left alone; depth_ keeps Sweep
  // from removing entries of active_ during the loop.
  size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenData& t = *slots_[active_[i]];
    if (t.live && !t.parent && t.hasId && t.id == id) {
      Kill(active_[i], complete);
      ++killed;
    }
  }
  --depth_;
  Sweep();
  return killed;
}

int TweenManager::KillByTarget(ObjectId target, bool complete) {
  // Tweens without a target hold an empty id, which must not match.
  if (!target) return 0;
  int killed = 0;
  ++depth_;
  size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenData& t = *slots_[active_[i]];
    if (t.live && !t.parent && t.target == target) {
      Kill(active_[i], complete);
      ++killed;
    }
  }
  --depth_;
  Sweep();
  return killed;
}

bool TweenManager::HasTweens(ObjectId target) const {
  if (!target) return false;
  for (uint32_t slot : active_) {
    const TweenData& t = *slots_[slot];
    if (t.live && !t.parent && t.target == target) return true;
  }
  return false;
}

bool TweenManager::Nest(uint32_t sequence, uint32_t child, double at) {
  TweenData& s = *slots_[sequence];
  TweenData& c = *slots_[child];
  bool cycle = false;
  // Meeting the child on the way up from the sequence means it would contain itself.
  for (uint32_t p = sequence; p; p = slots_[p]->parent) cycle |= p == child;
  if (!s.live || s.kind != TweenKind::Sequence || s.started || !c.live || c.parent || c.started || cycle) {
    LogWarning("[Tween] a tween joins a sequence only before either has started, and only once");
    return false;
  }
  c.parent = sequence;
  at = std::max(0.0, at);
  SequenceItem item;
  item.at = at;
  item.slot = child;
  item.generation = c.generation;
  // upper_bound places an equal time after the existing ones, so items starting together keep the
  // order they were added in.
  auto pos =
      std::upper_bound(s.items.begin(), s.items.end(), at, [](double t, const SequenceItem& i) { return t < i.at; });
  s.items.insert(pos, std::move(item));
  // An item at 1 s with a 0.5 s delay and 2 s duration needs 3.5 s. The child's times are read
  // now; changing them later doesn't lengthen the sequence.
  s.duration = static_cast<float>(std::max<double>(s.duration, at + c.delay + c.duration));
  s.lastAt = at;
  return true;
}

void TweenManager::AddCallback(uint32_t sequence, double at, std::function<void()> fn) {
  TweenData& s = *slots_[sequence];
  if (!s.live || s.kind != TweenKind::Sequence || s.started) {
    LogWarning("[Tween] callbacks join a sequence only before it has started");
    return;
  }
  at = std::max(0.0, at);
  SequenceItem item;
  item.at = at;
  item.callback = std::move(fn);
  auto pos =
      std::upper_bound(s.items.begin(), s.items.end(), at, [](double t, const SequenceItem& i) { return t < i.at; });
  s.items.insert(pos, std::move(item));
  // A callback past the end lengthens the sequence, or Seek would not reach it.
  s.duration = static_cast<float>(std::max<double>(s.duration, at));
  s.lastAt = at;
}

void TweenManager::Prepend(uint32_t sequence, double seconds) {
  TweenData& s = *slots_[sequence];
  if (!s.live || s.kind != TweenKind::Sequence || s.started || seconds <= 0) return;
  for (SequenceItem& item : s.items) item.at += seconds;
  s.duration += static_cast<float>(seconds);
  s.lastAt += seconds;
}

void TweenManager::Update() {
  Clock& clock = Context::Current().Time();
  uint64_t frame = clock.FrameCount();
  double scaled = clock.DeltaTime(), unscaled = clock.UnscaledDeltaTime();
  ++depth_;
  size_t count = active_.size();  // those made during the phase wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    uint32_t slot = active_[i];
    TweenData& t = *slots_[slot];
    if (!t.live || t.parent || t.createdFrame == frame) continue;
    // Tested ahead of the pause, so a paused tween also dies with its link.
    if (t.linked && !IsAlive(t.link)) {
      Kill(slot, false);
      continue;
    }
    if (t.paused) continue;
    Step(slot, t.unscaled ? unscaled : scaled);
  }
  --depth_;
  Sweep();
}

void TweenManager::Sweep() {
  if (depth_ != 0) return;
  if (!releasing_.empty()) {
    ++depth_;  // a capture's destructor may kill tweens of its own
    // The size is read on each pass, because tweens killed by those destructors are added to
    // releasing_ while the loop runs.
    for (size_t i = 0; i < releasing_.size(); ++i) {
      TweenData& t = *slots_[releasing_[i]];
      t.get = nullptr;
      t.set = nullptr;
      t.onComplete = t.onKill = t.onUpdate = nullptr;
      t.items.clear();
      t.parent = 0;
      free_.push_back(releasing_[i]);
    }
    releasing_.clear();
    --depth_;
  }
  // Nested tweens leave the list too; their sequence reaches them through its items.
  std::erase_if(active_, [this](uint32_t slot) { return !slots_[slot]->live || slots_[slot]->parent != 0; });
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (uint32_t slot : active_) n += slots_[slot]->live && !slots_[slot]->parent;
  return n;
}

}  // namespace engine
