/*
 * Packs glyph bitmaps into square pages and reports where each one landed. Insert tries the pages
 * in order, adds one when all are full, then copies the pixels in and raises that page's version.
 * pages_ and packers_ run in step: the packer at an index tracks the free room of the page at that
 * index.
 */
#include "engine/graphics/text/glyph_atlas.h"

#include <cassert>
#include <cstring>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace engine {

// The packer keeps pointers into its node array, so it lives on the heap.
struct GlyphAtlas::Packer {
  stbrp_context context;
  std::vector<stbrp_node> nodes;
};

GlyphAtlas::GlyphAtlas(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {}

// Defined here because destroying packers_ needs the complete Packer, which the header only
// declares.
GlyphAtlas::~GlyphAtlas() = default;

const GlyphPage& GlyphAtlas::Page(int index) const {
  assert(index >= 0 && index < PageCount());
  return *pages_[index];
}

void GlyphAtlas::AddPage() {
  auto page = std::make_unique<GlyphPage>();
  page->width = pageSize_;
  page->height = pageSize_;
  page->pixels.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
  page->version = 1;
  auto packer = std::make_unique<Packer>();
  // One node per texel of width is what stb_rect_pack needs to be sure it never runs out of nodes.
  packer->nodes.resize(pageSize_);
  stbrp_init_target(&packer->context, pageSize_, pageSize_, packer->nodes.data(),
                    static_cast<int>(packer->nodes.size()));
  pages_.push_back(std::move(page));
  packers_.push_back(std::move(packer));
}

bool GlyphAtlas::TryPack(int page, int w, int h, int& x, int& y) {
  stbrp_rect rect{};
  rect.w = w;
  rect.h = h;
  // A failed rect leaves the skyline as it was.
  if (!stbrp_pack_rects(&packers_[page]->context, &rect, 1) || !rect.was_packed) return false;
  x = rect.x;
  y = rect.y;
  return true;
}

GlyphRegion GlyphAtlas::Insert(int w, int h, const uint8_t* pixels, int pitch) {
  // Room is reserved for the padding on both sides: a 10 x 12 bitmap with padding 1 takes 12 x 14,
  // and its region starts one texel in from the packed corner.
  const int paddedW = w + 2 * padding_;
  const int paddedH = h + 2 * padding_;
  if (w <= 0 || h <= 0 || paddedW > pageSize_ || paddedH > pageSize_) return {};
  int x = 0, y = 0, page = 0;
  for (; page < PageCount(); ++page)
    if (TryPack(page, paddedW, paddedH, x, y)) break;
  // The loop ended without a fit, so `page` is already the index the new page will get.
  if (page == PageCount()) {
    AddPage();
    if (!TryPack(page, paddedW, paddedH, x, y)) return {};
  }
  GlyphPage& target = *pages_[page];
  const int left = x + padding_;
  const int top = y + padding_;
  for (int row = 0; row < h; ++row)
    std::memcpy(&target.pixels[static_cast<size_t>(top + row) * target.width + left],
                pixels + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
  ++target.version;
  return {page, left, top, w, h};
}

}  // namespace engine
