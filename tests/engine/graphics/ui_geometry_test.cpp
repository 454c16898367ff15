/*
 * Checks the triangles that nine-slices, partial fills and glyph runs add to a draw list. No
 * texture is loaded, since the ids merely label the commands. The tests open a pass through Ui,
 * add geometry, call Finish and then read vertices, indices and commands. Exact positions are
 * checked where the vertex order is fixed; elsewhere Covered reduces the triangles to an area and
 * a centroid, so a shape may be cut up in any way.
 */
#include "engine/graphics/ui_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr TextureId kAtlas = static_cast<TextureId>(1);

DrawList Ui() {
  DrawList list;
  list.BeginPass({.hasCamera = false});
  return list;
}

// Area and centroid of what the triangles cover, in units of the rect.
struct Cover {
  float area = 0;
  glm::vec2 centroid{0};
};
// Positions are first scaled to the unit square, so a full rect has area 1 whatever its size.
// Taking the absolute value ignores winding; overlapping triangles count twice and gaps lower the
// sum.
Cover Covered(const DrawList& list, const Rect& rect) {
  Cover c;
  auto idx = list.UiIndices();
  auto v = list.UiVertices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    auto p = [&](int k) { return (v[idx[i + k]].position - rect.Min()) / rect.Size(); };
    const glm::vec2 a = p(0), b = p(1), d = p(2);
    const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    c.area += area;
    c.centroid += area * (a + b + d) / 3.0f;
  }
  // With nothing covered the centroid stays at zero instead of dividing by zero.
  if (c.area > 0) c.centroid /= c.area;
  return c;
}

TEST(NineSlice, CornersKeepTheirSizeAndUvsWhileTheMiddleStretches) {
  DrawList list = Ui();
  const Rect rect{100, 200, 300, 80};
  // The border order is left, bottom, right, top. In x the cuts fall at 100 + 20 = 120 and 400 -
  // 30 = 370, in y at 200 + 10 = 210 and 280 - 40 = 240.
  NineSlice slice{.border = {20, 10, 30, 40}, .uvBorder = {0.1f, 0.05f, 0.15f, 0.2f}};
  AddNineSlice(list, kAtlas, rect, {0, 0, 1, 1}, slice, kWhite8);
  list.Finish();
  ASSERT_EQ(list.UiCommands().size(), 1u);
  // Nine cells of two triangles make 54 indices, drawn from a grid of 4 x 4 shared vertices.
  EXPECT_EQ(list.UiIndices().size(), 54u);
  auto v = list.UiVertices();
  // Vertex rows run bottom to top, columns left to right.
  EXPECT_FLOAT_EQ(v[1].position.x, 120);
  EXPECT_FLOAT_EQ(v[2].position.x, 370);
  EXPECT_FLOAT_EQ(v[4].position.y, 210);
  EXPECT_FLOAT_EQ(v[8].position.y, 240);
  EXPECT_FLOAT_EQ(v[1].uv.x, 0.1f);
  EXPECT_FLOAT_EQ(v[2].uv.x, 0.85f);
  // The image's bottom (v = 1) is at the rect's bottom.
  EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f);
  EXPECT_FLOAT_EQ(v[4].uv.y, 0.95f);
  EXPECT_FLOAT_EQ(v[15].uv.y, 0.0f);
  EXPECT_NEAR(Covered(list, rect).area, 1.0f, 1e-4f);
}

TEST(NineSlice, BordersShrinkAlikeInARectSmallerThanThemAndTheCentreCanBeLeftOut) {
  DrawList list = Ui();
  const Rect rect{0, 0, 30, 100};
  AddNineSlice(list, kAtlas, rect, {}, {.border = {20, 10, 40, 10}, .fillCenter = false}, kWhite8);
  list.Finish();
  auto v = list.UiVertices();
  // Left and right ask for 60 in a width of 30, so both are halved to 10 and 20 and the two inner
  // columns of vertices meet at x = 10.
  EXPECT_FLOAT_EQ(v[1].position.x, 10);  // 20 and 40 scaled to fit 30
  EXPECT_FLOAT_EQ(v[2].position.x, 10);
  // The middle column has no width and there is no centre: only the left
  // and right columns remain.
  EXPECT_NEAR(Covered(list, rect).area, 1.0f, 1e-4f);
  // Two columns of three cells are left, with six indices to a cell.
  EXPECT_EQ(list.UiIndices().size(), 6u * 6);
}

