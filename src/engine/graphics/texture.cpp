/*
 * Decodes image files and decides which file a resource path stands for. LoadImage and
 * PrefetchImage both choose through FindImageFile, so an image decoded ahead is stored under the
 * same path that a later load asks for. The half-size switch is a service of the Context; it
 * steers that choice, and changing it makes Graphics reload its textures.
 */
#include "engine/graphics/texture.h"

#include <stb/stb_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/image_prefetch.h"
#include "engine/storage/resources.h"

namespace engine {

uint32_t Image::Pixel(int x, int y) const {
  // Coordinates outside the image read as transparent black.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error, std::vector<uint8_t> storage) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // is not used.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unknown format";
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  // Taking over the caller's buffer lets assign reuse its capacity, and it allocates only when
  // that is too small.
  image.rgba = std::move(storage);
  image.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return image;
}

// Checks the signature and the header chunk's length and name, 16 bytes in all, then reads the
// width at 16 and the height at 20. Both are big endian: bytes 0, 0, 1, 0 give 256. Zero sizes and
// sizes beyond an int are refused.
std::optional<std::pair<int, int>> PngSize(std::span<const uint8_t> head) {
  static constexpr uint8_t kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (head.size() < 24 || !std::equal(std::begin(kStart), std::end(kStart), head.begin())) return std::nullopt;
  auto word = [&](size_t at) {
    return static_cast<uint32_t>(head[at]) << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  const uint32_t w = word(16), h = word(20);
  if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

namespace {
constexpr std::string_view kExtensions[] = {".png", ".jpg"};

struct ArtSize {
  bool half = false;
};

// What LoadImage reads for `path`: the resource path of the file it takes
// (the path itself, or its half-size copy's), that file, and its scale.
struct ImageFile {
  std::string path;
  std::filesystem::path file;
  int scale = 1;
};

// Resolves the full-size file first, since a half-size copy counts only if it belongs to that very
// file. A copy found in another folder or with another extension fails the comparison, and the
// full-size file is used at scale 1.
std::optional<ImageFile> FindImageFile(const Resources& resources, std::string_view path) {
  auto file = resources.ResolveFile(path, kExtensions);
  if (!file) return std::nullopt;
  if (HalfSizeArt()) {
    // Only the copy beside the file found: an override of the file without
    // a copy of its own is not hidden by the shipped copy.
    std::string halfPath = std::string(path) + ".half";
    auto half = resources.ResolveFile(halfPath, kExtensions);
    if (half && *half == HalfSizeFile(*file)) return ImageFile{std::move(halfPath), std::move(*half), 2};
  }
  return ImageFile{std::string(path), std::move(*file), 1};
}
}  // namespace

std::filesystem::path HalfSizeFile(const std::filesystem::path& file) {
  std::filesystem::path half = file;
  half.replace_extension();
  half += ".half";
  half += file.extension();
  return half;
}

void SetHalfSizeArt(bool on) {
  Context& context = Context::Current();
  ArtSize& size = context.Service<ArtSize>();
  if (size.half == on) return;
  // Set before the reload, so that textures loading again already see the new choice.
  size.half = on;
  if (auto* graphics = context.FindService<Graphics>()) graphics->ReloadTextures();
}

bool HalfSizeArt() {
  // Only looks the service up, so asking doesn't create it; without one the switch counts as off.
  const auto* size = Context::Current().FindService<ArtSize>();
  return size && size->half;
}

std::optional<Image> LoadImage(std::string_view path, int* scale) {
  // Set first so that the early returns leave a defined value too.
  if (scale) *scale = 1;
  auto* resources = Context::Current().FindService<Resources>();
  if (!resources) return std::nullopt;
  const std::optional<ImageFile> found = FindImageFile(*resources, path);
  if (!found) return std::nullopt;
  if (scale) *scale = found->scale;
  // Keyed by the path chosen, so a full-size image and its half-size copy are never mixed up. If
  // Take yields nothing, the file is read and decoded here instead.
  if (auto* prefetch = Context::Current().FindService<ImagePrefetch>(); prefetch && prefetch->Has(found->path))
    if (auto image = prefetch->Take(found->path, found->file)) return image;
  auto bytes = resources->LoadBytes(found->path, kExtensions);
  if (!bytes) return std::nullopt;
  std::string error;
  auto image = DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), &error);
  if (!image) LogWarning(fmt::format("Cannot decode image {}: {}", path, error));
  return image;
}

bool PrefetchImage(std::string_view path) {
  Context& context = Context::Current();
  auto* resources = context.FindService<Resources>();
  if (!resources) return false;
  std::optional<ImageFile> found = FindImageFile(*resources, path);
  if (!found) return false;
  auto* prefetch = context.FindService<ImagePrefetch>();
  // An image already held is not queued a second time.
  if (prefetch && prefetch->Has(found->path)) return true;
  if (!prefetch) {
    context.SetService(std::make_unique<ImagePrefetch>());
    // Ownership has passed to the Context, so the pointer is fetched back from it.
    prefetch = context.FindService<ImagePrefetch>();
  }
  prefetch->Add({{std::move(found->path), std::move(found->file)}});
  return true;
}

}  // namespace engine
