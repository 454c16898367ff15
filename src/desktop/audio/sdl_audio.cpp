/*
 * Plays the engine's clips through SDL_mixer while keeping the engine's channels apart from the
 * mixer's. Play only notes what to start and Update starts it, so an old stream has time to fade
 * out first. Each started sound takes a mixer channel of its own, while the music channels share
 * the mixer's one stream. A freed clip is marked and its memory released once nothing plays it, so
 * Update has to run regularly, both to start sounds and to give memory back. OpenAudio falls back
 * to a silent back end when the device doesn't open.
 */
#include "desktop/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/media/null_audio_backend.h"

namespace desktop {

namespace {

using engine::AudioChannelId;
using engine::AudioChannelKind;
using engine::AudioClipId;

constexpr int kFrequency = 44100;   // samples a second
constexpr int kChunkSize = 1024;    // samples a mix: 23 ms
constexpr int kFirstChannels = 16;  // mixer channels made at open; more as needed
constexpr int kMusicFadeInMs = 10;  // a stream may not start on a zero crossing

// The 0.5 rounds to the nearest step instead of cutting off: with a maximum of 128, a volume of
// 0.7 gives 89.6 and so 90, not 89.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  ~SdlAudioBackend() override {
    // Halting comes first so that nothing still plays a clip being released, and the clips go
    // while the mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, clip] : clips_) Release(clip);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool HasDevice() const override { return true; }

  std::optional<engine::AudioClipInfo> LoadClip(std::string_view, std::shared_ptr<const std::string> bytes,
                                                bool streamed) override {
    if (!bytes || bytes->empty()) return std::nullopt;
    // Wraps the bytes without copying them. The 1 in the load calls below hands the wrapper to the
    // mixer, which frees it even when loading fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw) return std::nullopt;
    Clip clip;
    double length = 0;
    if (streamed) {
      // Reads from the bytes as it plays: the clip keeps them.
      clip.music = Mix_LoadMUS_RW(rw, 1);
      if (!clip.music) return std::nullopt;
      // The mixer reports an unknown duration as a negative number; it becomes 0 here.
      length = std::max(0.0, Mix_MusicDuration(clip.music));
      clip.bytes = std::move(bytes);
    } else {
      clip.chunk = Mix_LoadWAV_RW(rw, 1);
      if (!clip.chunk) return std::nullopt;
      int frequency = 0, channels = 0;
      Uint16 format = 0;
      if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        // The chunk was converted to the device's format on loading, so its size is measured in
        // that format. In 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, and 176400 bytes at 44100
        // Hz last one second.
        int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        length = static_cast<double>(clip.chunk->alen) / frameBytes / frequency;
      }
    }
    // Ids count up from 1 and are not used again, which leaves 0 free to mean "no clip".
    AudioClipId id = nextClip_++;
    clips_[id] = std::move(clip);
    return engine::AudioClipInfo{id, length};
  }

  void FreeClip(AudioClipId id) override {
    auto it = clips_.find(id);
    if (it == clips_.end()) return;
    for (auto& [channel, state] : channels_)
      if (state.clip == id) Stop(channel);
    // Stop only begins a fade, so the clip may still be sounding. The mark keeps Play from
    // choosing it again and lets a later Update release it.
    it->second.dying = true;
    FreeSilentClips();
  }

  AudioChannelId OpenChannel(AudioChannelKind kind) override {
    AudioChannelId id = nextChannel_++;
    channels_[id].kind = kind;
    return id;
  }

  void CloseChannel(AudioChannelId id) override {
    Stop(id);
    channels_.erase(id);
  }

  void Play(AudioChannelId id, AudioClipId clipId, float volume, bool loop) override {
    Channel* channel = Find(id);
    if (!channel) return;
    // Stops the old clip before the new one is checked, so a clip that can't be played leaves the
    // channel silent. Stop resets the entry but doesn't erase it, so the pointer stays valid.
    Stop(id);
    auto clip = clips_.find(clipId);
    bool music = channel->kind == AudioChannelKind::Music;
    // A music channel takes only streamed clips and a sound channel only decoded ones.
    if (clip == clips_.end() || clip->second.dying || (music ? !clip->second.music : !clip->second.chunk)) return;
    if (music) {
      // The stream has one owner: the last to play.
      for (auto& [other, state] : channels_)
        if (other != id && state.kind == AudioChannelKind::Music && state.pending) state = {state.kind};
    }
    channel->clip = channel->pending = clipId;
    channel->volume = volume;
    channel->loop = loop;
    channel->paused = false;
  }

