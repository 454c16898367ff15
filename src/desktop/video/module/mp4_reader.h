// Reads the index of an MP4 file held whole in memory: the first video
// track's coding parameters and where each of its samples (coded pictures)
// lies, so the decoder module can feed H.264 straight to the codec without
// a general container library.
//
//   Mp4Track track;
//   std::string error;
//   if (!ReadMp4(bytes, track, error)) Fail(error);
//   for (const Mp4Sample& s : track.samples) Decode(bytes.subspan(s.offset, s.size), s.presentationTime);
//
// Every count, size and offset is checked against the bytes at hand: damaged
// input gives an error text, never a read outside them, an endless loop or an
// index of more than a million samples. A file cut short keeps the samples,
// in decode order, up to the first one that doesn't lie wholly inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace desktop {

// Files above this are refused unread: the game's clips are tens of KiB.
inline constexpr size_t kMp4MaxFileBytes = 64u << 20;

// One coded picture. Times and durations are in the track's timescale.
struct Mp4Sample {
  uint64_t offset = 0;  // from the start of the file
  uint32_t size = 0;    // bytes
  int64_t decodeTime = 0;
  int64_t presentationTime = 0;  // decodeTime plus the composition offset
  uint32_t duration = 0;
  bool key = true;  // a sync sample; all are when the file lists none

  bool operator==(const Mp4Sample&) const = default;
};

struct Mp4Track {
  uint32_t timescale = 0;  // units per second, never 0 once read
  uint64_t duration = 0;   // the media header's, in the timescale; 0 when unknown
  // Pixels, from the sample entry or else the track header; 0 when neither
  // gives them.
  int width = 0;
  int height = 0;
  // The sample entry's four letters, e.g. "avc1".
  std::string codec;
  // The contents (after the header) of an avc1/avc3 entry's avcC box: the
  // H.264 decoder's configuration. Empty for other codecs.
  std::vector<uint8_t> avcConfig;
  bool hasSyncTable = false;       // whether `key` came from the file
  std::vector<Mp4Sample> samples;  // in decode order; never empty once read
};

// Fills `track` from the first video track of `file`. False, with the reason
// in `error`, when the file is no MP4, has no video track, its index is
// damaged or cut, or not one sample lies wholly inside the file.
bool ReadMp4(std::span<const uint8_t> file, Mp4Track& track, std::string& error);

}  // namespace desktop
