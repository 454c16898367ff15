// The game's music and sound effects: one music source on the child
// "Music" and a few sound channels on the children of "Sound". The sound
// switch gates every effect and the music switch sets the music's volume;
// both are read afresh on every call. A missing clip or child only logs a
// warning (a clip once per name): the game then plays on in silence.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "game/foundation/singleton.h"

class AudioScript : public SingletonMono<AudioScript> {
  ENGINE_COMPONENT(AudioScript)

 public:
  static constexpr std::string_view MusicNodeName = "Music";
  static constexpr std::string_view SoundNodeName = "Sound";
  static constexpr std::string_view SoundResourceRoot = "Audios/Sound/";
  static constexpr float MultiRemovalCooldown = 0.2f;  // seconds between two guarded plays of a name
  static constexpr std::string_view ButtonSoundName = "btn";

  // The music source; the settings screens set its volume directly.
  engine::Handle<engine::AudioSource> m_musicAudioSource;

  // Takes the sources of "Music" and of the children of "Sound", in order.
  void CacheAudioSources();

  // Plays the clip at `audioPath` from its start, at the music switch's volume
  // (switched off, it plays silently).
  void playMusic(std::string_view audioPath, bool isLoop);
  // Stops the music and frees its audio data.
  void stopMusic();
  // The channel it plays on: the first idle one, else channel 0, cut off.
  // Null when the sound switch is off, there is no channel, or a guarded
  // (multiRemoval) play of the name came less than 0.2 s of game time ago.
  engine::AudioSource* playSound(std::string_view audioName, float volume = 1.0f, bool isLoop = false,
                                 bool multiRemoval = false);
  void playSound_btn() { playSound(ButtonSoundName, 1.0f, false, false); }
  // Stops every channel playing that sound (every playing channel for an
  // empty name) and frees the clip's audio data.
  void stopSound(std::string_view audioName);
  // The clip of a sound name, loaded once; null when there is none.
  std::shared_ptr<engine::AudioClip> getSoundAudioClip(std::string_view name);

  const std::vector<engine::Handle<engine::AudioSource>>& SoundChannels() const { return m_soundAudioSource; }

 protected:
  void Initialize() override { CacheAudioSources(); }

 private:
  std::vector<engine::Handle<engine::AudioSource>> m_soundAudioSource;
  std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _soundClipCache;
  std::map<std::string, double, std::less<>> _soundPlayTime;  // game seconds of the last guarded play
};
