#include "desktop/video/module/mp4_reader.h"

#include <algorithm>

namespace desktop {
namespace {

using Bytes = std::span<const uint8_t>;

// A million pictures is over nine hours at 30 a second; more is a damaged
// count, and would cost tens of MiB of index.
constexpr uint64_t kMaxSamples = 1u << 20;

constexpr uint32_t Fourcc(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
         uint32_t(uint8_t(s[3]));
}

// Big-endian reads; the caller has checked the bounds.
uint16_t U16(Bytes d, size_t at) { return uint16_t(d[at] << 8 | d[at + 1]); }
uint32_t U32(Bytes d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | uint32_t(d[at + 3]);
}
uint64_t U64(Bytes d, size_t at) { return uint64_t(U32(d, at)) << 32 | U32(d, at + 4); }

struct Box {
  uint32_t type = 0;
  size_t body = 0;   // where the contents start
  size_t end = 0;    // one past the last byte, within the parent
  bool cut = false;  // the header says more than the parent holds
};

// The box whose header starts at `at`, inside a parent ending at `end`.
// Size 0 runs to the parent's end; size 1 gives a 64-bit size after the type.
bool ReadBox(Bytes d, size_t at, size_t end, Box& box, std::string& error) {
  if (end - at < 8) return error = "a box header is cut short", false;
  uint64_t size = U32(d, at);
  box.type = U32(d, at + 4);
  size_t header = 8;
  if (size == 1) {
    if (end - at < 16) return error = "a box header is cut short", false;
    size = U64(d, at + 8);
    header = 16;
  } else if (size == 0) {
    size = end - at;
  }
  if (size < header) return error = "a box is smaller than its header", false;
  box.body = at + header;
  box.cut = size > end - at;
  box.end = box.cut ? end : at + size;
  return true;
}

// Finds the first child of type `type` in [from, end). False with `error`
// set when a header is damaged or a child runs past its parent; false with
// `error` empty when there is none.
bool FindChild(Bytes d, size_t from, size_t end, uint32_t type, Box& found, std::string& error) {
  // Fewer than 8 bytes left over is padding, not a box.
  for (size_t at = from; end - at >= 8;) {
    Box box;
    if (!ReadBox(d, at, end, box, error)) return false;
    if (box.cut) return error = "a box runs past its parent", false;
    if (box.type == type) return found = box, true;
    at = box.end;
  }
  return false;
}

// A required child: false with an error naming it when missing.
bool Need(Bytes d, const Box& parent, const char (&type)[5], Box& found, std::string& error) {
  if (FindChild(d, parent.body, parent.end, Fourcc(type), found, error)) return true;
  if (error.empty()) error = std::string("no ") + type + " box";
  return false;
}

// A table box: version and flags, `skip` bytes of other fields, an entry
// count, then `count` entries of `entryBytes` from `entries`.
struct Table {
  uint32_t count = 0;
  size_t entries = 0;
};

bool ReadTable(Bytes d, const Box& box, size_t skip, size_t entryBytes, Table& table, std::string& error) {
  const size_t length = box.end - box.body;
  if (length < 8 + skip) return error = "a sample table is cut short", false;
  table.count = U32(d, box.body + 4 + skip);
  table.entries = box.body + 8 + skip;
  if (uint64_t(table.count) * entryBytes > length - 8 - skip)
    return error = "a sample table holds fewer entries than it counts", false;
  return true;
}

// Walks a table of (count, value) runs one sample at a time: the time-to-
// sample and composition offset tables.
class Runs {
 public:
  Runs(Bytes d, const Table& t) : d_(d), t_(t) {}
  // The next sample's value; false when the runs are used up.
  bool Next(uint32_t& value) {
    while (left_ == 0) {
      if (entry_ == t_.count) return false;
      left_ = U32(d_, t_.entries + size_t(entry_) * 8);
      value_ = U32(d_, t_.entries + size_t(entry_) * 8 + 4);
      ++entry_;
    }
    --left_;
    value = value_;
    return true;
  }

