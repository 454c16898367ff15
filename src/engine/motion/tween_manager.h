// The tween manager: a Context service that owns every tween and advances
// them in Phase::Tweens. Tweens live in reusable slots, so a running frame
// allocates nothing.
//
// Timing: a tween counts time from the frame after the one it was made in.
// The Tweens phase of its own frame skips it, whatever phase made it, so a
// 0.5 s tween made in frame N first moves in frame N + 1 and ends in frame
// N + 30 at 60 frames a second. A tween within a microsecond of its end has
// ended, so sums of float frame times don't cost an extra frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/motion/tween_data.h"

namespace engine {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A capacity hint: room for this many tweens and sequences at once.
  void SetCapacity(int tweens, int sequences);

  // A new top-level tween, playing; returns its slot.
  uint32_t Create(TweenKind kind, float duration);
  TweenData* Find(uint32_t slot, uint32_t generation);
  TweenData& At(uint32_t slot) { return *slots_[slot]; }

  // Ends a tween: with `complete`, it first jumps to its end and runs its
  // completion. OnKill runs in both cases. Killing a sequence kills what it
  // holds.
  void Kill(uint32_t slot, bool complete);
  // Top-level tweens only; returns how many were killed.
  int KillById(int64_t id, bool complete);
  int KillByTarget(ObjectId target, bool complete);
  bool HasTweens(ObjectId target) const;

  // Sequences. False (and a warning) when the child has started, is nested
  // already, is gone, or the sequence has started.
  bool Nest(uint32_t sequence, uint32_t child, double at);
  void AddCallback(uint32_t sequence, double at, std::function<void()> fn);
  void Prepend(uint32_t sequence, double seconds);

  // The Tweens phase.
  void Update();
  size_t ActiveCount() const;

 private:
  void Step(uint32_t slot, double dt);
  void Begin(TweenData& t);
  void ApplyAt(uint32_t slot, double time);
  void Seek(uint32_t slot, double time);
  void Finish(uint32_t slot);
  void Call(uint32_t slot, std::function<void()> TweenData::*member, bool keep);
  void Sweep();

  std::vector<std::unique_ptr<TweenData>> slots_;  // 0 unused; addresses stay put
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;     // top-level tweens, in order of creation
  std::vector<uint32_t> releasing_;  // killed, cleared once no callback runs
  int depth_ = 0;                    // callbacks running
};

TweenManager& Tweens();

}  // namespace engine
