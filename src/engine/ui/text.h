// Text: shaped text (graphics/text) drawn as glyph quads. Sizes are canvas
// units; glyphs are rasterised at the canvas's pixel scale so they stay
// crisp on any screen. The layout is kept until the text, a setting, the
// rectangle or the scale changes, so a colour change redraws without
// shaping again.
#pragma once

#include <string>
#include <string_view>

#include "engine/graphics/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic, public ILayoutElement {
  ENGINE_COMPONENT(Text)
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);

  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  // Wrap breaks lines to stay inside the rectangle's width.
  HorizontalWrapMode HorizontalOverflow() const { return wrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  // Best fit shrinks from maxSize down to minSize until the text fits the
  // rectangle; the font size is then unused.
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on);
  int ResizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size);
  int ResizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size);
  // A multiple of the face's line height.
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // The size drawn, in canvas units (best fit's choice), after a rebuild.
  float FontSizeUsed();
  // Whether the text fits its rectangle at that size.
  bool Fits();

  // Layout: unwrapped width; height wrapped to the current width.
  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;

  // The box's top left: glyphs are placed in whole pixels from it.
  std::optional<glm::vec2> PixelSnapPoint() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  TextStyle StyleFor(const Rect& rect, float scale) const;
  void Changed();
  const TextLayout& CurrentLayout(const Rect& rect, float scale);

  std::string text_;
  int fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode wrap_ = HorizontalWrapMode::Wrap;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  float lineSpacing_ = 1;

  Uncopied<TextLayout> layout_;
  Uncopied<bool> laidOut_;
  Rect layoutRect_{};
  float layoutScale_ = 0;
};

}  // namespace engine
