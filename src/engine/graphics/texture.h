// Textures: pixels handed to the back end once and again whenever they
// change, and images decoded from files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class TextureFormat : uint8_t {
  Rgba8,     // four bytes a texel, straight alpha
  Coverage8  // one byte a texel: glyph coverage, drawn as alpha
};

enum class TextureFilter : uint8_t { Linear, Nearest };

struct TextureOptions {
  TextureFilter filter = TextureFilter::Linear;
  bool mipmaps = false;  // for textures drawn much smaller than they are
  bool repeat = false;   // wrap instead of clamping at the edges
};

// What the back end uploads: a view of pixels owned elsewhere.
struct TexturePixels {
  int width = 0;   // texels
  int height = 0;  // texels
  TextureFormat format = TextureFormat::Rgba8;
  TextureOptions options;
  std::span<const uint8_t> pixels;  // rows top first, tightly packed
};

// An RGBA8 image in memory, rows top first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4
  bool Empty() const { return width <= 0 || height <= 0; }
  uint32_t Pixel(int x, int y) const;  // red in the lowest byte
};

// PNG or JPEG bytes decoded to RGBA8. None when they can't be, with the
// reason in `error` when given. The pixels go into `storage` when its
// capacity holds them. Logs nothing, so any thread may call it.
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                 std::vector<uint8_t> storage = {});
// The width and height a PNG's first 24 bytes give; none for other data.
std::optional<std::pair<int, int>> PngSize(std::span<const uint8_t> head);

// The image at a resource path ("Images/img_wood"), found through the
// Context's Resources with .png or .jpg added. Empty when no file is found
// or, with a warning logged, when it can't be decoded. An image the
// Context's ImagePrefetch decoded from the same file is taken from there.
// While HalfSizeArt() is on, the file's half-size copy is loaded where one
// lies beside it; `scale` then gets 2 (1 otherwise): the texels of the
// file that each texel loaded stands for along a side.
std::optional<Image> LoadImage(std::string_view path, int* scale = nullptr);
// Starts decoding, on the Context's ImagePrefetch worker (made at the first
// call if the host made none), the image LoadImage(path) will load, so that
// a screen about to open finds its pictures decoded. False when no file is
// found. A prefetched image waits in memory until LoadImage takes it.
bool PrefetchImage(std::string_view path);

// Art is drawn at twice its design size, and the art build writes a copy at
// half that size beside each file ("ui.png", "ui.half.png"). Where a screen
// shows a design unit in at most one pixel the copy looks the same in a
// quarter of the memory: the host turns this on for such a screen. Per
// Context, off by default. A change lets go of the pixels of every texture
// that has a source, so that each loads again, at the new size, when next
// drawn.
void SetHalfSizeArt(bool on);
bool HalfSizeArt();
// The half-size copy beside `file` ("Atlas/ui.png" -> "Atlas/ui.half.png").
std::filesystem::path HalfSizeFile(const std::filesystem::path& file);

}  // namespace engine
