// The whole game at rest, through the real renderer: once settled, a frame
// in which nothing changes allocates nothing and draws nothing.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "session.h"

namespace {

void BM_StillFrameOfTheGame(benchmark::State& state) {
  drive::DriveOptions options;
  options.logToStderr = false;
  auto opened = drive::Session::Open(std::move(options));
  if (!opened.session) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  drive::Session& session = *opened.session;
  session.RunFrames(240);  // the start-up animations end, every buffer has grown
  uint64_t drawn = 0;
  uint64_t before = AllocationCount();
  for (auto _ : state) drawn += session.Runner().Frame(drive::Session::kFrameSeconds) ? 1 : 0;
  uint64_t allocations = AllocationCount() - before;
  double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["drawn_per_frame"] = static_cast<double>(drawn) / frames;
  if (allocations != 0) state.SkipWithError("a still frame allocated");
  if (drawn != 0) state.SkipWithError("a still frame was drawn");
}
// Ten seconds of frames: the game's once-a-minute daily check reads the
// records (and allocates) on a frame of its own, outside this window.
BENCHMARK(BM_StillFrameOfTheGame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
