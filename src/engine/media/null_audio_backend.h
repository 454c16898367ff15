// The back end without a sound device: nothing is heard, but channels keep
// time as if it were. A sound plays for its clip's length (read from the
// file's headers, audio_length.h) in real seconds of the Context's clock, so
// a headless run finds the same channels busy as a window would; a looping
// one plays until stopped.
#pragma once

#include <map>

#include "engine/media/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  bool HasDevice() const override { return false; }
  std::optional<AudioClipInfo> LoadClip(std::string_view name, std::shared_ptr<const std::string> bytes,
                                        bool streamed) override;
  void FreeClip(AudioClipId clip) override;
  AudioChannelId OpenChannel(AudioChannelKind kind) override;
  void CloseChannel(AudioChannelId channel) override { channels_.erase(channel); }
  void Play(AudioChannelId channel, AudioClipId clip, float volume, bool loop) override;
  void Stop(AudioChannelId channel) override;
  void Pause(AudioChannelId channel) override;
  void Resume(AudioChannelId channel) override;
  void SetVolume(AudioChannelId, float) override {}
  void SetLoop(AudioChannelId channel, bool loop) override;
  bool IsPlaying(AudioChannelId channel) const override;

 private:
  struct Clip {
    double length = 0;
    bool streamed = false;
  };
  struct Channel {
    AudioChannelKind kind = AudioChannelKind::Sound;
    AudioClipId clip = 0;
    double started = 0;  // seconds of the clock
    double pausedAt = -1;
    bool loop = false;
  };
  double Now() const;
  // Played on the channel, ignoring pause.
  double Elapsed(const Channel& channel) const;
  Channel* Find(AudioChannelId channel);

  std::map<AudioClipId, Clip> clips_;
  std::map<AudioChannelId, Channel> channels_;
  AudioClipId nextClip_ = 1;
  AudioChannelId nextChannel_ = 1;
};

}  // namespace engine
