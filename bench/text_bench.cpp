// Shaping and laying out one UI line of text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/context.h"
#include "engine/graphics/text/text_system.h"

namespace engine {
namespace {

// 30 characters, about a button's or a toast's worth.
constexpr std::string_view kLine = "Tap a pile to pull its colours";

void BM_LayoutLine(benchmark::State& state) {
  Context context;
  TextStyle style{.size = 40};
  Layout(kLine, style);  // fonts open and glyphs rasterise once, outside the loop
  for (auto _ : state) benchmark::DoNotOptimize(Layout(kLine, style));
}
BENCHMARK(BM_LayoutLine);

// A text not seen before, so shaping runs every time (a counter ticking).
void BM_LayoutFreshLine(benchmark::State& state) {
  Context context;
  TextStyle style{.size = 40};
  Layout(kLine, style);
  int n = 0;
  std::string text;
  for (auto _ : state) {
    text = "Tap a pile to pull " + std::to_string(1000000 + n++) + " tiles";  // 30 characters
    benchmark::DoNotOptimize(Layout(text, style));
  }
}
BENCHMARK(BM_LayoutFreshLine);

void BM_LayoutWrappedCentered(benchmark::State& state) {
  Context context;
  TextStyle style{.size = 40, .boxWidth = 300, .align = HAlign::Center, .wrap = true};
  Layout(kLine, style);
  for (auto _ : state) benchmark::DoNotOptimize(Layout(kLine, style));
}
BENCHMARK(BM_LayoutWrappedCentered);

void BM_MeasureBestFit(benchmark::State& state) {
  Context context;
  TextStyle style{.size = 64, .boxWidth = 400, .boxHeight = 80, .bestFit = true, .minSize = 24};
  for (auto _ : state) benchmark::DoNotOptimize(Measure(kLine, style));
}
BENCHMARK(BM_MeasureBestFit);

void BM_LayoutMixedScripts(benchmark::State& state) {
  Context context;
  constexpr std::string_view kMixed = "Level 12 · العربية · हिन्दी · 日本語";
  TextStyle style{.size = 40};
  Layout(kMixed, style);
  for (auto _ : state) benchmark::DoNotOptimize(Layout(kMixed, style));
}
BENCHMARK(BM_LayoutMixedScripts);

}  // namespace
}  // namespace engine
