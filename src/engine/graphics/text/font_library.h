// The faces text is drawn with: the game's face, found by family through
// fontconfig, and fallbacks picked by the characters they cover, loaded only
// when a character needs them. Internal to the text folder (it exposes
// FreeType types, which only this target may include).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <string>
#include <unordered_map>
#include <vector>

typedef struct _FcConfig FcConfig;
typedef struct _FcFontSet FcFontSet;

namespace engine {

struct FontMetrics {
  float ascender = 0;   // pixels above the baseline
  float descender = 0;  // pixels below the baseline, negative
};

class FontLibrary {
 public:
  // family and fontconfig weight of the main face; families whose names
  // start with one of `preferredFallbacks` win over other fallbacks that
  // cover a character, so that every script is drawn in one design.
  FontLibrary(std::string family, int weight, std::vector<std::string> preferredFallbacks);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when no font could be opened at all; text then lays out empty.
  bool Ready();

  // The font that draws `cp`: the main one (0) when it covers it, else a
  // fallback. Marks and joiners stay with `previous` when it has them, so a
  // cluster is never split between fonts. -1 when no font covers `cp`.
  int FontFor(char32_t cp, int previous);

  // The face of a font with its size set to `pixels` per em.
  FT_Face Face(int font, int pixels);
  int FontOfFace(FT_Face face) const;
  FontMetrics Metrics(int font, int pixels);
  int FontCount() const { return static_cast<int>(fonts_.size()); }

 private:
  struct Font {
    std::string file;
    int index = 0;
    FT_Face face = nullptr;
    std::unordered_map<int, FT_Size> sizes;
  };
  bool Init();
  int FallbackFor(char32_t cp);
  int FontForFile(const std::string& file, int index);
  bool Covers(int font, char32_t cp);

  std::string family_;
  int weight_;
  std::vector<std::string> preferred_;
  bool tried_ = false;
  bool ready_ = false;
  FT_Library library_ = nullptr;
  FcConfig* config_ = nullptr;
  FcFontSet* chain_ = nullptr;  // every scalable font, best match first; made on first miss
  std::vector<Font> fonts_;     // fonts_[0] is the main face
  std::unordered_map<char32_t, int> fallbackOf_;
};

}  // namespace engine
