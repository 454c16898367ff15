/*
 * Finds and opens the fonts for each character and hands out FreeType faces set to a pixel size.
 * The first Ready call starts FreeType and fontconfig and opens the main face as font 0. FontFor
 * then gives a font number for a character, opening a fallback on demand, and Face and Metrics
 * take that number. Numbers are indices into fonts_, which only grows, so they stay valid for the
 * library's life. Face and Metrics don't check the number, so -1 must not reach them.
 */
#include "engine/graphics/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// What the main face asks of fontconfig, with its defaults filled in; the
// caller destroys it.
FcPattern* MainFacePattern(FcConfig* config, const std::string& family, int weight) {
  // Matching and the fallback sort both start from this pattern, so they rank fonts by the same
  // request. The configuration's rules run before the defaults, which fill in only what is still
  // unset.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

bool IsMark(char32_t cp) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
  }
}

// Joiners, variation selectors and other characters that shaping hides.
bool IsDefaultIgnorable(char32_t cp) {
  return cp == 0x00AD || cp == 0x034F || cp == 0x061C || (cp >= 0x180B && cp <= 0x180F) ||
         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// Returns a copy because the pattern owns the string, which goes when the pattern is destroyed.
// Empty when the property is absent.
std::string PatternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

}  // namespace

FontLibrary::FontLibrary(std::string family, int weight, std::vector<std::string> preferredFallbacks)
    : family_(std::move(family)), weight_(weight), preferred_(std::move(preferredFallbacks)) {}

FontLibrary::~FontLibrary() {
  // Faces go before the library that made them, because FT_Done_FreeType frees any still open. The
  // null checks cover an Init that stopped partway or never ran.
  for (Font& font : fonts_)
    if (font.face) FT_Done_Face(font.face);  // also frees its sizes
  if (library_) FT_Done_FreeType(library_);
  if (chain_) FcFontSetDestroy(chain_);
  if (config_) FcConfigDestroy(config_);
}

bool FontLibrary::Ready() {
  if (!tried_) {
    // Set before Init, so a failed start is remembered and not tried again on every call.
    tried_ = true;
    ready_ = Init();
  }
  return ready_;
}

bool FontLibrary::Init() {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    LogError("[Text] FreeType did not start");
    return false;
  }
  // A configuration of our own, so that it goes with this library.
  config_ = FcInitLoadConfigAndFonts();
  if (!config_) {
    LogError("[Text] fontconfig did not start");
    return false;
  }
  FcPattern* pattern = MainFacePattern(config_, family_, weight_);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config_, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) {
    LogError("[Text] no font found");
    return false;
  }
  // Everything needed from the match is read out before it is destroyed.
  const std::string file = PatternString(match, FC_FILE);
  const std::string found = PatternString(match, FC_FAMILY);
  int index = 0;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FcPatternDestroy(match);
  // fontconfig answers with its nearest font rather than none, so a missing family shows only as a
  // different name. That is a warning, and text is drawn with the substitute.
  if (found != family_) LogWarning(fmt::format("[Text] font family {} is missing, using {}", family_, found));
  // fonts_ is empty until here, so the main face must get index 0. A failed open gives -1, which
  // ends the test before fonts_[0] is read.
  if (FontForFile(file, index) != 0 || !fonts_[0].face) {
    LogError(fmt::format("[Text] cannot open {}", file));
    return false;
  }
  return true;
}

// A font is known by file and face index together, since one collection file can hold several
// faces. Asking again for an open one returns its number instead of a second face.
int FontLibrary::FontForFile(const std::string& file, int index) {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].file == file && fonts_[i].index == index) return static_cast<int>(i);
  Font font;
  font.file = file;
  font.index = index;
  if (FT_New_Face(library_, file.c_str(), index, &font.face) != 0) {
    font.face = nullptr;
    return -1;
  }
  // The size FreeType made with the face stays unused; ours are per pixel size.
  fonts_.push_back(std::move(font));
  return static_cast<int>(fonts_.size()) - 1;
}

bool FontLibrary::Covers(int font, char32_t cp) {
  // FreeType gives glyph index 0 for a character the face lacks.
  return font >= 0 && font < FontCount() && fonts_[font].face && FT_Get_Char_Index(fonts_[font].face, cp) != 0;
}

