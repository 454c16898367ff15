/*
 * Keeps one clip per path and decodes it through a replaceable backend when its data is first
 * needed. Ids held by a clip belong to the current backend, so changing the backend or unloading
 * clears them, and the next request decodes again. Clips are shared and may outlive the Audio that
 * made them.
 */
#include "engine/media/audio.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/media/null_audio_backend.h"
#include "engine/storage/resources.h"

namespace engine {

Audio& TheAudio() { return Context::Current().Service<Audio>(); }

Audio::Audio() : backend_(std::make_unique<NullAudioBackend>()) {
  Context& ctx = Context::Current();
  ctx.OnPhase(Phase::Render, [&ctx] {
    if (Audio* audio = ctx.FindService<Audio>()) audio->backend_->Update();
  });
}

Audio::~Audio() {
  for (auto& [path, clip] : clips_) {
    // Frees the ids while the backend still exists, then detaches the clip so that holders can
    // still call it harmlessly.
    Unload(*clip);
    clip->audio_ = nullptr;
  }
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  backend_ = std::move(backend);
  ++epoch_;
  for (auto& [path, clip] : clips_) {
    // The old ids mean nothing to the new backend, so they are dropped without FreeClip. Clearing
    // failed_ lets it try clips the last one could not decode.
    clip->sound_ = clip->stream_ = 0;
    clip->failed_ = false;
  }
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  Resources* resources = Context::Current().FindService<Resources>();
  if (!resources) return nullptr;
  auto bytes = resources->LoadBytes(path, kClipExtensions);
  // A failed read is not remembered, so the next call tries again.
  if (!bytes) return nullptr;
  std::shared_ptr<AudioClip> clip(
      new AudioClip(this, std::string(path), std::make_shared<const std::string>(std::move(*bytes)), true));
  clips_.emplace(std::string(path), clip);
  return clip;
}

std::shared_ptr<AudioClip> Audio::AddClip(std::string path, std::string bytes) {
  if (auto it = clips_.find(path); it != clips_.end()) {
    Unload(*it->second);
    // Holders of the replaced clip keep their object, but it can no longer decode.
    it->second->audio_ = nullptr;
  }
  std::shared_ptr<AudioClip> clip(
      new AudioClip(this, path, std::make_shared<const std::string>(std::move(bytes)), false));
  clips_[std::move(path)] = clip;
  return clip;
}

AudioClipId Audio::Decoded(AudioClip& clip, bool streamed) {
  if (clip.audio_ != this) return 0;
  // A reference, so the assignment below stores into the clip. Sound and stream have separate ids
  // and can both be loaded.
  AudioClipId& id = streamed ? clip.stream_ : clip.sound_;
  // After a failure further requests return at once, without repeating the warning, until Unload
  // or SetBackend clears the flag.
  if (id || clip.failed_) return id;
  if (!clip.bytes_ && clip.fromFile_) {
    Resources* resources = Context::Current().FindService<Resources>();
    auto bytes = resources ? resources->LoadBytes(clip.path_, kClipExtensions) : std::nullopt;
    if (bytes) clip.bytes_ = std::make_shared<const std::string>(std::move(*bytes));
  }
  if (!clip.bytes_) {
    clip.failed_ = true;
    LogWarning("[Audio] cannot read the clip " + clip.path_);
    return 0;
  }
  auto info = backend_->LoadClip(clip.name_, clip.bytes_, streamed);
  if (!info) {
    clip.failed_ = true;
    LogWarning("[Audio] cannot decode the clip " + clip.path_);
    return 0;
  }
  id = info->id;
  clip.length_ = info->lengthSeconds;
  return id;
}

void Audio::Unload(AudioClip& clip) {
  if (clip.audio_ != this) return;
  if (clip.sound_) backend_->FreeClip(clip.sound_);
  if (clip.stream_) backend_->FreeClip(clip.stream_);
  clip.sound_ = clip.stream_ = 0;
  clip.failed_ = false;
  // File bytes can be read again by Decoded; bytes given to AddClip have no other source and stay.
  if (clip.fromFile_) clip.bytes_.reset();
}

AudioClip::AudioClip(Audio* audio, std::string path, std::shared_ptr<const std::string> bytes, bool fromFile)
    : audio_(audio), path_(std::move(path)), bytes_(std::move(bytes)), fromFile_(fromFile) {
  // "music/theme" is named "theme"; a path without a slash is its own name.
  size_t slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

double AudioClip::Length() {
  // A stream only reads the headers; a sound would decode the whole file.
  if (!IsLoaded() && audio_) audio_->Decoded(*this, true);
  // Gives 0 when decoding failed or the clip is detached and not loaded.
  return IsLoaded() ? length_ : 0;
}

bool AudioClip::LoadAudioData() { return audio_ && audio_->Decoded(*this, false) != 0; }

void AudioClip::UnloadAudioData() {
  if (audio_) audio_->Unload(*this);
}

}  // namespace engine
