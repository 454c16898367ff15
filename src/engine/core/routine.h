// Routines are C++20 coroutines advanced by the frame loop. A routine runs up
// to its first wait inside the call that starts it. It has an owner and ends
// with it; it may stop itself or destroy its owner. Pass arguments by value:
// a coroutine lambda's captures die with the lambda.
//
//   Routine Fade(Handle<Node> node) {
//     co_await WaitSeconds(0.5f);
//     co_await WaitUntil([=] { return !node; });
//     co_await OtherRoutine();   // runs as a child; resumes when it ends
//   }
//   Routines().Start(owner, Fade(node));
//
// GCC 12 destroys twice the arguments of a routine made inside a co_await
// expression when they own memory (a std::function, a vector). Make such a
// routine first, then await it:
//   Routine step = CoMove(path);
//   co_await std::move(step);
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Scheduler;
struct RoutineEntry;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;  // a parent waiting on this child
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using CoHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // Awaiting a routine starts it as a child under the same owner.
  struct ChildAwaiter {
    CoHandle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(CoHandle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() &&;

  CoHandle Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(CoHandle handle) : handle_(handle) {}
  CoHandle handle_;
};

// A started routine. Reads as done once it has ended or been stopped.
struct RoutineHandle {
  uint64_t id = 0;
  bool Running() const;
  void Stop() const;
  explicit operator bool() const { return Running(); }
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { Frame, Seconds, Realtime, Until, Child } kind = Kind::Frame;
  double until = 0;             // Seconds: scaled time; Realtime: unscaled time
  uint64_t afterFrame = 0;      // Frame: resume in a later frame than this
  std::function<bool()> ready;  // Until
};

struct WaitAwaiter {
  Wait wait;
  bool await_ready() const;
  void await_suspend(Routine::CoHandle h);
  void await_resume() const noexcept {}
};

// One frame.
WaitAwaiter NextFrame();
// Scaled game seconds; 0 or less still waits for the next frame.
WaitAwaiter WaitSeconds(double seconds);
// Unscaled seconds.
WaitAwaiter WaitRealtime(double seconds);
// Checked now and then once a frame until true.
WaitAwaiter WaitUntil(std::function<bool()> ready);

struct RoutineEntry {
  uint64_t id = 0;
  ObjectId owner;
  bool owned = false;
  Routine::CoHandle handle;
  Wait wait;
  uint64_t parent = 0;  // the routine that awaits this one
  uint64_t child = 0;   // the routine this one awaits
  bool dead = false;
  bool running = false;
};

// Delayed and repeated calls share the frame loop with routines.
struct TimerHandle {
  uint64_t id = 0;
  bool Pending() const;
  void Cancel() const;
};

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // An empty owner means the routine belongs to the Context itself.
  RoutineHandle Start(ObjectId owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(ObjectId owner) { KillOwnedBy(owner); }
  bool Running(uint64_t id) const;

  // A call after `seconds` of scaled (or unscaled) time; a callback whose
  // owner has gone is dropped.
  TimerHandle Delay(ObjectId owner, double seconds, std::function<void()> fn, bool unscaled = false);
  // First after `delay`, then every `interval` seconds.
  TimerHandle Repeat(ObjectId owner, double delay, double interval, std::function<void()> fn, bool unscaled = false);
  void Cancel(TimerHandle handle);
  bool Pending(uint64_t id) const;
  void CancelOwnedBy(ObjectId owner);

  // The Routines phase: resumes every routine whose wait has ended, then
  // fires due timers.
  void Tick();

  void KillOwnedBy(ObjectId owner);
  size_t RoutineCount() const;
  size_t TimerCount() const { return timers_.size(); }

  // Internal, for the awaiters.
  RoutineEntry* Find(uint64_t id);
  void Suspend(RoutineEntry& entry, Wait wait);
  bool StartChild(RoutineEntry& parent, Routine::CoHandle child);

 private:
  friend struct RoutineHandle;
  RoutineEntry* Adopt(ObjectId owner, bool owned, Routine::CoHandle handle, uint64_t parent);
  void Resume(RoutineEntry& entry);
  void Finish(uint64_t id);
  void Kill(RoutineEntry& entry);
  void Sweep();
  bool Ready(const RoutineEntry& entry) const;

  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  uint64_t nextId_ = 0;
  int depth_ = 0;

  struct Timer {
    uint64_t id;
    ObjectId owner;
    bool owned;
    double due;
    double interval;  // 0: once
    bool unscaled;
    std::function<void()> fn;
    bool dead = false;
  };
  std::vector<Timer> timers_;
  uint64_t nextTimer_ = 0;
};

Scheduler& Routines();

}  // namespace engine
