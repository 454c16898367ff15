// What plays sound: decoded clips on channels. The desktop has one over
// SDL_mixer; without a sound device the game runs on NullAudioBackend.
//
// Sources (audio_source.h) each own one channel. Sound channels mix freely;
// music channels share the one music stream: a music channel that starts
// takes the stream from the one that had it.
//
// Calls made during a frame take effect when Update runs at its end, so a
// sound started and then set to loop in the same frame starts looping. What
// a channel was asked to do reads back at once: IsPlaying is true right
// after Play.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 0 is never a valid id.
using AudioClipId = uint32_t;
using AudioChannelId = uint32_t;

enum class AudioChannelKind : uint8_t { Sound, Music };

struct AudioClipInfo {
  AudioClipId id = 0;
  double lengthSeconds = 0;  // 0 when the back end can't tell
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // True when sound reaches a device.
  virtual bool HasDevice() const = 0;

  // Decodes the bytes of an Ogg Vorbis or WAV file. A sound clip is decoded
  // whole; a streamed clip (for the music channel) as it plays, so the back
  // end keeps `bytes` for as long as the clip lives. `name` is for logs and
  // recorders. Empty when the bytes can't be decoded.
  virtual std::optional<AudioClipInfo> LoadClip(std::string_view name, std::shared_ptr<const std::string> bytes,
                                                bool streamed) = 0;
  // Stops every channel playing the clip (with a short fade) and frees it
  // once it is silent.
  virtual void FreeClip(AudioClipId clip) = 0;

  virtual AudioChannelId OpenChannel(AudioChannelKind kind) = 0;
  // Stops it and forgets the id.
  virtual void CloseChannel(AudioChannelId channel) = 0;

  // From the start, cutting off (with a short fade) what the channel was
  // playing. Volume 0 to 1. A streamed clip plays only on a music channel, a
  // sound clip only on a sound channel; a mismatch plays nothing.
  virtual void Play(AudioChannelId channel, AudioClipId clip, float volume, bool loop) = 0;
  // Fades out over a few milliseconds, so nothing clicks.
  virtual void Stop(AudioChannelId channel) = 0;
  virtual void Pause(AudioChannelId channel) = 0;
  virtual void Resume(AudioChannelId channel) = 0;
  virtual void SetVolume(AudioChannelId channel, float volume) = 0;
  // Takes effect if the sound has not started yet (this frame), else from
  // the next Play.
  virtual void SetLoop(AudioChannelId channel, bool loop) = 0;
  // Started and neither finished, stopped nor paused.
  virtual bool IsPlaying(AudioChannelId channel) const = 0;

  // Once a frame, at its end.
  virtual void Update() {}
};

}  // namespace engine
