/*
 * Decodes the sprites, packs them, and writes one PNG and one JSON index. PackAtlas drives the
 * work: each input becomes a Loaded record holding its texels and the metadata ReadSvgMeta finds,
 * and TryPack is then run on those records for one atlas width after another. TryPack overwrites
 * the records' positions whenever it succeeds, so the copy loop and the index may read them only
 * after a last packing at the chosen size. A picture that can't be read, a set that doesn't fit or
 * an output that can't be written ends the work with a message.
 */
#include "atlas_packer.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace art {

namespace {

// Reads up to the first thing that isn't a number and drops the rest: "4 8 x 2" gives 4 and 8, and
// text without a leading number gives an empty list.
std::vector<float> Numbers(const std::string& text) {
  std::vector<float> out;
  std::istringstream in(text);
  float v;
  while (in >> v) out.push_back(v);
  return out;
}

// The name becomes part of the pattern unescaped, so it must hold no characters special to a
// regex. The value runs to the next quote of either kind. Both ends of the view are passed because
// a view need not end in a null.
std::optional<std::string> Attribute(std::string_view root, const char* name) {
  const std::regex re(std::string(name) + R"(\s*=\s*["']([^"']*)["'])");
  std::cmatch m;
  if (!std::regex_search(root.data(), root.data() + root.size(), m, re)) return std::nullopt;
  return m[1].str();
}

// One sprite on its way through PackAtlas: rgba holds w * h * 4 bytes, and x, y is the corner of
// the picture itself, inside its padding.
struct Loaded {
  SpriteInput input;
  SpriteMeta meta;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  int x = 0, y = 0;  // where it landed
};

// Packs them into width x height; the rows used from the bottom, or 0 when
// they don't fit.
int TryPack(std::vector<Loaded>& sprites, int width, int height, int padding) {
  // Each rectangle includes padding on both sides: a 10 x 6 sprite with padding 2 asks for 14 x
  // 10. The id is the sprite's index, which leads the result back to its record.
  std::vector<stbrp_rect> rects(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i)
    rects[i] = {static_cast<int>(i), sprites[i].w + 2 * padding, sprites[i].h + 2 * padding, 0, 0, 0};
  // One node per texel of width lets stb_rect_pack place at full precision; with fewer it may
  // round widths up or run out of nodes.
  std::vector<stbrp_node> nodes(static_cast<size_t>(width));
  stbrp_context context;
  stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
  // Zero means at least one rectangle found no place. Returning here leaves the positions of an
  // earlier success untouched.
  if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return 0;
  // Starts at 1 because 0 means failure: an empty list still packs, into one row.
  int used = 1;
  for (const auto& r : rects) {
    sprites[static_cast<size_t>(r.id)].x = r.x + padding;
    sprites[static_cast<size_t>(r.id)].y = r.y + padding;
    // r.h counts the padding too, so the last sprite's repeated edge stays inside the rows kept.
    used = std::max(used, r.y + r.h);
  }
  return used;
}

}  // namespace

SpriteMeta ReadSvgMeta(std::string_view svg) {
  SpriteMeta meta;
  const size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return meta;
  const size_t end = svg.find('>', start);
  // Attributes are looked up in the root tag alone, so one on a child element is not taken for the
  // sprite's. Without a closing bracket the rest of the text is searched.
  const std::string_view root = svg.substr(start, end == std::string_view::npos ? svg.npos : end - start);
  if (auto slice = Attribute(root, "data-slice")) {
    auto v = Numbers(*slice);
    // CSS order: top, right, bottom, left.
    if (v.size() == 1) v = {v[0], v[0], v[0], v[0]};
    if (v.size() == 2) v = {v[0], v[1], v[0], v[1]};
    if (v.size() == 3) v = {v[0], v[1], v[2], v[1]};
    // Turns CSS order into left, bottom, right, top: "1 2 3 4" becomes {4, 3, 2, 1}. Shorter lists
    // were widened to four above, and an empty one keeps the default border.
    if (v.size() >= 4) meta.border = {v[3], v[2], v[1], v[0]};
  }
  if (auto pivot = Attribute(root, "data-pivot")) {
    auto v = Numbers(*pivot);
    // A single number is not enough for a pivot and leaves the default.
    if (v.size() >= 2) meta.pivot = {v[0], v[1]};
  }
  if (auto ppu = Attribute(root, "data-ppu")) {
    auto v = Numbers(*ppu);
    // Zero and negative values are ignored, so pixelsPerUnit stays above zero.
    if (!v.empty() && v[0] > 0) meta.pixelsPerUnit = v[0];
  }
  return meta;
}

