/*
 * Turns calls on handles into work on the pooled tweens of the TweenManager. A handle is only a
 * slot and a generation, looked up afresh by Find, so a stale one finds nothing and the call has
 * no effect. The builders create a slot, fill in its data and return a handle; the Sequence
 * methods mostly choose a start time and leave the placing to the manager.
 */
#include "engine/motion/tween.h"

#include "engine/core/context.h"
#include "engine/motion/tween_manager.h"
#include "engine/motion/tween_values.h"

namespace engine {

namespace tween_detail {

TweenData* Find(uint32_t slot, uint32_t generation) {
  if (!Context::HasCurrent()) return nullptr;
  TweenManager* manager = Context::Current().FindService<TweenManager>();
  return manager ? manager->Find(slot, generation) : nullptr;
}

void Kill(uint32_t slot, uint32_t generation, bool complete) {
  // The manager's Kill takes a bare slot, so the generation is checked first; otherwise a stale
  // handle would kill whichever tween uses the slot now.
  if (Find(slot, generation)) Tweens().Kill(slot, complete);
}

void SetLink(TweenData& t, ObjectId link) {
  t.link = link;
  // An empty link leaves `linked` false, so Update doesn't take it for a destroyed object.
  t.linked = static_cast<bool>(link);
}

Tween MakeValue(bool integer, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                const glm::vec4* from, glm::vec4 to, float duration) {
  TweenManager& manager = Tweens();
  uint32_t slot = manager.Create(TweenKind::Value, duration);
  TweenData& t = manager.At(slot);
  t.integer = integer;
  t.get = std::move(get);
  t.set = std::move(set);
  // Without a start value, Begin reads one through `get` when the tween starts.
  if (from) {
    t.from = *from;
    t.hasFrom = true;
  }
  t.to = to;
  return Tween(slot, t.generation);
}

}  // namespace tween_detail

Sequence& Sequence::Append(Tween tween) {
  if (TweenData* s = Data(); s && tween.IsActive()) Tweens().Nest(slot_, tween.Slot(), s->duration);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  // After appending 1 s and then 0.5 s to an empty sequence, the second starts at 1 and so does a
  // tween joined next.
  if (TweenData* s = Data(); s && tween.IsActive()) Tweens().Nest(slot_, tween.Slot(), s->lastAt);
  return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
  if (Data() && tween.IsActive()) Tweens().Nest(slot_, tween.Slot(), at);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenData* s = Data(); s && !s->started && seconds > 0) {
    // The gap counts as the last item, so a Join after it starts with the gap.
    s->lastAt = s->duration;
    s->duration += seconds;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (Data()) Tweens().Prepend(slot_, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenData* s = Data()) Tweens().AddCallback(slot_, s->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (Data()) Tweens().AddCallback(slot_, at, std::move(fn));
  return *this;
}

Sequence NewSequence() {
  TweenManager& manager = Tweens();
  uint32_t slot = manager.Create(TweenKind::Sequence, 0);
  return Sequence(slot, manager.At(slot).generation);
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
  TweenManager& manager = Tweens();
  uint32_t slot = manager.Create(TweenKind::Callback, seconds);
  TweenData& t = manager.At(slot);
  // The call is the completion callback, so killing with `complete` runs it early and a plain kill
  // drops it.
  t.onComplete = std::move(fn);
  t.unscaled = unscaled;
  return Tween(slot, t.generation);
}

int KillTweensById(int64_t id, bool complete) {
  auto* manager = Context::HasCurrent() ? Context::Current().FindService<TweenManager>() : nullptr;
  return manager ? manager->KillById(id, complete) : 0;
}

int KillTweensOf(ObjectId target, bool complete) {
  auto* manager = Context::HasCurrent() ? Context::Current().FindService<TweenManager>() : nullptr;
  return manager ? manager->KillByTarget(target, complete) : 0;
}

bool IsTweening(ObjectId target) {
  auto* manager = Context::HasCurrent() ? Context::Current().FindService<TweenManager>() : nullptr;
  return manager && manager->HasTweens(target);
}

void SetTweenCapacity(int tweens, int sequences) { Tweens().SetCapacity(tweens, sequences); }

}  // namespace engine
