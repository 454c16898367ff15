// Atlas pages of 8-bit coverage (one byte a texel, R8) that glyph bitmaps
// are packed into. Pages are added as they fill and never shrink; each page
// carries a version that goes up whenever its pixels change, so the back end
// re-uploads a page only when its version differs from the one it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct GlyphPage {
  int width = 0;                // texels
  int height = 0;               // texels
  std::vector<uint8_t> pixels;  // width * height coverage values, rows top first
  uint64_t version = 0;         // 1 when made, +1 on every change
};

// Where a bitmap landed: texels in page `page`, top-left origin. A page of -1
// means nothing to draw (an empty bitmap, or one larger than a page).
struct GlyphRegion {
  int page = -1;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

class GlyphAtlas {
 public:
  // Square pages of `pageSize` texels; `padding` empty texels surround each
  // bitmap so filtering never bleeds a neighbour in.
  explicit GlyphAtlas(int pageSize = 1024, int padding = 1);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Copies a w x h bitmap (rows `pitch` bytes apart) into the first page with
  // room, adding a page when none has. Returns page -1 for an empty bitmap or
  // one that can never fit a page.
  GlyphRegion Insert(int w, int h, const uint8_t* pixels, int pitch);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const GlyphPage& Page(int index) const;
  int PageSize() const { return pageSize_; }

 private:
  struct Packer;
  bool TryPack(int page, int w, int h, int& x, int& y);
  void AddPage();

  int pageSize_;
  int padding_;
  std::vector<std::unique_ptr<GlyphPage>> pages_;
  std::vector<std::unique_ptr<Packer>> packers_;
};

}  // namespace engine