std::optional<std::string> PackAtlas(std::string_view name, std::vector<SpriteInput> inputs, const PackOptions& options,
                                     const std::filesystem::path& pngOut, const std::filesystem::path& jsonOut) {
  // Sorting by name makes the packing and the index independent of the order in which distinct
  // names were given.
  std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<Loaded> sprites;
  long long area = 0;
  for (auto& input : inputs) {
    Loaded s;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds; channels receives the file's own count and
    // isn't used.
    stbi_uc* data = stbi_load(input.image.c_str(), &s.w, &s.h, &channels, 4);
    if (!data) return "cannot read " + input.image.string() + ": " + stbi_failure_reason();
    s.rgba.assign(data, data + static_cast<size_t>(s.w) * s.h * 4);
    stbi_image_free(data);
    // A source that can't be opened gives empty text, and so the default metadata rather than an
    // error.
    std::ifstream svg(input.source);
    std::stringstream text;
    text << svg.rdbuf();
    s.meta = ReadSvgMeta(text.str());
    // The input is moved last because its two paths are read above.
    s.input = std::move(input);
    area += static_cast<long long>(s.w + 2 * options.padding) * (s.h + 2 * options.padding);
    sprites.push_back(std::move(s));
  }

  // The smallest atlas that holds them: a power-of-two width, and only the
  // rows the packing uses. Every texel kept costs memory twice in the game
  // (its copy and the driver's) and time to decode at start-up; OpenGL ES 3
  // samples any size.
  int width = 0, height = 0;
  for (int w = 16; w <= options.maxSize; w *= 2) {
    // Skips widths that can't work even at full height: with an area of 100000 and maxSize 4096,
    // width 16 offers 65536 texels and is passed over, while 32 is tried.
    if (static_cast<long long>(w) * options.maxSize < area) continue;
    const int used = TryPack(sprites, w, options.maxSize, options.padding);
    // The comparison is strict, so of two sizes with equal area the narrower stays: 16 x 64 is
    // kept over 32 x 32.
    if (used > 0 && (width == 0 || static_cast<long long>(w) * used < static_cast<long long>(width) * height)) {
      width = w;
      height = used;
    }
  }
  // The same packing again for the size chosen: within fewer rows, the
  // skyline packer makes the same choices.
  if (width > 0 && TryPack(sprites, width, height, options.padding) == 0) width = 0;
  if (width == 0)
    return "the sprites of " + std::string(name) + " don't fit in " + std::to_string(options.maxSize) + " texels";

  // Copy each sprite, then repeat its edge texels into the padding so that
  // linear filtering at its border never picks up a neighbour.
  std::vector<uint8_t> atlas(static_cast<size_t>(width) * height * 4, 0);
  const int pad = options.padding;
  for (const Loaded& s : sprites)
    for (int y = -pad; y < s.h + pad; ++y)
      for (int x = -pad; x < s.w + pad; ++x) {
        // Clamping does the repeating: for a sprite 10 wide with padding 2, x of -2 and -1 read
        // column 0, and 10 and 11 read column 9.
        const int sx = std::clamp(x, 0, s.w - 1), sy = std::clamp(y, 0, s.h - 1);
        const int ax = s.x + x, ay = s.y + y;
        if (ax < 0 || ay < 0 || ax >= width || ay >= height) continue;
        std::memcpy(&atlas[(static_cast<size_t>(ay) * width + ax) * 4],
                    &s.rgba[(static_cast<size_t>(sy) * s.w + sx) * 4], 4);
      }

  std::filesystem::create_directories(pngOut.parent_path());
  std::filesystem::create_directories(jsonOut.parent_path());
  if (!stbi_write_png(pngOut.c_str(), width, height, 4, atlas.data(), width * 4))
    return "cannot write " + pngOut.string();

  // ordered_json keeps members in the order they are added, where plain json would sort them by
  // key.
  nlohmann::ordered_json index;
  index["name"] = name;
  // The file name alone, without its folder.
  index["image"] = pngOut.filename().string();
  index["width"] = width;
  index["height"] = height;
  index["sprites"] = nlohmann::ordered_json::array();
  for (const Loaded& s : sprites) {
    nlohmann::ordered_json item;
    item["name"] = s.input.name;
    item["x"] = s.x;
    item["y"] = s.y;
    item["w"] = s.w;
    item["h"] = s.h;
    item["pivot"] = s.meta.pivot;
    item["border"] = s.meta.border;
    item["ppu"] = s.meta.pixelsPerUnit;
    index["sprites"].push_back(std::move(item));
  }
  std::ofstream json(jsonOut);
  json << index.dump(1) << '\n';
  // A stream that failed to open stays failed through the write, so this one check covers that
  // case too.
  if (!json) return "cannot write " + jsonOut.string();
  return std::nullopt;
}

}  // namespace art
