/*
 * Drives routines, timers and signals through a Context whose time moves only when a test calls
 * Frame, so the expected counts are exact. Work started with an owner's id must stop once that
 * Object is destroyed; an empty id ties it to no owner.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/signal.h"

namespace engine {
namespace {

struct Owner : Object {};

// The clock moves first, so that Tick judges the waits by the new frame's time.
void Frame(Context& ctx, double dt = 1.0 / 60) {
  ctx.Time().BeginFrame(dt);
  ctx.Routines().Tick();
}

// *n tells the stage: 1 while waiting, 2 when done. It must outlive the routine.
Routine Count(int* n, double seconds) {
  ++*n;
  co_await WaitSeconds(seconds);
  ++*n;
}

Routine Parent(std::vector<int>* order) {
  order->push_back(1);
  // The child keeps a pointer into the vector, which holds because nothing is appended until the
  // child has ended. The list goes {1, 0}, {1, 1} at the first wait, {1, 2} after it, then {1, 2,
  // 2}.
  co_await Count(&order->emplace_back(0), 0.1);
  order->push_back(2);
}

TEST(Routine, RunsToItsFirstWaitInsideStartThenResumesWhenTheWaitEnds) {
  Context ctx;
  int n = 0;
  auto handle = ctx.Routines().Start({}, Count(&n, 0.05));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(handle.Running());
  Frame(ctx);
  Frame(ctx);
  EXPECT_EQ(n, 1);
  // Two frames make 0.033 s, short of 0.05. The third lands right on it, so a fourth keeps
  // rounding out of the result.
  Frame(ctx);
  Frame(ctx);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(handle.Running());
}

TEST(Routine, AwaitedChildRunsUnderTheParentAndResumesIt) {
  Context ctx;
  std::vector<int> order;
  ctx.Routines().Start({}, Parent(&order));
  EXPECT_EQ(order, (std::vector<int>{1, 1}));
  for (int i = 0; i < 10; ++i) Frame(ctx);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST(Routine, EndsWithItsOwnerAndNeverTouchesItAgain) {
  Context ctx;
  auto owner = std::make_unique<Owner>();
  int n = 0;
  ctx.Routines().Start(owner->Id(), Count(&n, 0.0));
  owner.reset();
  Frame(ctx);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ctx.Routines().RoutineCount(), 0u);
}

Routine StopsItself(int* n, RoutineHandle* self) {
  ++*n;
  // Lets Start return and the caller store the handle before *self is used.
  co_await NextFrame();
  self->Stop();
  ++*n;  // runs on to its next wait, then ends there
  co_await NextFrame();
  ++*n;
}

TEST(Routine, MayStopItself) {
  Context ctx;
  int n = 0;
  RoutineHandle self;
  self = ctx.Routines().Start({}, StopsItself(&n, &self));
  Frame(ctx);
  Frame(ctx);
  Frame(ctx);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(self.Running());
}

TEST(Routine, WaitUntilGoesOnAtOnceWhenAlreadyTrue) {
  Context ctx;
  bool flag = true;
  int n = 0;
  // Pointers come in as parameters because a coroutine copies those into its frame, while captures
  // would stay in the lambda object.
  auto co = [](bool* flag, int* n) -> Routine {
    co_await WaitUntil([flag] { return *flag; });
    ++*n;
  };
  ctx.Routines().Start({}, co(&flag, &n));
  EXPECT_EQ(n, 1);
}

TEST(Timer, DelayedAndRepeatedCallsFollowScaledTimeAndTheirOwner) {
  Context ctx;
  auto owner = std::make_unique<Owner>();
  int once = 0, repeated = 0;
  ctx.Routines().Delay({}, 0.1, [&] { ++once; });
  ctx.Routines().Repeat(owner->Id(), 0.0, 0.05, [&] { ++repeated; });
  for (int i = 0; i < 14; ++i) Frame(ctx, 0.0125);  // 0.175 s
  EXPECT_EQ(once, 1);
  // Calls fall due at 0, 0.05, 0.1 and 0.15 s. Stopping at 0.175, midway to the next, keeps
  // rounding from changing the count.
  EXPECT_EQ(repeated, 4);
  owner.reset();
  for (int i = 0; i < 12; ++i) Frame(ctx, 0.0125);
  EXPECT_EQ(repeated, 4);
}

TEST(Signal, ListenersMayUnsubscribeOrSubscribeWhileItFires) {
  Context ctx;
  Signal<int> signal;
  std::vector<int> seen;
  SubscriptionId second = 0;
  signal.Subscribe([&](int v) {
    seen.push_back(v);
    signal.Unsubscribe(second);
    signal.Subscribe([&](int w) { seen.push_back(100 + w); });
  });
  second = signal.Subscribe([&](int v) { seen.push_back(-v); });
  signal.Emit(1);
  // The first listener removes the second before its turn, and the one it adds has to wait for the
  // next Emit.
  EXPECT_EQ(seen, (std::vector<int>{1}));
  auto owner = std::make_unique<Owner>();
  signal.Subscribe(owner->Id(), [&](int) { seen.push_back(7); });
  owner.reset();
  seen.clear();
  signal.Emit(2);
  // The listener added during Emit(1) now gives 102. The one added during this Emit stays silent,
  // as does the destroyed owner's.
  EXPECT_EQ(seen, (std::vector<int>{2, 102}));
}

}  // namespace
}  // namespace engine