 private:
  Bytes d_;
  Table t_;
  uint32_t entry_ = 0, left_ = 0, value_ = 0;
};

// The avc1/avc3 sample entry's size and avcC box. A visual sample entry
// holds 78 bytes of fields before its child boxes.
bool ReadVisualEntry(Bytes d, const Box& entry, Mp4Track& track, std::string& error) {
  if (entry.end - entry.body < 78) return error = "the video sample entry is cut short", false;
  track.width = U16(d, entry.body + 24);
  track.height = U16(d, entry.body + 26);
  Box config;
  if (!FindChild(d, entry.body + 78, entry.end, Fourcc("avcC"), config, error)) {
    if (error.empty()) error = "the H.264 sample entry has no avcC box";
    return false;
  }
  if (config.end == config.body) return error = "the avcC box is empty", false;
  track.avcConfig.assign(d.begin() + config.body, d.begin() + config.end);
  return true;
}

// Builds the sample list from a track's sample table box.
bool ReadSamples(Bytes d, const Box& stbl, Mp4Track& track, std::string& error) {
  Box box;
  Table sizes, times, chunks, offsets, composition, sync;
  if (!Need(d, stbl, "stsz", box, error)) return false;
  const uint32_t fixedSize = box.end - box.body >= 8 ? U32(d, box.body + 4) : 0;
  if (!ReadTable(d, box, 4, fixedSize ? 0 : 4, sizes, error)) return false;
  if (sizes.count == 0) return error = "the video track has no samples", false;
  if (sizes.count > kMaxSamples) return error = "the video track counts too many samples", false;

  if (!Need(d, stbl, "stts", box, error) || !ReadTable(d, box, 0, 8, times, error)) return false;
  if (!Need(d, stbl, "stsc", box, error) || !ReadTable(d, box, 0, 12, chunks, error)) return false;
  bool wide = false;
  if (!FindChild(d, stbl.body, stbl.end, Fourcc("stco"), box, error)) {
    if (!error.empty()) return false;
    if (!Need(d, stbl, "co64", box, error)) return error = "no chunk offset box", false;
    wide = true;
  }
  if (!ReadTable(d, box, 0, wide ? 8 : 4, offsets, error)) return false;
  bool hasComposition = FindChild(d, stbl.body, stbl.end, Fourcc("ctts"), box, error);
  if (hasComposition && !ReadTable(d, box, 0, 8, composition, error)) return false;
  if (!error.empty()) return false;
  track.hasSyncTable = FindChild(d, stbl.body, stbl.end, Fourcc("stss"), box, error);
  if (track.hasSyncTable && !ReadTable(d, box, 0, 4, sync, error)) return false;
  if (!error.empty()) return false;

  // Chunk runs must start at chunk 1 and rise.
  if (chunks.count == 0 || U32(d, chunks.entries) != 1) return error = "the sample-to-chunk table is damaged", false;
  for (uint32_t i = 1; i < chunks.count; ++i)
    if (U32(d, chunks.entries + size_t(i) * 12) <= U32(d, chunks.entries + size_t(i - 1) * 12))
      return error = "the sample-to-chunk table is damaged", false;

  // No more samples can lie inside the file than it has bytes for.
  const uint64_t fitting = fixedSize ? d.size() / fixedSize : sizes.count;
  track.samples.reserve(size_t(std::min<uint64_t>(sizes.count, fitting)));
  Runs timeRuns(d, times), offsetRuns(d, composition);
  int64_t decodeTime = 0;
  uint32_t sample = 0, run = 0;
  bool cut = false;  // a sample runs past the end of the file
  // Chunks in order hold the samples in decode order.
  for (uint32_t chunk = 1; chunk <= offsets.count && sample < sizes.count && !cut; ++chunk) {
    while (run + 1 < chunks.count && U32(d, chunks.entries + size_t(run + 1) * 12) <= chunk) ++run;
    const uint32_t perChunk = U32(d, chunks.entries + size_t(run) * 12 + 4);
    uint64_t at =
        wide ? U64(d, offsets.entries + size_t(chunk - 1) * 8) : U32(d, offsets.entries + size_t(chunk - 1) * 4);
    for (uint32_t k = 0; k < perChunk && sample < sizes.count; ++k, ++sample) {
      Mp4Sample s;
      s.offset = at;
      s.size = fixedSize ? fixedSize : U32(d, sizes.entries + size_t(sample) * 4);
      // A file cut short keeps what lies wholly inside it.
      if (s.offset > d.size() || s.size > d.size() - s.offset) {
        cut = true;
        break;
      }
      at += s.size;
      if (!timeRuns.Next(s.duration)) return error = "the time-to-sample table is short", false;
      s.decodeTime = decodeTime;
      decodeTime += s.duration;
      uint32_t shift = 0;
      if (hasComposition && !offsetRuns.Next(shift)) return error = "the composition offset table is short", false;
      // Version 1 offsets are signed. Version 0 ones are unsigned by the
      // format, but some writers put negative ones there; no real offset
      // reaches 2^31, so both are read as signed.
      s.presentationTime = s.decodeTime + int32_t(shift);
      s.key = !track.hasSyncTable;
      track.samples.push_back(s);
    }
  }
  if (track.samples.empty()) return error = "no sample lies inside the file", false;
  if (!cut && sample < sizes.count) return error = "the chunk tables hold fewer samples than there are", false;
  for (uint32_t i = 0; i < sync.count; ++i) {
    const uint32_t number = U32(d, sync.entries + size_t(i) * 4);  // from 1
    if (number >= 1 && number <= track.samples.size()) track.samples[number - 1].key = true;
  }
  return true;
}

// The track's timescale, duration and handler; false with `error` empty when
// it is no video track.
bool ReadVideoTrack(Bytes d, const Box& trak, Mp4Track& track, std::string& error) {
  Box mdia, box;
  if (!Need(d, trak, "mdia", mdia, error)) return false;
  if (!FindChild(d, mdia.body, mdia.end, Fourcc("hdlr"), box, error)) return false;
  if (box.end - box.body < 12) return error = "the handler box is cut short", false;
  if (U32(d, box.body + 8) != Fourcc("vide")) return false;

  if (!Need(d, mdia, "mdhd", box, error)) return false;
  const bool v1 = box.end > box.body && d[box.body] == 1;
  if (box.end - box.body < (v1 ? 32u : 20u)) return error = "the media header is cut short", false;
  track.timescale = U32(d, box.body + (v1 ? 20 : 12));
  track.duration = v1 ? U64(d, box.body + 24) : U32(d, box.body + 16);
  if (track.duration == (v1 ? ~uint64_t(0) : 0xffffffffu)) track.duration = 0;  // unknown
  if (track.timescale == 0) return error = "the video track has no timescale", false;

  Box minf, stbl, stsd;
  if (!Need(d, mdia, "minf", minf, error) || !Need(d, minf, "stbl", stbl, error)) return false;
  if (!Need(d, stbl, "stsd", stsd, error)) return false;
  Box entry;
  if (stsd.end - stsd.body < 8 || U32(d, stsd.body + 4) == 0)
    return error = "the video track has no sample entry", false;
  if (!ReadBox(d, stsd.body + 8, stsd.end, entry, error)) return false;
  if (entry.cut) return error = "a box runs past its parent", false;
  for (int shift = 24; shift >= 0; shift -= 8) track.codec += char(entry.type >> shift & 0xff);
  if ((entry.type == Fourcc("avc1") || entry.type == Fourcc("avc3")) && !ReadVisualEntry(d, entry, track, error))
    return false;

  // The track header's 16.16 size when the sample entry gives none.
  if ((track.width == 0 || track.height == 0) && FindChild(d, trak.body, trak.end, Fourcc("tkhd"), box, error) &&
      box.end > box.body) {
    const size_t at = box.body + (d[box.body] == 1 ? 88 : 76);
    if (box.end >= 8 + at) {
      track.width = int(U32(d, at) >> 16);
      track.height = int(U32(d, at + 4) >> 16);
    }
  }
  if (!error.empty()) return false;
  return ReadSamples(d, stbl, track, error);
}

}  // namespace

bool ReadMp4(std::span<const uint8_t> d, Mp4Track& track, std::string& error) {
  track = {};
  error.clear();
  if (d.size() > kMp4MaxFileBytes) return error = "the file is larger than 64 MiB", false;
  // The top level: a box cut by the file's end is fine (the media data of a
  // cut file) unless it is the index.
  Box moov;
  bool found = false;
  for (size_t at = 0; d.size() - at >= 8 && !found;) {
    Box box;
    if (!ReadBox(d, at, d.size(), box, error)) return false;
    if (box.type == Fourcc("moov")) {
      if (box.cut) return error = "the index (moov box) is cut short", false;
      moov = box;
      found = true;
    }
    at = box.end;
  }
  if (!found) return error = "no index (moov box): not an MP4 file, or one cut short", false;
  for (size_t at = moov.body; moov.end - at >= 8;) {
    Box trak;
    if (!FindChild(d, at, moov.end, Fourcc("trak"), trak, error)) break;
    if (ReadVideoTrack(d, trak, track, error)) return true;
    if (!error.empty()) return false;
    track = {};
    at = trak.end;
  }
  if (error.empty()) error = "no video track";
  return false;
}

}  // namespace desktop