  void Stop(AudioChannelId id) override {
    Channel* channel = Find(id);
    if (!channel) return;
    if (channel->mix >= 0) {
      // The fade runs on after the channel lets go of it. A new Play therefore gets another mixer
      // channel and may overlap the tail of the old sound.
      FadeOutChannel(channel->mix);
      owners_[channel->mix] = 0;
    }
    if (channel->kind == AudioChannelKind::Music && musicOwner_ == id) {
      FadeOutMusic();
      musicOwner_ = 0;
    }
    *channel = {channel->kind};
  }

  void Pause(AudioChannelId id) override {
    Channel* channel = Find(id);
    // A clip that is still pending can be paused too: Update passes over it until Resume.
    if (!channel || !channel->clip) return;
    channel->paused = true;
    if (channel->mix >= 0) Mix_Pause(channel->mix);
    if (channel->kind == AudioChannelKind::Music && musicOwner_ == id) Mix_PauseMusic();
  }

  void Resume(AudioChannelId id) override {
    Channel* channel = Find(id);
    if (!channel || !channel->paused) return;
    channel->paused = false;
    if (channel->mix >= 0) Mix_Resume(channel->mix);
    if (channel->kind == AudioChannelKind::Music && musicOwner_ == id) Mix_ResumeMusic();
  }

  void SetVolume(AudioChannelId id, float volume) override {
    Channel* channel = Find(id);
    if (!channel) return;
    channel->volume = volume;
    if (channel->mix >= 0) Mix_Volume(channel->mix, MixVolume(volume));
    if (channel->kind == AudioChannelKind::Music && musicOwner_ == id) Mix_VolumeMusic(MixVolume(volume));
  }

  void SetLoop(AudioChannelId id, bool loop) override {
    if (Channel* channel = Find(id)) channel->loop = loop;
  }

  bool IsPlaying(AudioChannelId id) const override {
    auto it = channels_.find(id);
    if (it == channels_.end()) return false;
    const Channel& channel = it->second;
    if (!channel.clip || channel.paused) return false;
    // A pending clip counts as playing, so a caller asking right after Play doesn't take it for
    // finished.
    if (channel.pending) return true;
    if (channel.mix >= 0) return Mix_Playing(channel.mix) != 0;
    // A stream that is fading out has been stopped or replaced, so it no longer counts.
    return musicOwner_ == id && Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT;
  }