TEST(Fill, CoversTheRightPartFromTheRightOrigin) {
  // The rect is twice as wide as high on purpose for the dials: an eighth of a turn must cover an
  // eighth of the area, which holds only if the cut runs to the corner and not at a true 45
  // degrees. In "corner half" the sweep leaves the left edge and stops at the diagonal, a triangle
  // with its centroid at (1/3, 2/3).
  const Rect rect{10, 20, 200, 100};
  struct Case {
    const char* name;
    Fill fill;
    float area;
    glm::vec2 centroid;  // fractions of the rect; negative: not checked
  } cases[] = {
      {"nothing at zero", {FillMethod::Radial360, 0, 0.0f}, 0, {-1, -1}},
      {"everything at one", {FillMethod::Radial360, 0, 1.0f}, 1, {0.5f, 0.5f}},
      {"bar from the left", {FillMethod::Horizontal, 0, 0.25f}, 0.25f, {0.125f, 0.5f}},
      {"bar from the right", {FillMethod::Horizontal, 1, 0.25f}, 0.25f, {0.875f, 0.5f}},
      {"bar from the top", {FillMethod::Vertical, 1, 0.5f}, 0.5f, {0.5f, 0.75f}},
      {"dial from the top, clockwise", {FillMethod::Radial360, 2, 0.25f, true}, 0.25f, {0.75f, 0.75f}},
      {"dial from the top, counter", {FillMethod::Radial360, 2, 0.25f, false}, 0.25f, {0.25f, 0.75f}},
      {"dial an eighth from the bottom", {FillMethod::Radial360, 0, 0.125f, true}, 0.125f, {-1, -1}},
      {"dial nearly full", {FillMethod::Radial360, 1, 0.875f}, 0.875f, {-1, -1}},
      {"corner half", {FillMethod::Radial90, 0, 0.5f, true}, 0.5f, {1.0f / 3, 2.0f / 3}},
      {"edge half, counter", {FillMethod::Radial180, 0, 0.5f, false}, 0.5f, {0.75f, 0.5f}},
  };
  for (const Case& c : cases) {
    DrawList list = Ui();
    AddFilled(list, kAtlas, rect, {}, c.fill, kWhite8);
    list.Finish();
    const Cover cover = Covered(list, rect);
    EXPECT_NEAR(cover.area, c.area, 1e-3f) << c.name;
    if (c.centroid.x >= 0) {
      EXPECT_NEAR(cover.centroid.x, c.centroid.x, 0.02f) << c.name;
      EXPECT_NEAR(cover.centroid.y, c.centroid.y, 0.02f) << c.name;
    }
  }
}

TEST(Fill, UvsFollowThePositions) {
  DrawList list = Ui();
  const Rect rect{0, 0, 100, 100};
  // A fill of 0.3 ends its sweep partway along an edge, so the uvs are also checked at a vertex
  // that is no corner. Across the rect u runs from 0.2 to 0.6, and v falls from 0.8 at the bottom
  // to 0.4 at the top.
  AddFilled(list, kAtlas, rect, {0.2f, 0.4f, 0.6f, 0.8f}, {FillMethod::Radial360, 3, 0.3f}, kWhite8);
  list.Finish();
  for (const UiVertex& v : list.UiVertices()) {
    EXPECT_NEAR(v.uv.x, 0.2f + 0.4f * v.position.x / 100, 1e-5f);
    EXPECT_NEAR(v.uv.y, 0.8f - 0.4f * v.position.y / 100, 1e-5f);
  }
}

TEST(Glyphs, ARunOnOnePageIsOneCommand) {
  DrawList list = Ui();
  const TextureId page0 = static_cast<TextureId>(7), page1 = static_cast<TextureId>(8);
  const GlyphQuad glyphs[] = {{page0, {0, 0, 10, 20}, {}}, {page0, {12, 0, 10, 20}, {}}, {page1, {24, 0, 8, 20}, {}}};
  AddGlyphs(list, glyphs, {100, 50}, 2.0f, kWhite8);
  list.Finish();
  ASSERT_EQ(list.UiCommands().size(), 2u);
  EXPECT_EQ(list.UiCommands()[0].indexCount, 12u);
  // Vertex 4 opens the second glyph: its x of 12 is scaled by 2 and then moved by the origin, 100
  // + 24 = 124.
  EXPECT_FLOAT_EQ(list.UiVertices()[4].position.x, 124);
}

}  // namespace
}  // namespace engine
