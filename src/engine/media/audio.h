// The sound service of a Context: the back end, and clips by resource path.
//
// The host hands in the back end once at launch (SetBackend); until then,
// and whenever there is no sound device, NullAudioBackend keeps time
// silently. The back end's Update runs in the Render phase, after the
// frame's sources have been told what to play.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/media/audio_backend.h"
#include "engine/media/audio_clip.h"

namespace engine {

class Audio {
 public:
  // The file extensions a clip path is tried with, in order.
  static constexpr std::string_view kClipExtensions[] = {".ogg", ".wav"};

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Replaces the back end: whatever played stops, and clips and sources
  // load again in the new one when next played.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  // Bumped by SetBackend; ids from an older back end are stale.
  uint64_t Epoch() const { return epoch_; }

  // The clip at a resource path ("Audios/Sound/btn"), found through the
  // Context's Resources with kClipExtensions; the same clip every time for
  // the same path. Null, without a log, when no file is found: the caller
  // knows whether that is a fault.
  std::shared_ptr<AudioClip> LoadClip(std::string_view path);
  // A clip made from bytes in memory, found by LoadClip under `path` from
  // now on (generated sounds, tests).
  std::shared_ptr<AudioClip> AddClip(std::string path, std::string bytes);

  // The back-end id of the clip decoded as a sound or as a stream, decoding
  // it first if needed; 0 when it can't be (logged once per load).
  AudioClipId Decoded(AudioClip& clip, bool streamed);
  void Unload(AudioClip& clip);

 private:
  std::unique_ptr<AudioBackend> backend_;
  uint64_t epoch_ = 1;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

// The current Context's service, made on first use.
Audio& TheAudio();

}  // namespace engine