  void Update() override {
    for (auto& [id, channel] : channels_) {
      if (!channel.pending || channel.paused) continue;
      if (channel.kind == AudioChannelKind::Sound) StartSound(id, channel);
      else StartMusic(id, channel);
    }
    FreeSilentClips();
  }

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    std::shared_ptr<const std::string> bytes;  // a stream reads from them
    bool dying = false;                        // freed once nothing plays it
  };
  struct Channel {
    AudioChannelKind kind = AudioChannelKind::Sound;
    AudioClipId clip = 0;     // what it plays or is about to
    AudioClipId pending = 0;  // to start at the next Update
    int mix = -1;             // the mixer channel of a started sound
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };

  Channel* Find(AudioChannelId id) {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
  }

  // A fading channel still plays, so it isn't handed out until it is done.
  int FreeMixerChannel() {
    // An owned channel is passed over even after its sound has ended, because the owner still
    // holds its number and could pause it or change its volume. Stop gives it up.
    for (size_t i = 0; i < owners_.size(); ++i)
      if (!owners_[i] && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    // With all 16 taken, the table and the mixer grow to 32 and the first new one, 16, is
    // returned.
    int first = static_cast<int>(owners_.size());
    owners_.resize(owners_.size() * 2);
    Mix_AllocateChannels(static_cast<int>(owners_.size()));
    return first;
  }

  void StartSound(AudioChannelId id, Channel& channel) {
    // The clip is sure to be there: FreeClip stops the channels that name it before it can be
    // released.
    Mix_Chunk* chunk = clips_.at(channel.pending).chunk;
    // Cleared before the attempt, so a sound that fails is not tried again at each Update.
    channel.pending = 0;
    int mix = FreeMixerChannel();
    Mix_Volume(mix, MixVolume(channel.volume));
    if (Mix_PlayChannel(mix, chunk, channel.loop ? -1 : 0) < 0) {
      engine::LogWarning(std::string("[Audio] cannot play a sound: ") + Mix_GetError());
      channel.clip = 0;
      return;
    }
    channel.mix = mix;
    owners_[mix] = id;
  }

  void StartMusic(AudioChannelId id, Channel& channel) {
    // Starting a stream while one fades out would wait for the fade inside
    // the mixer; let the fade finish over the next frames instead.
    if (Mix_PlayingMusic()) {
      if (Mix_PausedMusic()) Mix_HaltMusic();
      else {
        FadeOutMusic();
        // The clip stays pending, so each Update comes back here until the old stream has ended.
        return;
      }
    }
    Clip& clip = clips_.at(channel.pending);
    channel.pending = 0;
    Mix_VolumeMusic(MixVolume(channel.volume));
    if (Mix_FadeInMusic(clip.music, channel.loop ? -1 : 0, kMusicFadeInMs) < 0) {
      engine::LogWarning(std::string("[Audio] cannot play music: ") + Mix_GetError());
      channel.clip = 0;
      return;
    }
    musicOwner_ = id;
    streamClip_ = channel.clip;
  }

  static void FadeOutChannel(int mix) {
    // A sound that has ended by itself needs no fade.
    if (!Mix_Playing(mix)) return;
    if (Mix_Paused(mix)) Mix_HaltChannel(mix);  // silent already, and a paused fade never ends
    else Mix_FadeOutChannel(mix, kAudioFadeMilliseconds);
  }

  static void FadeOutMusic() {
    if (!Mix_PlayingMusic()) return;
    // A second stop must not start the fade over, or the stream would take longer to end.
    if (Mix_PausedMusic()) Mix_HaltMusic();
    else if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kAudioFadeMilliseconds);
  }

  bool Playing(const Clip& clip, AudioClipId id) const {
    if (clip.music) return Mix_PlayingMusic() && streamClip_ == id;
    // Looks at what the mixer plays and not at owners_, since a fading sound has no owner any
    // more. The mixer remembers a channel's last chunk after it ends, hence the test for playing
    // as well.
    for (size_t i = 0; i < owners_.size(); ++i)
      if (Mix_Playing(static_cast<int>(i)) && Mix_GetChunk(static_cast<int>(i)) == clip.chunk) return true;
    return false;
  }

  // Freeing a clip that still sounds would cut it off, or, for a stream
  // fading out, wait for the fade.
  void FreeSilentClips() {
    for (auto it = clips_.begin(); it != clips_.end();) {
      if (it->second.dying && !Playing(it->second, it->first)) {
        if (streamClip_ == it->first) streamClip_ = 0;
        Release(it->second);
        it = clips_.erase(it);
      } else {
        ++it;
      }
    }
  }

  static void Release(Clip& clip) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
    clip.chunk = nullptr;
    clip.music = nullptr;
  }

  std::map<AudioClipId, Clip> clips_;
  std::map<AudioChannelId, Channel> channels_;
  std::vector<AudioChannelId> owners_ = std::vector<AudioChannelId>(kFirstChannels);  // per mixer channel
  AudioChannelId musicOwner_ = 0;  // the channel whose clip the stream plays
  // Kept apart from musicOwner_, which Stop clears at once: a fading stream still reads this clip,
  // so it mustn't be freed yet.
  AudioClipId streamClip_ = 0;     // the clip the stream plays
  AudioClipId nextClip_ = 1;
  AudioChannelId nextChannel_ = 1;
};

std::unique_ptr<engine::AudioBackend> Silent(const std::string& why) {
  engine::LogInfo("[Audio] no sound device (" + why + "): the game runs silently");
  return std::make_unique<engine::NullAudioBackend>();
}

}  // namespace

std::unique_ptr<engine::AudioBackend> OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError());
  // WAV needs no decoder library; Ogg does.
  if (!(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG))
    engine::LogWarning(std::string("[Audio] no Ogg decoder: ") + Mix_GetError());
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    // Copied before the clean-up, whose own calls could replace the mixer's message.
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Silent(why);
  }
  // Has to match the starting size of owners_, whose indices are mixer channel numbers.
  Mix_AllocateChannels(kFirstChannels);
  return std::make_unique<SdlAudioBackend>();
}

}  // namespace desktop
