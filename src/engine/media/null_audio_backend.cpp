/*
 * Simulates playback by arithmetic on clock readings: nothing advances per frame, and whether a
 * channel is busy is worked out when asked. Clip 0 marks a silent channel; for the others the
 * start time, pause time, loop flag and the clip's length decide. Ids count up from 1, which
 * leaves 0 free to mean none.
 */
#include "engine/media/null_audio_backend.h"

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/media/audio_length.h"

namespace engine {

std::optional<AudioClipInfo> NullAudioBackend::LoadClip(std::string_view, std::shared_ptr<const std::string> bytes,
                                                        bool streamed) {
  // Bytes whose length can't be read still get an id, with length 0: such a clip is over at once
  // unless it loops.
  double length = bytes ? ProbeAudioLength(*bytes).value_or(0) : 0;
  AudioClipId id = nextClip_++;
  clips_[id] = {length, streamed};
  return AudioClipInfo{id, length};
}

void NullAudioBackend::FreeClip(AudioClipId clip) {
  // Channels let go of the clip first, so none is left holding an id that is no longer in the map.
  for (auto& [id, channel] : channels_)
    if (channel.clip == clip) channel.clip = 0;
  clips_.erase(clip);
}

AudioChannelId NullAudioBackend::OpenChannel(AudioChannelKind kind) {
  AudioChannelId id = nextChannel_++;
  channels_[id].kind = kind;
  return id;
}

void NullAudioBackend::Play(AudioChannelId id, AudioClipId clip, float, bool loop) {
  Channel* channel = Find(id);
  if (!channel) return;
  auto it = clips_.find(clip);
  bool fits = it != clips_.end() && it->second.streamed == (channel->kind == AudioChannelKind::Music);
  // Only a play that fits takes the stream; a mismatch silences this channel and leaves the other
  // music alone.
  if (fits && channel->kind == AudioChannelKind::Music) {
    // The music stream has one owner.
    for (auto& [other, state] : channels_)
      if (other != id && state.kind == AudioChannelKind::Music) state.clip = 0;
  }
  channel->clip = fits ? clip : 0;
  channel->started = Now();
  channel->pausedAt = -1;
  channel->loop = loop;
}

void NullAudioBackend::Stop(AudioChannelId id) {
  if (Channel* channel = Find(id)) channel->clip = 0;
}

void NullAudioBackend::Pause(AudioChannelId id) {
  Channel* channel = Find(id);
  // A second Pause keeps the first pause time, so Resume leaves out the whole silent stretch.
  if (channel && channel->clip && channel->pausedAt < 0) channel->pausedAt = Now();
}

void NullAudioBackend::Resume(AudioChannelId id) {
  Channel* channel = Find(id);
  if (!channel || channel->pausedAt < 0) return;
  // Moves the start forward by the time spent paused: started at 10, paused at 12 and resumed at
  // 15 gives a start of 13, so 2 seconds have been played, as before the pause.
  channel->started += Now() - channel->pausedAt;
  channel->pausedAt = -1;
}

void NullAudioBackend::SetLoop(AudioChannelId id, bool loop) {
  Channel* channel = Find(id);
  if (!channel) return;
  // A sound that has already ended stays ended; one started this very
  // moment takes the new setting, as on a device.
  if (channel->clip && !channel->loop && Elapsed(*channel) > 0 && !IsPlaying(id)) channel->clip = 0;
  channel->loop = loop;
}

// The end of a sound is computed, not recorded: a finished channel still holds its clip id, and
// setting its loop flag alone would make it count as playing again.
bool NullAudioBackend::IsPlaying(AudioChannelId id) const {
  auto it = channels_.find(id);
  if (it == channels_.end() || !it->second.clip || it->second.pausedAt >= 0) return false;
  if (it->second.loop) return true;
  auto clip = clips_.find(it->second.clip);
  return clip != clips_.end() && Elapsed(it->second) < clip->second.length;
}

double NullAudioBackend::Now() const {
  return Context::HasCurrent() ? Context::Current().Time().RealtimeSinceStartup() : 0;
}

double NullAudioBackend::Elapsed(const Channel& channel) const {
  return (channel.pausedAt >= 0 ? channel.pausedAt : Now()) - channel.started;
}

NullAudioBackend::Channel* NullAudioBackend::Find(AudioChannelId id) {
  auto it = channels_.find(id);
  return it == channels_.end() ? nullptr : &it->second;
}

}  // namespace engine
