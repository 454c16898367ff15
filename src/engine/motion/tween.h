// Tweens and sequences, reached by handle. A handle reads as inactive once
// its tween has completed or been killed, and every call on an inactive
// handle does nothing. Setters chain:
//
//   Scale(panel, 0.7f, 0.13f).SetEase(Ease::InCubic).OnComplete([=] { Close(); });
//   co_await MoveLocal(piece, {0, 1, 0}, 0.25f);   // in a routine
//
// The default ease is OutQuad (a sequence's own ease is Linear). OnKill runs
// once whenever a tween goes: after OnComplete when it completed, alone when
// it was killed. A tween linked to an object (node tweens are linked to their
// node) is killed, without completing, in the first Tweens phase after the
// object is destroyed, so it never touches a destroyed node. Values, nodes
// and paths are in tween_values.h and node_tweens.h.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/routine.h"
#include "engine/motion/tween_data.h"

namespace engine {

namespace tween_detail {
TweenData* Find(uint32_t slot, uint32_t generation);
void Kill(uint32_t slot, uint32_t generation, bool complete);
void SetLink(TweenData& t, ObjectId link);
}  // namespace tween_detail

template <class Self>
class TweenApi {
 public:
  bool IsActive() const { return Data() != nullptr; }
  bool IsPlaying() const {
    auto* t = Data();
    return t && !t->paused;
  }
  // Seconds past the delay, and the length without the delay.
  float Elapsed() const {
    auto* t = Data();
    return t ? static_cast<float>(t->elapsed) : 0;
  }
  float Duration() const {
    auto* t = Data();
    return t ? t->duration : 0;
  }
  void Kill(bool complete = false) const { tween_detail::Kill(slot_, generation_, complete); }
  void Complete() const { Kill(true); }
  void Pause() const {
    if (auto* t = Data()) t->paused = true;
  }
  void Play() const {
    if (auto* t = Data()) t->paused = false;
  }

  Self& SetEase(Ease ease) {
    return Set([&](TweenData& t) {
      t.ease = ease;
      t.hasCurve = false;
    });
  }
  // Eased by a curve over time 0 to 1; a curve without keys eases linearly.
  Self& SetEase(const AnimationCurve& curve) {
    return Set([&](TweenData& t) {
      t.curve = curve;
      t.hasCurve = !curve.Empty();
    });
  }
  // Seconds before it starts; set it before the tween joins a sequence.
  Self& SetDelay(float seconds) {
    return Set([&](TweenData& t) { t.delay = seconds < 0 ? 0 : seconds; });
  }
  Self& SetId(int64_t id) {
    return Set([&](TweenData& t) {
      t.id = id;
      t.hasId = true;
    });
  }
  Self& SetTarget(ObjectId target) {
    return Set([&](TweenData& t) { t.target = target; });
  }
  // Destroying `link` kills the tween; an empty id unlinks it.
  Self& SetLink(ObjectId link) {
    return Set([&](TweenData& t) { tween_detail::SetLink(t, link); });
  }
  Self& SetLink(const Object& link) { return SetLink(link.Id()); }
  // True: advances on unscaled time, unaffected by the clock's time scale.
  Self& SetUpdate(bool unscaled) {
    return Set([&](TweenData& t) { t.unscaled = unscaled; });
  }
  Self& SetTimeScale(float scale) {
    return Set([&](TweenData& t) { t.timeScale = scale < 0 ? 0 : scale; });
  }
  Self& OnComplete(std::function<void()> fn) {
    return Set([&](TweenData& t) { t.onComplete = std::move(fn); });
  }
  Self& OnKill(std::function<void()> fn) {
    return Set([&](TweenData& t) { t.onKill = std::move(fn); });
  }
  // Each frame it advances, after its value is set.
  Self& OnUpdate(std::function<void()> fn) {
    return Set([&](TweenData& t) { t.onUpdate = std::move(fn); });
  }

  // Resumes when the tween completes or is killed.
  WaitAwaiter operator co_await() const {
    uint32_t slot = slot_, generation = generation_;
    return WaitUntil([slot, generation] { return !tween_detail::Find(slot, generation); });
  }

  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }
  friend bool operator==(const TweenApi& a, const TweenApi& b) {
    return a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 protected:
  TweenApi() = default;
  TweenApi(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  TweenData* Data() const { return tween_detail::Find(slot_, generation_); }
  template <class F>
  Self& Set(F&& apply) {
    if (auto* t = Data()) apply(*t);
    return static_cast<Self&>(*this);
  }

  uint32_t slot_ = 0, generation_ = 0;
};

class Tween : public TweenApi<Tween> {
 public:
  Tween() = default;
  Tween(uint32_t slot, uint32_t generation) : TweenApi(slot, generation) {}
  explicit operator bool() const { return IsActive(); }
};

// Tweens and callbacks laid out on one timeline. A tween added to a
// sequence belongs to it from then on; add it in the frame it was made. Its
// delay counts from its place; its time scale, unscaled flag and link are
// the sequence's. Within one frame, items are visited in order of their
// start times.
class Sequence : public TweenApi<Sequence> {
 public:
  Sequence() = default;
  Sequence(uint32_t slot, uint32_t generation) : TweenApi(slot, generation) {}
  explicit operator bool() const { return IsActive(); }
  operator Tween() const { return Tween(slot_, generation_); }

  // At the current end of the sequence.
  Sequence& Append(Tween tween);
  // At the start of the item added last.
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
};

Sequence NewSequence();

// A call after `seconds` (a tween that only waits).
Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

// Top-level tweens with this id, or targeting this object (node tweens
// target their node). Nested tweens belong to their sequence and are not
// matched. Return how many were killed.
int KillTweensById(int64_t id, bool complete = false);
int KillTweensOf(ObjectId target, bool complete = false);
inline int KillTweensOf(const Object& target, bool complete = false) { return KillTweensOf(target.Id(), complete); }
bool IsTweening(ObjectId target);

// Resumes a routine once the tween completes or is killed.
inline WaitAwaiter WaitForTween(Tween tween) { return tween.operator co_await(); }

// The game's start-up sizes the pool; a hint only.
void SetTweenCapacity(int tweens, int sequences);

}  // namespace engine
