// A component that plays one clip at a time on a channel of its own.
//
//   auto& music = node.Add<AudioSource>();
//   music.SetMusic(true);
//   music.SetClip(TheAudio().LoadClip("Audios/song/bg_music"));
//   music.Play();
//   music.SetLoop(true);  // same frame: the first play already loops
//
// A source stops when it is disabled or its node deactivated, and a source
// that is not active and enabled doesn't play.
#pragma once

#include <memory>

#include "engine/media/audio_backend.h"
#include "engine/media/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class Audio;

class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  // The settings, not the sound playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // A different clip stops what plays.
  void SetClip(std::shared_ptr<AudioClip> clip);
  // 0 to 1, clamped; applies at once to what plays.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  // A music source streams its clip on the one music channel; of two music
  // sources, the one that played last has it. Changing this stops the source.
  bool IsMusic() const { return music_; }
  void SetMusic(bool music);

  // From the start. Without a clip, or with one that can't be decoded, it
  // stops and plays nothing.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Started, and neither finished, stopped nor paused.
  bool IsPlaying() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  // The service, or null while the Context goes.
  static Audio* FindAudio();
  // The channel in the current back end, opened on demand.
  AudioChannelId Channel(Audio& audio, bool open);
  void CloseChannel();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool music_ = false;
  AudioChannelId channel_ = 0;
  uint64_t epoch_ = 0;  // of the back end that opened channel_
};

}  // namespace engine