int FontLibrary::FontFor(char32_t cp, int previous) {
  if (!Ready()) return -1;
  // Ignorable characters stay without a coverage check, as they draw nothing; a mark stays only if
  // the previous font has it, and otherwise is looked up like any other character.
  if (previous >= 0 && (IsDefaultIgnorable(cp) || (IsMark(cp) && Covers(previous, cp)))) return previous;
  if (Covers(0, cp)) return 0;
  if (auto it = fallbackOf_.find(cp); it != fallbackOf_.end()) return it->second;
  const int font = FallbackFor(cp);
  // A result of -1 is stored too, so a character no font covers costs one search, not one each
  // time it appears.
  fallbackOf_.emplace(cp, font);
  return font;
}

int FontLibrary::FallbackFor(char32_t cp) {
  if (!chain_) {
    // One sorted list of every font, best match for the main face first; a
    // character then takes the first font whose character set has it. The
    // list depends on nothing but the main face, so the choice for a
    // character never depends on what was drawn before.
    FcPattern* pattern = MainFacePattern(config_, family_, weight_);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming would drop fonts whose characters earlier ones already
    // cover, and a preferred family could be lost that way.
    chain_ = FcFontSort(config_, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!chain_) return -1;
  }
  FcPattern* first = nullptr;
  FcPattern* preferred = nullptr;
  // Walks the list from the best match, keeping the first font that covers the character but going
  // on until a preferred family does. If fonts 3 and 7 cover it and only 7 is preferred, 7 wins;
  // with no preferred one, 3 does.
  for (int i = 0; i < chain_->nfont && !preferred; ++i) {
    FcPattern* candidate = chain_->fonts[i];
    FcBool scalable = FcFalse;
    FcCharSet* charset = nullptr;
    if (FcPatternGetBool(candidate, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
    if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    if (!FcCharSetHasChar(charset, cp)) continue;
    if (!first) first = candidate;
    const std::string family = PatternString(candidate, FC_FAMILY);
    for (const std::string& prefix : preferred_)
      if (family.compare(0, prefix.size(), prefix) == 0) preferred = candidate;
  }
  FcPattern* chosen = preferred ? preferred : first;
  if (!chosen) return -1;
  int index = 0;
  FcPatternGetInteger(chosen, FC_INDEX, 0, &index);
  // A file that can't be opened gives -1, which Covers turns down as well.
  const int font = FontForFile(PatternString(chosen, FC_FILE), index);
  // fontconfig's sets can disagree with the cmap; trust the face.
  return Covers(font, cp) ? font : -1;
}

// Each font has one face with an FT_Size per pixel size, made on first use. The face is shared:
// asking for the same font at another size changes the face an earlier call returned, so use it
// before asking again.
FT_Face FontLibrary::Face(int font, int pixels) {
  Font& entry = fonts_[font];
  auto it = entry.sizes.find(pixels);
  if (it == entry.sizes.end()) {
    FT_Size size = nullptr;
    if (FT_New_Size(entry.face, &size) != 0) return entry.face;
    // FT_Set_Pixel_Sizes acts on the active size, so the new one is activated first; otherwise it
    // would resize another entry's.
    FT_Activate_Size(size);
    FT_Set_Pixel_Sizes(entry.face, 0, static_cast<FT_UInt>(pixels));
    it = entry.sizes.emplace(pixels, size).first;
  }
  if (entry.face->size != it->second) FT_Activate_Size(it->second);
  return entry.face;
}

int FontLibrary::FontOfFace(FT_Face face) const {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].face == face) return static_cast<int>(i);
  return -1;
}

FontMetrics FontLibrary::Metrics(int font, int pixels) {
  const FT_Face face = fonts_[font].face;
  // Works from design units, so the face's active size doesn't matter. With 1000 units per em, an
  // ascender of 800 and a descender of -200, 50 pixels give 40 and -10.
  const float scale = static_cast<float>(pixels) / static_cast<float>(face->units_per_EM);
  return {face->ascender * scale, face->descender * scale};
}

}  // namespace engine
