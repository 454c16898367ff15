// A sound or a piece of music, loaded by resource path through the Audio
// service (audio.h): TheAudio().LoadClip("Audios/Sound/btn").
//
// Loading reads the file; the back end decodes it when it is first played,
// whole for a sound source or as a stream for a music source. Unloading the
// audio data stops whatever plays the clip and frees the decoded data and
// the file's bytes; the next play loads them again.
#pragma once

#include <memory>
#include <string>

#include "engine/media/audio_backend.h"

namespace engine {

class Audio;

class AudioClip {
 public:
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The last name of the path: "btn" for "Audios/Sound/btn".
  const std::string& Name() const { return name_; }
  // The resource path it was loaded from.
  const std::string& Path() const { return path_; }
  // Seconds. Reads and decodes the clip if no play has yet; 0 when it can't
  // be decoded or the back end can't tell.
  double Length();

  // Reads and decodes it now, as a sound. False when it can't be read or
  // decoded (logged once until the next unload).
  bool LoadAudioData();
  void UnloadAudioData();
  // Decoded in either form.
  bool IsLoaded() const { return sound_ || stream_; }

 private:
  friend class Audio;
  AudioClip(Audio* audio, std::string path, std::shared_ptr<const std::string> bytes, bool fromFile);

  Audio* audio_;  // null once the service has gone
  std::string path_;
  std::string name_;
  std::shared_ptr<const std::string> bytes_;
  bool fromFile_;  // bytes can be read again after an unload
  AudioClipId sound_ = 0;
  AudioClipId stream_ = 0;
  double length_ = 0;
  bool failed_ = false;
};

}  // namespace engine
