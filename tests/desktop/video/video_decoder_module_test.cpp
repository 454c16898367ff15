// The decoder module through its C seam, without the stream's worker and
// frame dropping in between: every picture of a file must come out once.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../engine/storage/temp_folder.h"
#include "desktop/video/module/mp4_reader.h"
#include "desktop/video/module_video_backend.h"
#include "desktop/video/video_module_api.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

fs::path Video(const char* name) { return fs::path(TUMBLECOMB_SOURCE_DIR) / "assets/Videos" / name; }

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts the samples ReadMp4 indexes, as a figure reached without the module's decoder. Bytes it
// can't read count as 0, so a comparison with decoded pictures fails instead of passing by
// accident.
size_t SamplesIn(const std::string& bytes) {
  Mp4Track track;
  std::string error;
  if (!ReadMp4(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), track, error)) return 0;
  return track.samples.size();
}

// Loads the module afresh for each test. The functions behind api_ live in the loaded library, so
// a decoder has to be closed before TearDown unloads it.
class DecoderModule : public ::testing::Test {
 protected:
  void SetUp() override {
    const ModuleVideoBackend backend;
    for (const fs::path& folder : backend.Folders()) {
      const fs::path file = folder / TUMBLECOMB_VIDEO_MODULE_FILE;
      // A file that exists but doesn't load leaves library_ null, and the search moves to the next
      // folder. RTLD_NOW resolves the module's functions here, so a missing one shows up as a
      // failed load and not in the middle of a decode.
      if (fs::exists(file) && (library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
    }
    ASSERT_TRUE(library_) << "no decoder module beside the tests";
    auto entry = reinterpret_cast<TumblecombVideoEntry>(dlsym(library_, TUMBLECOMB_VIDEO_ENTRY));
    ASSERT_TRUE(entry);
    api_ = entry(TUMBLECOMB_VIDEO_API_VERSION);
    ASSERT_TRUE(api_);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when library_ may still be null.
    if (library_) dlclose(library_);
  }

  struct Frames {
    std::vector<double> starts, lengths;
    std::vector<uint8_t> first;
    int result = TUMBLECOMB_VIDEO_FRAME;  // the call that ended the run
    std::string error;
  };
  // Decodes until the end or an error.
  Frames DecodeAll(TumblecombVideoDecoder* d) {
    Frames out;
    // Four bytes a pixel: 64×48 would take 12288. The cast comes first so that the whole product
    // is computed as size_t.
    std::vector<uint8_t> rgba(size_t(api_->width(d)) * api_->height(d) * 4);
    char error[256] = {};
    double start = 0, length = 0;
    // The result is stored before it is compared, so the call that ends the loop leaves its end or
    // error code in out.result and adds no entry to the lists.
    while ((out.result = api_->next(d, rgba.data(), &start, &length, error, sizeof error)) == TUMBLECOMB_VIDEO_FRAME) {
      // The buffer is overwritten by the next picture, so the first one is copied out for the
      // comparison after a rewind.
      if (out.starts.empty()) out.first = rgba;
      out.starts.push_back(start);
      out.lengths.push_back(length);
    }
    out.error = error;
    return out;
  }

  void* library_ = nullptr;
  const TumblecombVideoModuleApi* api_ = nullptr;
};

TEST_F(DecoderModule, GivesEveryPictureOnceAFrameApartThenEndsAndRewindsToTheFirst) {
  for (const char* name : {"video_bottle.mp4", "video_wood.mp4"}) {
    SCOPED_TRACE(name);
    char error[256] = {};
    TumblecombVideoDecoder* d = api_->open(Video(name).c_str(), error, sizeof error);
    ASSERT_TRUE(d) << error;
    Frames played = DecodeAll(d);
    EXPECT_EQ(played.result, TUMBLECOMB_VIDEO_END) << played.error;
    // Fatal, unlike the check above: the timing loop means little once pictures are missing or
    // doubled.
    ASSERT_EQ(played.starts.size(), SamplesIn(ReadAll(Video(name)))) << "pictures lost or repeated";
    for (size_t i = 0; i < played.starts.size(); ++i) {
      // Starts are in seconds at 30 pictures a second: picture 45 is due at 1.5.
      ASSERT_NEAR(played.starts[i], i / 30.0, 1e-6) << "frame " << i;
      ASSERT_NEAR(played.lengths[i], 1 / 30.0, 1e-6) << "frame " << i;
    }
    std::vector<uint8_t> rgba(played.first.size());
    double start = -1, length = 0;
    EXPECT_EQ(api_->next(d, rgba.data(), &start, &length, error, sizeof error), TUMBLECOMB_VIDEO_END)
        << "the end stays the end";

    ASSERT_EQ(api_->rewind(d, error, sizeof error), 0) << error;
    Frames again = DecodeAll(d);
    EXPECT_EQ(again.starts.size(), played.starts.size());
    EXPECT_EQ(again.starts.front(), 0.0);
    // Byte for byte the same picture: nothing decoded in the first run may show through after the
    // rewind.
    EXPECT_EQ(again.first, played.first);
    api_->close(d);
  }
}

TEST_F(DecoderModule, ACutFilePlaysEveryPictureItHoldsAndAnotherCodecIsRefusedByName) {
  engine::test::TempFolder folder;
  const std::string clip = ReadAll(Video("video_wood.mp4"));
  // Two thirds of the clip still has to hold the whole index, or the open below would fail; only
  // samples at the end are lost.
  const std::string cut = clip.substr(0, clip.size() * 2 / 3);
  folder.Write("cut.mp4", cut);
  std::string other = clip;
  // The sample entry's name (the file type box lists "avc1" too).
  const size_t entry = other.find("avc1", other.find("stsd"));
  // Catches both searches: if "stsd" is missing, the outer find starts at npos and gives npos too.
  ASSERT_NE(entry, std::string::npos);
  // The new name is as long as the old one, so box sizes and chunk offsets still hold and the
  // codec is all that differs.
  other.replace(entry, 4, "hvc1");
  folder.Write("other.mp4", other);

  char error[256] = {};
  TumblecombVideoDecoder* d = api_->open((folder / "cut.mp4").c_str(), error, sizeof error);
  ASSERT_TRUE(d) << error;
  Frames played = DecodeAll(d);
  EXPECT_EQ(played.result, TUMBLECOMB_VIDEO_END) << played.error;
  EXPECT_GT(played.starts.size(), 10u);
  // The cut must end like a complete file, with just the pictures whose samples lie wholly inside
  // it.
  EXPECT_EQ(played.starts.size(), SamplesIn(cut));
  api_->close(d);

  EXPECT_FALSE(api_->open((folder / "other.mp4").c_str(), error, sizeof error));
  EXPECT_NE(std::string(error).find("unsupported codec"), std::string::npos) << error;
}

}  // namespace
}  // namespace desktop
