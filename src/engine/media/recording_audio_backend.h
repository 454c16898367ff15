// A back end that passes every call on to another and notes which clips
// were started, by name, so the headless driver can say what was heard.
//
//   auto recorder = std::make_unique<RecordingAudioBackend>(std::make_unique<NullAudioBackend>());
//   RecordingAudioBackend* sounds = recorder.get();
//   TheAudio().SetBackend(std::move(recorder));
//   ... sounds->TakePlayed() ...
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/audio_backend.h"

namespace engine {

struct PlayedSound {
  std::string name;  // the clip's name: "btn", "bg_music"
  bool music = false;
  friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  explicit RecordingAudioBackend(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}

  // What was started since the last call, in order.
  std::vector<PlayedSound> TakePlayed() { return std::exchange(played_, {}); }
  AudioBackend& Inner() { return *inner_; }

  bool HasDevice() const override { return inner_->HasDevice(); }
  std::optional<AudioClipInfo> LoadClip(std::string_view name, std::shared_ptr<const std::string> bytes,
                                        bool streamed) override {
    auto info = inner_->LoadClip(name, std::move(bytes), streamed);
    if (info) names_[info->id] = std::string(name);
    return info;
  }
  void FreeClip(AudioClipId clip) override {
    inner_->FreeClip(clip);
    names_.erase(clip);
  }
  AudioChannelId OpenChannel(AudioChannelKind kind) override {
    AudioChannelId id = inner_->OpenChannel(kind);
    if (kind == AudioChannelKind::Music) music_[id] = true;
    return id;
  }
  void CloseChannel(AudioChannelId channel) override {
    inner_->CloseChannel(channel);
    music_.erase(channel);
  }
  void Play(AudioChannelId channel, AudioClipId clip, float volume, bool loop) override {
    inner_->Play(channel, clip, volume, loop);
    if (auto it = names_.find(clip); it != names_.end()) played_.push_back({it->second, music_.count(channel) != 0});
  }
  void Stop(AudioChannelId channel) override { inner_->Stop(channel); }
  void Pause(AudioChannelId channel) override { inner_->Pause(channel); }
  void Resume(AudioChannelId channel) override { inner_->Resume(channel); }
  void SetVolume(AudioChannelId channel, float volume) override { inner_->SetVolume(channel, volume); }
  void SetLoop(AudioChannelId channel, bool loop) override { inner_->SetLoop(channel, loop); }
  bool IsPlaying(AudioChannelId channel) const override { return inner_->IsPlaying(channel); }
  void Update() override { inner_->Update(); }

 private:
  std::unique_ptr<AudioBackend> inner_;
  std::map<AudioClipId, std::string> names_;
  std::map<AudioChannelId, bool> music_;
  std::vector<PlayedSound> played_;
};

}  // namespace engine
