/*
 * Turns a source's settings into calls on the back end that the Audio service currently holds. A
 * channel is opened only by a Play that has a decoded clip, and its id counts only while the
 * stored epoch equals the service's. The setters and the stop and pause calls open nothing:
 * without a service or a channel they reach no back end, and the volume and loop they leave behind
 * are handed over by the next Play.
 */
#include "engine/media/audio_source.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/media/audio.h"
#include "engine/scene/node.h"

namespace engine {

// The channel and epoch keep their defaults of 0, so the copy opens a channel of its own; with a
// shared id, destroying one source would close the other's channel.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_), music_(other.music_) {}

AudioSource::~AudioSource() { CloseChannel(); }

Audio* AudioSource::FindAudio() { return Context::HasCurrent() ? Context::Current().FindService<Audio>() : nullptr; }

AudioChannelId AudioSource::Channel(Audio& audio, bool open) {
  // A stale id is dropped, not closed: in the new back end the same number may belong to another
  // source.
  if (channel_ && epoch_ != audio.Epoch()) channel_ = 0;
  if (!channel_ && open) {
    channel_ = audio.Backend().OpenChannel(music_ ? AudioChannelKind::Music : AudioChannelKind::Sound);
    epoch_ = audio.Epoch();
  }
  return channel_;
}

void AudioSource::CloseChannel() {
  Audio* audio = FindAudio();
  if (audio && Channel(*audio, false)) audio->Backend().CloseChannel(channel_);
  channel_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Audio* audio = FindAudio();
  if (audio && Channel(*audio, false)) audio->Backend().SetVolume(channel_, volume_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Audio* audio = FindAudio();
  if (audio && Channel(*audio, false)) audio->Backend().SetLoop(channel_, loop_);
}

void AudioSource::SetMusic(bool music) {
  if (music == music_) return;
  // A channel's kind is fixed when it is opened, so the old one goes and the next Play opens one
  // of the new kind.
  CloseChannel();
  music_ = music;
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    LogWarning("[AudioSource] cannot play a source that is disabled or inactive: " + GetNode().Path());
    return;
  }
  Audio& audio = TheAudio();
  AudioClipId clip = clip_ ? audio.Decoded(*clip_, music_) : 0;
  if (!clip) {
    // Silences the previous sound, which would otherwise play on after a failed Play.
    Stop();
    return;
  }
  audio.Backend().Play(Channel(audio, true), clip, volume_, loop_);
}

void AudioSource::Stop() {
  Audio* audio = FindAudio();
  if (audio && Channel(*audio, false)) audio->Backend().Stop(channel_);
}

void AudioSource::Pause() {
  Audio* audio = FindAudio();
  if (audio && Channel(*audio, false)) audio->Backend().Pause(channel_);
}

void AudioSource::UnPause() {
  Audio* audio = FindAudio();
  if (audio && Channel(*audio, false)) audio->Backend().Resume(channel_);
}

// Compares the epochs itself because Channel may reset the id, which a const method can't do.
bool AudioSource::IsPlaying() const {
  Audio* audio = FindAudio();
  if (!audio || !channel_ || epoch_ != audio->Epoch()) return false;
  return audio->Backend().IsPlaying(channel_);
}

}  // namespace engine
