/*
 * Runs coroutines and timed calls from the current Context's frame loop. Start moves a routine's
 * frame into an entry and resumes it up to its first wait; the awaiter stores that wait in the
 * entry, and Tick resumes entries whose wait has ended, then fires due timers. An awaited routine
 * gets its own entry, linked to its parent by id, and the parent goes on when the child finishes
 * or is killed. Ended entries and timers are marked dead first and erased later by Sweep. Frame
 * waits compare the Clock's frame count, so BeginFrame must come before each Tick.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"

namespace engine {

Scheduler& Routines() { return Context::Current().Routines(); }

// Logs what escaped the routine's body. The coroutine then reaches its final suspend like one that
// returned, so Finish still lets a waiting parent go on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("[Routine] ended by an exception: ") + e.what());
  } catch (...) {
    LogError("[Routine] ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{Release()}; }

// False resumes the parent at once, true leaves it suspended. The answer comes after the child has
// already run to its first wait or its end.
bool Routine::ChildAwaiter::await_suspend(CoHandle parent) {
  RoutineEntry* entry = parent.promise().entry;
  if (!entry) {  // not run by the scheduler: nothing can resume it
    child.destroy();
    return false;
  }
  return Routines().StartChild(*entry, child);
}

// A handle may outlive the Context; without one it reads as not running.
bool RoutineHandle::Running() const { return Context::HasCurrent() && Routines().Running(id); }
void RoutineHandle::Stop() const {
  if (Context::HasCurrent()) Routines().Stop(*this);
}

bool TimerHandle::Pending() const { return Context::HasCurrent() && Routines().Pending(id); }
void TimerHandle::Cancel() const {
  if (Context::HasCurrent()) Routines().Cancel(*this);
}

// A condition that already holds causes no suspension; frame and timed waits always suspend.
bool WaitAwaiter::await_ready() const { return wait.kind == Wait::Kind::Until && wait.ready(); }

void WaitAwaiter::await_suspend(Routine::CoHandle h) {
  if (RoutineEntry* entry = h.promise().entry) Routines().Suspend(*entry, std::move(wait));
}

WaitAwaiter NextFrame() { return {Wait{Wait::Kind::Frame}}; }
WaitAwaiter WaitSeconds(double seconds) { return {Wait{Wait::Kind::Seconds, seconds}}; }
WaitAwaiter WaitRealtime(double seconds) { return {Wait{Wait::Kind::Realtime, seconds}}; }
WaitAwaiter WaitUntil(std::function<bool()> ready) {
  Wait wait{Wait::Kind::Until};
  wait.ready = std::move(ready);
  return {std::move(wait)};
}

Scheduler::~Scheduler() {
  for (auto& e : entries_) e->dead = true;
  for (auto& e : entries_)
    if (e->handle) {
      auto h = e->handle;
      e->handle = {};
      h.destroy();
    }
}

RoutineEntry* Scheduler::Adopt(ObjectId owner, bool owned, Routine::CoHandle handle, uint64_t parent) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = ++nextId_;
  entry->owner = owner;
  entry->owned = owned;
  entry->handle = handle;
  entry->parent = parent;
  handle.promise().entry = entry.get();
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

RoutineHandle Scheduler::Start(ObjectId owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return {};
  if (owner && !IsAlive(owner)) {
    handle.destroy();
    return {};
  }
  RoutineEntry* entry = Adopt(owner, static_cast<bool>(owner), handle, 0);
  uint64_t id = entry->id;
  Resume(*entry);
  Sweep();
  return {id};
}

bool Scheduler::StartChild(RoutineEntry& parent, Routine::CoHandle child) {
  uint64_t parentId = parent.id;
  RoutineEntry* entry = Adopt(parent.owner, parent.owned, child, 0);
  uint64_t childId = entry->id;
  // The two are linked only after this first run, so a child that ends at once doesn't make Finish
  // resume a parent still inside its co_await.
  Resume(*entry);
  RoutineEntry* still = Find(childId);
  RoutineEntry* p = Find(parentId);
  if (!still || still->dead) return !p || p->dead;  // ended at once: the parent goes on
  // The child's first run may have stopped the parent. Returning true keeps the parent suspended,
  // so the Resume that is running it sees the dead mark and destroys it.
  if (!p || p->dead) {
    Kill(*still);
    return true;
  }
  still->parent = parentId;
  p->child = childId;
  p->wait = Wait{Wait::Kind::Child};
  return true;
}

RoutineEntry* Scheduler::Find(uint64_t id) {
  if (id == 0) return nullptr;
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

bool Scheduler::Running(uint64_t id) const {
  if (id == 0) return false;
  for (auto& e : entries_)
    if (e->id == id) return !e->dead;
  return false;
}

void Scheduler::Suspend(RoutineEntry& entry, Wait wait) {
  Clock& clock = Context::Current().Time();
  entry.wait = std::move(wait);
  // A wait can't end in the frame recorded here, even for zero seconds. For timed waits, until
  // arrives as a duration and becomes a point in time: WaitSeconds(0.5) begun at time 10 ends at
  // 10.5.
  entry.wait.afterFrame = clock.FrameCount();
  if (entry.wait.kind == Wait::Kind::Seconds) entry.wait.until += clock.Time();
  if (entry.wait.kind == Wait::Kind::Realtime) entry.wait.until += clock.UnscaledTime();
}

void Scheduler::Resume(RoutineEntry& entry) {
  uint64_t id = entry.id;
  entry.running = true;
  ++depth_;
  entry.handle.resume();
  --depth_;
  // The entry pointer stays valid: entries are only erased by Sweep at depth 0.
  entry.running = false;
  if (entry.handle.done()) {
    Finish(id);
  } else if (entry.dead) {
    // Kill only marks a running routine. Now that it has suspended, its frame can be destroyed.
    Kill(entry);
  }
}

void Scheduler::Finish(uint64_t id) {
  RoutineEntry* entry = Find(id);
  if (!entry) return;
  uint64_t parent = entry->parent;
  entry->dead = true;
  if (entry->handle) {
    auto h = entry->handle;
    entry->handle = {};
    h.destroy();
  }
  // The child's locals are already destroyed when the parent goes on. If that ends the parent too,
  // its own parent follows the same way.
  if (RoutineEntry* p = Find(parent); p && !p->dead && p->child == id) {
    p->child = 0;
    Resume(*p);
  }
}

void Scheduler::Kill(RoutineEntry& entry) {
  entry.dead = true;
  if (entry.running) return;  // destroyed once it suspends
  uint64_t child = entry.child;
  uint64_t parent = entry.parent;
  uint64_t id = entry.id;
  if (entry.handle) {
    auto h = entry.handle;
    entry.handle = {};
    h.destroy();
  }
  // This entry is already marked dead, so killing its child doesn't resume it.
  if (RoutineEntry* c = Find(child); c && !c->dead) Kill(*c);
  // A stopped child lets its parent go on, as if it had ended.
  if (RoutineEntry* p = Find(parent); p && !p->dead && p->child == id) {
    p->child = 0;
    if (!p->running) Resume(*p);
  }
}

void Scheduler::Stop(RoutineHandle handle) {
  if (RoutineEntry* entry = Find(handle.id); entry && !entry->dead) Kill(*entry);
  Sweep();
}

// Reached from an object's destructor through the Context. A routine that destroys its own owner
// is still running at this point, so it is only marked here and goes once it suspends.
void Scheduler::KillOwnedBy(ObjectId owner) {
  if (!owner) return;
  std::vector<RoutineEntry*> owned;
  for (auto& e : entries_)
    if (!e->dead && e->owned && e->owner == owner) {
      e->dead = true;  // mark all first, so no parent is resumed into a dead owner
      owned.push_back(e.get());
    }
  for (RoutineEntry* e : owned) Kill(*e);
  CancelOwnedBy(owner);
  Sweep();
}

bool Scheduler::Ready(const RoutineEntry& entry) const {
  Clock& clock = Context::Current().Time();
  const Wait& w = entry.wait;
  switch (w.kind) {
    case Wait::Kind::Frame: return clock.FrameCount() > w.afterFrame;
    case Wait::Kind::Seconds: return clock.FrameCount() > w.afterFrame && clock.Time() >= w.until - 1e-6;
    case Wait::Kind::Realtime: return clock.FrameCount() > w.afterFrame && clock.UnscaledTime() >= w.until - 1e-6;
    // No frame check here: a condition awaited earlier in a frame can let the routine go on in
    // that frame's Tick.
    case Wait::Kind::Until: return w.ready();
    case Wait::Kind::Child: return false;
  }
  return false;
}

void Scheduler::Tick() {
  ++depth_;
  // The count is fixed up front: routines started during this loop have already run to their first
  // wait and are first checked in the next Tick.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.dead || e.running || e.child || !e.handle) continue;
    if (e.owned && !IsAlive(e.owner)) {
      Kill(e);
      continue;
    }
    if (Ready(e)) Resume(e);
  }
  Clock& clock = Context::Current().Time();
  size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    if (timers_[i].dead) continue;
    if (timers_[i].owned && !IsAlive(timers_[i].owner)) {
      timers_[i].dead = true;
      continue;
    }
    double now = timers_[i].unscaled ? clock.UnscaledTime() : clock.Time();
    if (now < timers_[i].due - 1e-6) continue;  // a running total of frame steps falls just short
    auto fn = timers_[i].fn;                    // the vector may grow during the call
    // The next due time builds on the last one, not on now, so late frames cause no drift: due
    // 1.0, interval 0.5 and now 1.3 give 1.5. After a long frame, missed calls catch up one per
    // Tick.
    if (timers_[i].interval > 0) timers_[i].due += timers_[i].interval;
    else timers_[i].dead = true;
    fn();
  }
  --depth_;
  Sweep();
}

// Tick and Resume hold references and indices into these vectors, so nothing is erased until the
// outermost of them has returned.
void Scheduler::Sweep() {
  if (depth_ != 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running; });
  std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

size_t Scheduler::RoutineCount() const {
  size_t n = 0;
  for (auto& e : entries_) n += !e->dead;
  return n;
}

TimerHandle Scheduler::Delay(ObjectId owner, double seconds, std::function<void()> fn, bool unscaled) {
  Clock& clock = Context::Current().Time();
  double now = unscaled ? clock.UnscaledTime() : clock.Time();
  timers_.push_back({++nextTimer_, owner, static_cast<bool>(owner), now + seconds, 0, unscaled, std::move(fn)});
  return {nextTimer_};
}

TimerHandle Scheduler::Repeat(ObjectId owner, double delay, double interval, std::function<void()> fn, bool unscaled) {
  TimerHandle handle = Delay(owner, delay, std::move(fn), unscaled);
  // Delay has just appended the timer, so it is the last one. An interval of 0 would mean a single
  // call, hence the tiny positive value.
  timers_.back().interval = interval > 0 ? interval : 1e-6;
  return handle;
}

void Scheduler::Cancel(TimerHandle handle) {
  for (auto& t : timers_)
    if (t.id == handle.id) t.dead = true;
  Sweep();
}

bool Scheduler::Pending(uint64_t id) const {
  for (auto& t : timers_)
    if (t.id == id) return !t.dead;
  return false;
}

// Only marks the timers; the next Sweep at depth 0 erases them.
void Scheduler::CancelOwnedBy(ObjectId owner) {
  for (auto& t : timers_)
    if (t.owned && t.owner == owner) t.dead = true;
}

}  // namespace engine
