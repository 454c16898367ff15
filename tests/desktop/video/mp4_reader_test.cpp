#include "desktop/video/module/mp4_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace desktop {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Clip(const char* name) {
  std::ifstream in(std::filesystem::path(TUMBLECOMB_SOURCE_DIR) / "assets/Videos" / name, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writers for hand-built files.
void Put(Bytes& b, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Box(const char* type, const Bytes& body) {
  Bytes b;
  Put(b, body.size() + 8, 4);
  b.insert(b.end(), type, type + 4);
  return Cat({b, body});
}
// Version and flags, then 32-bit fields.
Bytes Full(const char* type, int version, std::initializer_list<int64_t> words) {
  Bytes body;
  Put(body, uint64_t(version) << 24, 4);
  for (int64_t w : words) Put(body, uint64_t(w), 4);
  return Box(type, body);
}
Bytes Handler(const char* kind) {
  Bytes body(8, 0);
  body.insert(body.end(), kind, kind + 4);
  body.resize(body.size() + 13, 0);
  return Box("hdlr", body);
}
// A visual sample entry of 64×48 pixels with an avcC of "config".
Bytes Entry(const char* type) {
  Bytes body(24, 0);
  Put(body, 64, 2);
  Put(body, 48, 2);
  body.resize(78, 0);
  return Box(type, Cat({body, Box("avcC", {1, 'c', 'f', 'g'})}));
}

// A track of `kind` holding the tables given.
Bytes Track(const char* kind, const char* entry, uint32_t timescale, const Bytes& tables) {
  Bytes stsd = Full("stsd", 0, {1});
  stsd = Box("stsd", Cat({Bytes(stsd.begin() + 8, stsd.end()), Entry(entry)}));
  return Box("trak", Box("mdia", Cat({Full("mdhd", 0, {0, 0, timescale, 400}), Handler(kind),
                                      Box("minf", Box("stbl", Cat({stsd, tables})))})));
}

// Five samples in three chunks: two, two, then one (a two-entry stsc).
const Bytes kChunkRuns = Full("stsc", 0, {2, 1, 2, 1, 3, 1, 1});
// Durations 100, 100, 100, 50, 50.
const Bytes kTimes = Full("stts", 0, {2, 3, 100, 2, 50});
// Samples 1 and 4 are key frames.
const Bytes kSync = Full("stss", 0, {2, 1, 4});

struct Expected {
  uint64_t offset;
  uint32_t size;
  int64_t decode, presentation;
  uint32_t duration;
  bool key;
};

void ExpectSamples(const Mp4Track& track, const std::vector<Expected>& want) {
  ASSERT_EQ(track.samples.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    const Mp4Sample& s = track.samples[i];
    EXPECT_EQ(s.offset, want[i].offset);
    EXPECT_EQ(s.size, want[i].size);
    EXPECT_EQ(s.decodeTime, want[i].decode);
    EXPECT_EQ(s.presentationTime, want[i].presentation);
    EXPECT_EQ(s.duration, want[i].duration);
    EXPECT_EQ(s.key, want[i].key);
  }
}

TEST(Mp4Reader, FindsEveryPictureOfAFileIndexedAfterItsDataWithWideOffsetsAndNegativeReordering) {
  // The data in a box with a 64-bit size at 16: chunks at 32, 48 and 64.
  Bytes data(60, 0xab);
  Bytes mdat;
  Put(mdat, 1, 4);
  mdat.insert(mdat.end(), {'m', 'd', 'a', 't'});
  Put(mdat, data.size() + 16, 8);
  Bytes head = Cat({Box("ftyp", {'i', 's', 'o', 'm', 0, 0, 0, 0}), mdat, data});
  ASSERT_EQ(head.size(), 92u);
  Bytes co64 = Full("co64", 0, {3, 0, 32, 0, 48, 0, 64});
  // Offsets 200, 200, -50, 100, 100.
  Bytes ctts = Full("ctts", 1, {3, 2, 200, 1, -50, 2, 100});
  // A sound track first: the reader takes the first video one.
  Bytes sound = Track("soun", "mp4a", 44100, {});
  Bytes video = Track("vide", "avc1", 1000, Cat({kTimes, ctts, kSync, kChunkRuns, Full("stsz", 0, {7, 5}), co64}));
  Bytes file = Cat({head, Box("moov", Cat({sound, video}))});

  Mp4Track track;
  std::string error;
  ASSERT_TRUE(ReadMp4(file, track, error)) << error;
  EXPECT_EQ(track.codec, "avc1");
  EXPECT_EQ(track.timescale, 1000u);
  EXPECT_EQ(track.duration, 400u);
  EXPECT_EQ(track.width, 64);
  EXPECT_EQ(track.height, 48);
  EXPECT_EQ(track.avcConfig, (Bytes{1, 'c', 'f', 'g'}));
  EXPECT_TRUE(track.hasSyncTable);
  ExpectSamples(track, {{32, 7, 0, 200, 100, true},
                        {39, 7, 100, 300, 100, false},
                        {48, 7, 200, 150, 100, false},
                        {55, 7, 300, 400, 50, true},
                        {64, 7, 350, 450, 50, false}});

  // Without its index's end the file has nothing to play.
  file.pop_back();
  EXPECT_FALSE(ReadMp4(file, track, error));
  EXPECT_NE(error.find("moov"), std::string::npos) << error;
}

TEST(Mp4Reader, FindsEveryPictureOfAFileIndexedFirstWithItsDataRunningToTheEnd) {
  // Sizes 2, 3, 0, 4, 1; no sync table: every sample is a key frame.
  Bytes stsz = Full("stsz", 0, {0, 5, 2, 3, 0, 4, 1});
  Bytes ctts = Full("ctts", 0, {1, 5, 100});
  auto moovWithDataAt = [&](uint32_t at) {
    Bytes stco = Full("stco", 0, {3, at, at + 5, at + 9});
    return Box("moov", Track("vide", "avc3", 90000, Cat({kTimes, ctts, kChunkRuns, stsz, stco})));
  };
  // The data follows the index and its own 8-byte header.
  const uint32_t data = uint32_t(moovWithDataAt(0).size()) + 8;
  Bytes moov = moovWithDataAt(data);
  Bytes mdat = Box("mdat", Bytes(10, 0xcd));
  mdat[0] = mdat[1] = mdat[2] = mdat[3] = 0;  // size 0: to the end of the file
  Bytes file = Cat({moov, mdat});

  Mp4Track track;
  std::string error;
  ASSERT_TRUE(ReadMp4(file, track, error)) << error;
  EXPECT_EQ(track.codec, "avc3");
  EXPECT_FALSE(track.hasSyncTable);
  ExpectSamples(track, {{data, 2, 0, 100, 100, true},
                        {data + 2, 3, 100, 200, 100, true},
                        {data + 5, 0, 200, 300, 100, true},
                        {data + 5, 4, 300, 400, 50, true},
                        {data + 9, 1, 350, 450, 50, true}});

  // Cut inside the fourth sample: the first three are kept.
  file.resize(data + 8);
  ASSERT_TRUE(ReadMp4(file, track, error)) << error;
  EXPECT_EQ(track.samples.size(), 3u);
}

TEST(Mp4Reader, FilesWithNothingToPlayFailWithAReason) {
  // Chunks far past the end of any of these files.
  const Bytes tables =
      Cat({kTimes, kChunkRuns, Full("stsz", 0, {7, 5}), Full("stco", 0, {3, 1 << 30, 1 << 30, 1 << 30})});
  struct Case {
    const char* what;
    Bytes file;
    const char* says;
  };
  const Case cases[] = {
      {"empty", {}, "moov"},
      {"words", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'v', 'i', 'd', 'e', 'o'}, "moov"},
      {"only sound", Box("moov", Track("soun", "mp4a", 44100, tables)), "no video track"},
      {"every sample outside", Box("moov", Track("vide", "avc1", 1000, tables)), "inside the file"},
      {"too few durations",
       Box("moov", Track("vide", "avc1", 1000,
                         Cat({Full("stts", 0, {1, 4, 100}), kChunkRuns, Full("stsz", 0, {1, 5}),
                              Full("stco", 0, {3, 0, 0, 0})}))),
       "time-to-sample"},
      {"no timescale", Box("moov", Track("vide", "avc1", 0, tables)), "timescale"},
      {"a box larger than its parent",
       Box("moov", Box("trak", Cat({Full("tkhd", 0, {}), Bytes{0, 0, 1, 0, 'f', 'r', 'e', 'e'}}))), "past its parent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mp4Track track;
    std::string error;
    EXPECT_FALSE(ReadMp4(c.file, track, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Mp4Reader, AnotherCodecGivesItsNameAndNoH264Configuration) {
  const Bytes tables = Cat({kTimes, kChunkRuns, Full("stsz", 0, {1, 5}), Full("stco", 0, {3, 0, 0, 0})});
  Mp4Track track;
  std::string error;
  ASSERT_TRUE(ReadMp4(Box("moov", Track("vide", "hvc1", 1000, tables)), track, error)) << error;
  EXPECT_EQ(track.codec, "hvc1");
  EXPECT_TRUE(track.avcConfig.empty());
}

class ShippedClip : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedClip, IndexesEveryPictureInsideTheFileAtAFixedRate) {
  const Bytes file = Clip(GetParam());
  Mp4Track track;
  std::string error;
  ASSERT_TRUE(ReadMp4(file, track, error)) << error;
  EXPECT_EQ(track.codec, "avc1");
  ASSERT_FALSE(track.avcConfig.empty());
  EXPECT_EQ(track.avcConfig[0], 1) << "an avcC starts with its version, 1";
  EXPECT_GE(track.width, 320);
  EXPECT_EQ(track.width, track.height);
  ASSERT_GT(track.samples.size(), 60u);
  EXPECT_TRUE(track.samples[0].key) << "decoding starts at a key frame";

  uint64_t total = 0;
  uint64_t dataEnd = 0;
  std::vector<int64_t> shown;
  for (const Mp4Sample& s : track.samples) {
    EXPECT_LE(s.offset + s.size, file.size());
    EXPECT_GE(s.offset, dataEnd) << "samples overlap";
    EXPECT_GT(s.size, 0u);
    EXPECT_EQ(s.decodeTime, int64_t(total));
    dataEnd = s.offset + s.size;
    total += s.duration;
    shown.push_back(s.presentationTime);
  }
  EXPECT_EQ(total, track.duration);
  // Shown in time order, the pictures come one frame length apart: the
  // composition offsets reorder them without gaps or repeats.
  std::sort(shown.begin(), shown.end());
  const int64_t frame = track.samples[0].duration;
  EXPECT_NEAR(double(track.timescale) / double(frame), 30.0, 0.01);
  for (size_t i = 1; i < shown.size(); ++i) ASSERT_EQ(shown[i] - shown[i - 1], frame) << "at " << i;
}

// Every prefix of the file, as a download or copy cut short leaves it, gives
// an error or the samples lying wholly inside it.
TEST_P(ShippedClip, EveryPrefixFailsOrKeepsTheSamplesItHolds) {
  const Bytes file = Clip(GetParam());
  Mp4Track whole, track;
  std::string error;
  ASSERT_TRUE(ReadMp4(file, whole, error)) << error;
  size_t kept = 0, played = 0;
  for (size_t length = 0; length <= file.size(); ++length) {
    while (kept < whole.samples.size() && whole.samples[kept].offset + whole.samples[kept].size <= length) ++kept;
    const bool ok = ReadMp4(std::span(file.data(), length), track, error);
    if (!ok) {
      ASSERT_FALSE(error.empty());
      ASSERT_EQ(kept, 0u) << "a cut at " << length << " fails: " << error;
      continue;
    }
    ++played;
    ASSERT_EQ(track.samples.size(), kept) << "cut at " << length;
    ASSERT_TRUE(std::equal(track.samples.begin(), track.samples.end(), whole.samples.begin())) << "cut at " << length;
  }
  EXPECT_GT(played, file.size() / 2);
}

// Damage in the index: each byte of it changed in a few ways. The reader
// never reads outside the file (the sanitized run checks) and whatever it
// gives lies inside the file.
TEST_P(ShippedClip, DamagedIndexBytesFailOrGiveSamplesInsideTheFile) {
  const Bytes file = Clip(GetParam());
  Mp4Track whole, track;
  std::string error;
  ASSERT_TRUE(ReadMp4(file, whole, error)) << error;
  const size_t indexEnd = whole.samples[0].offset;
  int failed = 0;
  for (size_t at = 0; at < indexEnd; ++at) {
    for (uint8_t value : {uint8_t(file[at] ^ 0xff), uint8_t(file[at] ^ 0x01), uint8_t(0), uint8_t(0x80)}) {
      Bytes damaged = file;
      damaged[at] = value;
      if (!ReadMp4(damaged, track, error)) {
        ASSERT_FALSE(error.empty());
        ++failed;
        continue;
      }
      ASSERT_FALSE(track.samples.empty());
      ASSERT_GT(track.timescale, 0u);
      for (const Mp4Sample& s : track.samples) ASSERT_LE(s.offset + s.size, damaged.size()) << "byte " << at;
    }
  }
  EXPECT_GT(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Committed, ShippedClip, ::testing::Values("video_bottle.mp4", "video_wood.mp4"));

}  // namespace
}  // namespace desktop
