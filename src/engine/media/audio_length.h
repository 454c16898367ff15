// The playing time of an audio file read from its headers alone, without
// decoding it: for the back end that has no decoder.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Seconds, for PCM WAV (the data chunk's size over the byte rate) and Ogg
// Vorbis (the last page's granule position over the sample rate). Empty for
// other or damaged files.
std::optional<double> ProbeAudioLength(std::string_view bytes);

}  // namespace engine
