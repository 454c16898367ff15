#include "engine/media/audio_length.h"

#include <cstdint>

namespace engine {

namespace {

uint64_t ReadLe(std::string_view bytes, size_t at, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

std::optional<double> WavLength(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  uint64_t byteRate = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string_view id = bytes.substr(at, 4);
    uint64_t size = ReadLe(bytes, at + 4, 4);
    if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) byteRate = ReadLe(bytes, at + 8 + 8, 4);
    if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      // A writer that streamed the file may leave the size too large.
      uint64_t available = bytes.size() - (at + 8);
      return static_cast<double>(size < available ? size : available) / static_cast<double>(byteRate);
    }
    at += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

std::optional<double> OggVorbisLength(std::string_view bytes) {
  // First page: 27 header bytes, the segment table, then the identification
  // packet: 0x01 "vorbis", version (4), channels (1), sample rate (4).
  if (bytes.size() < 28 || bytes.substr(0, 4) != "OggS") return std::nullopt;
  size_t data = 27 + static_cast<uint8_t>(bytes[26]);
  if (data + 16 > bytes.size() || bytes.substr(data, 7) != "\x01vorbis") return std::nullopt;
  uint64_t rate = ReadLe(bytes, data + 12, 4);
  uint64_t serial = ReadLe(bytes, 14, 4);
  if (rate == 0) return std::nullopt;
  // The last page of the stream carries the number of samples played.
  for (size_t at = bytes.size() - 27 + 1; at-- > 0;) {
    if (bytes.substr(at, 4) != "OggS" || ReadLe(bytes, at + 14, 4) != serial) continue;
    uint64_t granule = ReadLe(bytes, at + 6, 8);
    // -1: a page on which no packet ends; 0: the header pages.
    if (granule == ~uint64_t{0} || granule == 0) continue;
    return static_cast<double>(granule) / static_cast<double>(rate);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ProbeAudioLength(std::string_view bytes) {
  if (auto wav = WavLength(bytes)) return wav;
  return OggVorbisLength(bytes);
}

}  // namespace engine
