// What decodes video: the host installs a VideoBackend as a service of the
// Context (SetService<VideoBackend>). The desktop's decoder lives in a
// module loaded the first time a stream is opened, so a game that shows no
// video never loads it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/texture.h"

namespace engine {

enum class VideoPrepare : uint8_t { Preparing, Ready, Failed };

// One open file. Every call returns at once; decoding may go on elsewhere.
class VideoStream {
 public:
  virtual ~VideoStream() = default;

  // Ready once the size is known and the first frame is decoded.
  virtual VideoPrepare Poll() = 0;
  // Why it failed; empty otherwise.
  virtual std::string Error() const = 0;
  // Pixels; zero until ready.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  struct Step {
    std::optional<Image> frame;  // the picture, when it changed
    bool reachedEnd = false;     // the end was passed during the step
  };
  // Moves playback on by `seconds`. Past the end it stays on the last
  // frame, or, when `loop`, goes on from the start.
  virtual Step Advance(double seconds, bool loop) = 0;
  // Back to the first frame.
  virtual void Rewind() = 0;
};

class VideoBackend {
 public:
  virtual ~VideoBackend() = default;
  // Starts opening a local file. Null when no decoder can be had (the
  // reason logged by the back end).
  virtual std::unique_ptr<VideoStream> Open(const std::filesystem::path& file) = 0;
};

}  // namespace engine
