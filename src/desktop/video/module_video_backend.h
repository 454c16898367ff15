// The desktop's video decoding: an engine::VideoBackend that loads the
// decoder module (video_module_api.h) when a file is first opened, never
// before, so a launch that shows no video doesn't pay for the decoding
// libraries. The loading itself (tens of milliseconds) happens on the first
// stream's worker, not on the caller's thread. Closing the last open stream
// unloads the module again (a few milliseconds, on the closing thread); the
// next stream loads it anew.
//
//   ctx.SetService<engine::VideoBackend>(std::make_unique<ModuleVideoBackend>());
//
// Each open stream decodes on a worker thread of its own, a few frames
// ahead of playback; Poll and Advance only look at what is ready and return
// at once. When the worker falls behind, Advance keeps the last picture and
// catches up by dropping frames.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/video_stream.h"

namespace desktop {

struct VideoModule;

class ModuleVideoBackend final : public engine::VideoBackend {
 public:
  // Looks for the module in `folders`, in order; none given: beside the
  // executable, then one folder up (a test program in a build folder's
  // tests/ finds the module in the build folder).
  explicit ModuleVideoBackend(std::vector<std::filesystem::path> folders = {});
  ~ModuleVideoBackend() override;

  // Null, with the reason logged as a warning, when there is no module, or
  // when an earlier stream found that it can't be loaded. The first stream
  // loads it on its worker; a file that can't be decoded, or a module that
  // can't be loaded, gives a stream whose Poll turns Failed with the reason
  // in Error.
  std::unique_ptr<engine::VideoStream> Open(const std::filesystem::path& file) override;

  // Whether the module is loaded now.
  bool Loaded() const;
  // Where the module was looked for or found.
  const std::vector<std::filesystem::path>& Folders() const { return folders_; }

 private:
  std::vector<std::filesystem::path> folders_;
  // Shared with the open streams, so the module stays loaded until the last
  // one is closed even when the back end goes first.
  std::shared_ptr<VideoModule> module_;
};

}  // namespace desktop
