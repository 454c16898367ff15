#include "engine/ui/text.h"

#include <cmath>
#include <set>

#include "engine/graphics/text/text_system.h"
#include "engine/ui/mesh_effect.h"
#include "ui_fixture.h"

namespace engine {
namespace {

struct TextTest : UiFixture {
  Node& canvas = AddCanvas();
};

TEST_F(TextTest, BestFitShrinksALongLabelUntilItFits) {
  Node& node = Box(canvas, "label", {0, 0, 200, 50});
  auto& text = node.Add<Text>();
  text.SetText("Claim your daily reward");
  text.SetFontSize(40);
  text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_FALSE(text.Fits());
  EXPECT_FLOAT_EQ(text.FontSizeUsed(), 40);

  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMinSize(10);
  text.SetResizeTextMaxSize(40);
  EXPECT_TRUE(text.Fits());
  EXPECT_LT(text.FontSizeUsed(), 40);
  EXPECT_GE(text.FontSizeUsed(), 10);
  // Its glyphs stay inside the box.
  text.RebuildIfDirty();
  ASSERT_GT(text.Mesh().VertexCount(), 0);
  for (const UIVertex& v : text.Mesh().Vertices()) {
    EXPECT_GE(v.position.x, -1);
    EXPECT_LE(v.position.x, 201);
    EXPECT_NE(v.texture, TextureId::None);
  }

  // On a screen of twice the pixels the size in units is the same.
  const float size = text.FontSizeUsed();
  TheScreen().SetSize(1440, 2560);
  Frame();
  EXPECT_NEAR(text.FontSizeUsed(), size, 0.5f);
}

TEST_F(TextTest, GlyphsLandOnWholeScreenPixelsWhereverTheLabelSits) {
  TheScreen().SetSize(1080, 1920);  // 1.5 pixels a unit
  Box(canvas, "label", {10.3f, 20.7f, 300, 60}).Add<Text>().SetText("Coins 120");
  Frame();
  const DrawList& list = Drawn();
  ASSERT_FALSE(list.UiVertices().empty());
  for (const UiVertex& v : list.UiVertices()) {
    EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
    EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
  }
}

TEST_F(TextTest, PreferredSizesMeasureTheTextForLayout) {
  Node& node = Box(canvas, "label", {0, 0, 100, 50});
  auto& text = node.Add<Text>();
  text.SetText("one two three four");
  const float wide = text.PreferredWidth();
  EXPECT_GT(wide, 100);
  const float oneLine = Measure("one", {.size = 32}).height;
  EXPECT_GE(text.PreferredHeight(), 2 * oneLine - 1);  // wrapped to 100 units
  text.SetText("");
  EXPECT_EQ(text.PreferredWidth(), 0);
}

// A plain quad: 6 vertices in the triangle stream.
struct EffectTest : UiFixture {
  Node& canvas = AddCanvas();
  Node& node = Box(canvas, "quad", {0, 0, 100, 40});
  Graphic& quad = node.Add<UiImage>();
};

TEST_F(EffectTest, OutlineAddsRingsOfCopiesAtScreenPixelRadii) {
  struct Case {
    int directions, rings;
    bool shadow;
    int copies;  // besides the mesh itself
  };
  const Case cases[] = {{8, 2, false, 16}, {8, 2, true, 17}, {3, 2, false, 0}, {8, 0, false, 0}, {4, 1, true, 5}};
  auto& outline = node.Add<OutlineShadow>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.directions << " directions, " << c.rings << " rings");
    outline.directions = c.directions;
    outline.rings = c.rings;
    outline.enableShadow = c.shadow;
    outline.Refresh();
    quad.RebuildIfDirty();
    EXPECT_EQ(quad.Mesh().VertexCount(), 6 * (c.copies + 1));
  }

  // Defaults: radii 2 and 4 pixels; the mesh itself comes last, on top.
  outline.directions = 8;
  outline.rings = 2;
  outline.enableShadow = false;
  quad.SetColor({1, 1, 1, 128 / 255.0f});
  outline.Refresh();
  quad.RebuildIfDirty();
  std::span<const UIVertex> v = quad.Mesh().Vertices();
  ASSERT_EQ(v.size(), 6u * 17);
  const glm::vec3 origin = v[6 * 16].position;
  EXPECT_NEAR(glm::length(v[0].position - origin), 2, 1e-4f);      // ring 1, direction 0
  EXPECT_NEAR(glm::length(v[6 * 8].position - origin), 4, 1e-4f);  // ring 2, direction 0
  EXPECT_NEAR(static_cast<float>(v[0].color >> 24), 128, 1);       // black at the text's alpha
  EXPECT_EQ(v[0].color & 0xFFFFFF, 0u);

  // Twice the pixels a unit: the same pixels are half the units.
  TheScreen().SetSize(1440, 2560);
  Frame();
  ASSERT_EQ(quad.Mesh().VertexCount(), 6 * 17);
  EXPECT_NEAR(glm::length(quad.Mesh().Vertex(0).position - quad.Mesh().Vertex(6 * 16).position), 1, 1e-4f);
}

TEST_F(EffectTest, GradientRunsTopToBottomThroughTheMiddleColour) {
  auto& gradient = node.Add<VerticalGradient>();
  gradient.topColor = {1, 0, 0, 1};
  gradient.middleColor = {0, 1, 0, 1};
  gradient.bottomColor = {0, 0, 1, 1};
  gradient.Refresh();
  quad.RebuildIfDirty();
  bool sawMiddle = false;
  for (const UIVertex& v : quad.Mesh().Vertices()) {
    EXPECT_NEAR(v.uv1.y, (40 - v.position.y) / 40, 1e-5f);
    if (v.position.y == 40) {
      EXPECT_EQ(v.color, PackColor({1, 0, 0, 1}));
    }
    if (v.position.y == 0) {
      EXPECT_EQ(v.color, PackColor({0, 0, 1, 1}));
    }
    if (v.position.y == 20) {
      EXPECT_EQ(v.color, PackColor({0, 1, 0, 1}));
      sawMiddle = true;
    }
  }
  EXPECT_TRUE(sawMiddle);                      // the quad was split at the middle
  EXPECT_EQ(quad.Mesh().IndexCount(), 6 * 3);  // each triangle: one above, two below or back
}

}  // namespace
}  // namespace engine
