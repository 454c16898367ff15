// Sound files made in memory for tests: a PCM WAV of a sine tone, and the
// two Ogg pages that give an Ogg Vorbis file its rate and its length.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace engine::test {

inline void PutLe(std::string& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// 16-bit mono at `rate` samples a second, a quiet 440 Hz tone.
inline std::string Wav(double seconds, int rate = 22050) {
  uint32_t frames = static_cast<uint32_t>(seconds * rate);
  std::string out = "RIFF";
  PutLe(out, 36 + frames * 2, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // channels
  PutLe(out, rate, 4);
  PutLe(out, rate * 2, 4);  // bytes a second
  PutLe(out, 2, 2);         // bytes a frame
  PutLe(out, 16, 2);        // bits a sample
  out += "data";
  PutLe(out, frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i)
    PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 2 * std::numbers::pi * 440 / rate))), 2);
  return out;
}

// One Ogg page holding `body` as a single packet (CRC left 0: the length
// probe doesn't check it).
inline std::string OggPage(uint64_t granule, uint32_t serial, const std::string& body) {
  std::string out = "OggS";
  out.push_back(0);  // version
  out.push_back(0);  // flags
  PutLe(out, granule, 8);
  PutLe(out, serial, 4);
  PutLe(out, 0, 4);  // sequence
  PutLe(out, 0, 4);  // CRC
  out.push_back(1);  // one segment
  out.push_back(static_cast<char>(body.size()));
  return out + body;
}

// The headers of an Ogg Vorbis stream of `samples` at `rate`, with the
// audio packets left out.
inline std::string OggVorbisHeaders(uint32_t rate, uint64_t samples, uint32_t serial = 7) {
  std::string id = "\x01vorbis";
  PutLe(id, 0, 4);  // version
  id.push_back(2);  // channels
  PutLe(id, rate, 4);
  id += std::string(13, '\0');  // bit rates, block sizes, framing
  return OggPage(0, serial, id) + OggPage(samples, serial, "audio");
}

}  // namespace engine::test
