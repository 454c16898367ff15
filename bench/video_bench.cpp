// The video decoder module: loading it, and decoding a guide clip's frames
// to RGBA, on the calling thread.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "desktop/video/video_module_api.h"
#include "engine/storage/assets_root.h"

namespace {

namespace fs = std::filesystem;

// The build folder: the benchmark program sits in its bench/.
fs::path BuildFolder() { return engine::ExecutableFolder().value_or(fs::path(".")).parent_path(); }

// Null comes back when the module can't be loaded, the entry symbol is absent or the entry returns
// null; `library` receives the dlopen handle, null if that failed.
const TumblecombVideoModuleApi* LoadApi(void** library) {
  *library = dlopen((BuildFolder() / TUMBLECOMB_VIDEO_MODULE_FILE).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!*library) return nullptr;
  auto entry = reinterpret_cast<TumblecombVideoEntry>(dlsym(*library, TUMBLECOMB_VIDEO_ENTRY));
  return entry ? entry(TUMBLECOMB_VIDEO_API_VERSION) : nullptr;
}

void BM_VideoDecodeGuideFrame(benchmark::State& state) {
  void* library = nullptr;
  const TumblecombVideoModuleApi* api = LoadApi(&library);
  if (!api) return state.SkipWithError("no decoder module in the build folder");
  char error[256] = {};
  const fs::path clip = BuildFolder() / "assets/Videos/video_wood.mp4";
  TumblecombVideoDecoder* decoder = api->open(clip.c_str(), error, sizeof error);
  if (!decoder) return state.SkipWithError(error);
  // Four bytes a pixel, allocated once and reused for each frame. The cast comes first, so the
  // product is computed in size_t: 640 by 360 would give 921600 bytes.
  std::vector<uint8_t> rgba(static_cast<size_t>(api->width(decoder)) * api->height(decoder) * 4);
  double seconds = 0, duration = 0;
  for (auto _ : state) {
    // Any result but a frame rewinds the clip with the timer stopped, so the iteration count may
    // exceed the clip's length.
    if (api->next(decoder, rgba.data(), &seconds, &duration, error, sizeof error) != TUMBLECOMB_VIDEO_FRAME) {
      state.PauseTiming();
      api->rewind(decoder, error, sizeof error);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(rgba.data());
  }
  api->close(decoder);
}
BENCHMARK(BM_VideoDecodeGuideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
