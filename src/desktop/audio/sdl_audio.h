// Sound on the desktop, through SDL_mixer: sounds decoded whole and mixed on
// as many channels as are playing at once, music streamed on the mixer's
// music stream. Ogg Vorbis and WAV.
#pragma once

#include <memory>

#include "engine/media/audio_backend.h"

namespace desktop {

// A stop fades out over this long, so that nothing clicks.
inline constexpr int kAudioFadeMilliseconds = 12;

// Opens the default sound device. Without one (no device, or no driver that
// opens) it logs one information line and returns a NullAudioBackend: the
// game runs silently.
std::unique_ptr<engine::AudioBackend> OpenAudio();

}  // namespace desktop
