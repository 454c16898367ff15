/*
 * Plays music on one source and effects on a pool of channels, both collected from the child nodes
 * by CacheAudioSources. playSound passes its gates in order (sound switch, live channels,
 * cooldown) before it picks a channel and starts the clip. Clips come through a cache by name,
 * which stopSound also uses to recognise what a channel is playing. Sources are held by handle and
 * checked at each use, so a destroyed one is skipped.
 */
#include "game/layers/audio_script.h"

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/media/audio.h"
#include "game/foundation/record_data_manager.h"

void AudioScript::CacheAudioSources() {
  m_soundAudioSource.clear();
  engine::Node* music = GetNode().Find(MusicNodeName);
  if (!music) engine::LogWarning("AudioScript: Missing child node 'Music'.");
  m_musicAudioSource = music ? music->Get<engine::AudioSource>() : nullptr;
  engine::Node* sound = GetNode().Find(SoundNodeName);
  if (!sound) {
    engine::LogWarning("AudioScript: Missing child node 'Sound'.");
    return;
  }
  // A child without an AudioSource is skipped, so a channel's index can differ from its child's
  // index.
  for (size_t i = 0; i < sound->ChildCount(); ++i)
    if (auto* source = sound->Child(i)->Get<engine::AudioSource>()) m_soundAudioSource.emplace_back(source);
}

void AudioScript::playMusic(std::string_view audioPath, bool isLoop) {
  engine::AudioSource* source = m_musicAudioSource.Get();
  if (!source) {
    engine::LogWarning("AudioScript: Music AudioSource is missing.");
    return;
  }
  if (source->IsPlaying()) source->Stop();
  source->SetClip(engine::TheAudio().LoadClip(audioPath));
  // The switch's number is the volume itself: at 0 the music still runs and can be made audible
  // later through the source's volume.
  source->SetVolume(static_cast<float>(RecordDataManager::Instance()->IsOpenMusic()));
  source->Play();  // from time 0
  source->SetLoop(isLoop);
}

void AudioScript::stopMusic() {
  engine::AudioSource* source = m_musicAudioSource.Get();
  if (!source) return;
  source->Stop();
  if (const auto& clip = source->Clip()) clip->UnloadAudioData();
}

engine::AudioSource* AudioScript::playSound(std::string_view audioName, float volume, bool isLoop, bool multiRemoval) {
  if (RecordDataManager::Instance()->IsOpenSound() == 0) return nullptr;
  std::vector<engine::AudioSource*> channels;
  for (const auto& handle : m_soundAudioSource)
    if (engine::AudioSource* source = handle.Get()) channels.push_back(source);
  if (channels.empty()) {
    engine::LogWarning("AudioScript: No sound AudioSource available.");
    return nullptr;
  }
  if (multiRemoval) {
    const double now = engine::Context::Current().Time().Time();
    // Only an accepted play restarts the cooldown. With plays at 1.0, 1.1 and 1.25 s, the second
    // is refused and the third passes, being 0.25 s after the first.
    auto it = _soundPlayTime.find(audioName);
    if (it != _soundPlayTime.end() && now - it->second < MultiRemovalCooldown) return nullptr;
    _soundPlayTime[std::string(audioName)] = now;
  }
  // Channel 0 is the fallback when the loop finds no idle one.
  engine::AudioSource* channel = channels[0];
  for (engine::AudioSource* source : channels)
    if (!source->IsPlaying()) {
      channel = source;
      break;
    }
  channel->SetVolume(volume);
  channel->SetLoop(isLoop);
  channel->SetClip(getSoundAudioClip(audioName));
  channel->Play();
  return channel;
}

void AudioScript::stopSound(std::string_view audioName) {
  // The cache returns the same pointer for a name each time, so comparing pointers is enough to
  // tell which channels play it.
  std::shared_ptr<engine::AudioClip> clip = audioName.empty() ? nullptr : getSoundAudioClip(audioName);
  for (const auto& handle : m_soundAudioSource) {
    engine::AudioSource* source = handle.Get();
    if (!source || !source->IsPlaying()) continue;
    if (!audioName.empty() && source->Clip() != clip) continue;
    source->Stop();
    if (const auto& playing = source->Clip()) playing->UnloadAudioData();
  }
}

std::shared_ptr<engine::AudioClip> AudioScript::getSoundAudioClip(std::string_view name) {
  if (auto it = _soundClipCache.find(name); it != _soundClipCache.end()) return it->second;
  const std::string path = std::string(SoundResourceRoot) + std::string(name);
  std::shared_ptr<engine::AudioClip> clip = engine::TheAudio().LoadClip(path);
  if (!clip) engine::LogWarning("AudioScript: Missing sound clip at " + path);
  // A failed load is cached too, as null, so later calls neither try again nor repeat the warning.
  _soundClipCache.emplace(std::string(name), clip);
  return clip;
}
