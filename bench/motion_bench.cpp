// One full frame of a busy board: 500 nodes, 200 running tweens of every
// kind and 50 routines. The goal is at most 0.2 ms a frame, and no
// allocation once warmed up.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/routine.h"
#include "engine/motion/node_tweens.h"
#include "engine/motion/tween.h"
#include "engine/motion/tween_manager.h"
#include "engine/motion/tween_values.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kLong = 1e6f;  // seconds: nothing ends while measured

// Never ends. The board starts these with 0.05 to 0.24 s, so each wakes about every 3 to 15 frames
// instead of on every one.
Routine Ticker(double seconds) {
  for (;;) co_await WaitSeconds(seconds);
}

Routine EveryFrame() {
  for (;;) co_await NextFrame();
}

// The tween is taken by value: the coroutine keeps its own copy while suspended, where a reference
// to the caller's temporary would dangle.
Routine AwaitTween(Tween tween) { co_await tween; }

// context is declared before world, so it is constructed before TheWorld() is called; keep that
// order. The tween callbacks capture this, so the board must not be copied or moved.
struct BusyBoard {
  Context context;
  World& world = TheWorld();
  std::vector<Node*> nodes;
  // Changed by the callbacks of tween kind 5 and handed to DoNotOptimize at the end, so their work
  // has a visible result.
  float sink = 0;

  BusyBoard() {
    SetTweenCapacity(1250, 50);
    world.RegisterScene(0, "Game", [](Scene&) {});
    world.LoadScene(0);
    for (int cell = 0; cell < 20; ++cell) {  // 20 cells of 24 pieces, plus the cells: 500 nodes
      Node& root = world.CreateNode("cell");
      nodes.push_back(&root);
      for (int piece = 0; piece < 24; ++piece) nodes.push_back(&root.AddChild("piece"));
    }
    for (int i = 0; i < 200; ++i) {
      // Takes the odd indices 1 to 399, so no node gets two of these tweens. Cells start at every
      // 25th index, so a few of the nodes are cell roots, such as index 25 at i = 12.
      Node& node = *nodes[i * 2 + 1];
      glm::vec3 to(i % 7, i % 5, 0);
      // 200 tweens over 8 kinds make 25 of each.
      switch (i % 8) {
        case 0: MoveLocal(node, to, kLong).SetEase(Ease::Linear); break;
        case 1: Move(node, to, kLong).SetEase(Ease::InCubic); break;
        case 2: Scale(node, 2.0f, kLong).SetEase(Ease::OutBack); break;
        case 3: RotateLocal(node, {0, 0, 2160}, kLong).SetEase(Ease::OutCubic); break;
        case 4: MovePath(node, {{1, 0, 0}, {1, 0, -1}, {2, 0, -2}, {3, 0, -2}}, kLong).SetEase(Ease::Linear); break;
        case 5:
          TweenFromTo(0.0f, 1.0f, kLong, [this](float v) { sink += v; }).SetUpdate(true).OnUpdate([this] {
            sink -= 1;
          });
          break;
        case 6: PunchScale(node, {0.2f, 0.2f, 0}, kLong, 10, 1); break;
        case 7: {
          Sequence seq = NewSequence();
          seq.Append(Scale(node, 1.2f, kLong)).Join(MoveLocalY(node, 2, kLong)).AppendCallback([] {});
          break;
        }
      }
    }
    for (int i = 0; i < 20; ++i) Routines().Start({}, Ticker(0.05 + 0.01 * i));
    for (int i = 0; i < 15; ++i) Routines().Start({}, EveryFrame());
    // The delayed calls awaited here come on top of the 200 tweens above. With the two loops
    // before, this makes 20 + 15 + 15 = 50 routines.
    for (int i = 0; i < 15; ++i) Routines().Start({}, AwaitTween(DelayedCall(kLong, [] {})));
  }

  void Frame() {
    // A fixed step, so the work in a frame doesn't depend on how fast the machine is.
    context.Time().BeginFrame(1.0 / 60);
    context.RunFrame();
  }
};

void BM_BusyBoardFrame(benchmark::State& state) {
  BusyBoard board;
  // 120 frames are 2 s of board time, in which even the slowest ticker wakes several times.
  for (int i = 0; i < 120; ++i) board.Frame();  // warm up: every vector has grown to size
  uint64_t before = AllocationCount();
  for (auto _ : state) board.Frame();
  // Taken before the counters are filled in, since adding them may allocate too.
  uint64_t allocations = AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = static_cast<double>(Tweens().ActiveCount());
  state.counters["routines"] = static_cast<double>(Routines().RoutineCount());
  benchmark::DoNotOptimize(board.sink);
  if (allocations != 0) state.SkipWithError("a warmed-up frame allocated");
}
BENCHMARK(BM_BusyBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
