/*
 * Checks the meshes that UiImage builds for sliced, filled and aspect-keeping sprites. The fixture
 * puts an image on a canvas, the tests change its settings, and RebuildIfDirty brings the mesh up
 * to date before it is read. Shapes are judged by vertex positions, index counts and total
 * triangle area, so the tests do not depend on the order in which the triangles come.
 */
#include "engine/ui/image.h"

#include <cmath>
#include <set>

#include "ui_fixture.h"

namespace engine {
namespace {

// A 100 × 100 sprite in the middle of a 400 × 400 texture, with a border
// of 10 texels all round.
Sprite PanelSprite() {
  Sprite s;
  s.name = "panel";
  s.texture = Tex(3);
  s.textureSize = {400, 400};
  s.x = 150;
  s.y = 150;
  s.width = 100;
  s.height = 100;
  s.border = {10, 10, 10, 10};
  return s;
}

// Adds up the triangle areas by cross product. The absolute value makes winding irrelevant, and
// overlapping triangles count twice, so a total equal to the rectangle's area speaks against both
// gaps and overlaps.
float Area(const VertexHelper& vh) {
  float area = 0;
  std::span<const uint32_t> idx = vh.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec3 a = vh.Vertex(static_cast<int>(idx[i])).position,
                    b = vh.Vertex(static_cast<int>(idx[i + 1])).position,
                    c = vh.Vertex(static_cast<int>(idx[i + 2])).position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

struct ImageTest : UiFixture {
  Node& canvas = AddCanvas();
  Sprite sprite = PanelSprite();
  UiImage& Make(Rect r) {
    auto& image = Box(canvas, "image", r).Add<UiImage>();
    image.SetSprite(&sprite);
    return image;
  }
};

TEST_F(ImageTest, SlicedKeepsItsCornersAndCanLeaveItsMiddleOut) {
  UiImage& image = Make({0, 0, 300, 60});
  image.SetType(ImageType::Sliced);
  image.RebuildIfDirty();
  std::set<float> xs, ys;
  for (const UIVertex& v : image.Mesh().Vertices()) {
    xs.insert(v.position.x);
    ys.insert(v.position.y);
    EXPECT_EQ(v.texture, Tex(3));
  }
  // Local space has the pivot (lower left) at the origin.
  EXPECT_EQ(xs, (std::set<float>{0, 10, 290, 300}));
  // A 60-high box with borders of 10 puts the inner edges at 10 and 50; the set merges the
  // coordinates that vertices share.
  EXPECT_EQ(ys, (std::set<float>{0, 10, 50, 60}));
  EXPECT_EQ(image.Mesh().IndexCount(), 9 * 6);
  EXPECT_FLOAT_EQ(Area(image.Mesh()), 300 * 60);

  image.SetFillCenter(false);
  image.RebuildIfDirty();
  // Nine quads of six indices lose the middle one, which covers 300 - 20 by 60 - 20, or 280 × 40
  // units.
  EXPECT_EQ(image.Mesh().IndexCount(), 8 * 6);
  EXPECT_FLOAT_EQ(Area(image.Mesh()), 300 * 60 - 280 * 40);

  // A sprite drawn at two texels a unit has borders of five units.
  image.SetPixelsPerUnitMultiplier(2);
  image.RebuildIfDirty();
  // Without this the inner edges of the old mesh, 10 and 290, would still be in the set.
  xs.clear();
  for (const UIVertex& v : image.Mesh().Vertices()) xs.insert(v.position.x);
  EXPECT_EQ(xs, (std::set<float>{0, 5, 295, 300}));
}

TEST_F(ImageTest, FilledShowsItsFillAmountOfTheRectangle) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f}, {FillMethod::Horizontal, 1, 0.6f}, {FillMethod::Vertical, 0, 0.6f},
      {FillMethod::Radial90, 0, 0.5f},    {FillMethod::Radial180, 2, 0.5f},  {FillMethod::Radial360, 0, 0.25f},
      {FillMethod::Radial360, 3, 0.5f},   {FillMethod::Radial360, 0, 0},     {FillMethod::Radial360, 1, 1},
  };
  UiImage& image = Make({0, 0, 200, 200});
  image.SetType(ImageType::Filled);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                    << c.amount);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    image.RebuildIfDirty();
    // The area follows the amount whatever the method: Radial360 at 0.25 covers 10000 of 40000
    // square units, and an amount of 0 must cover next to nothing.
    EXPECT_NEAR(Area(image.Mesh()), 200 * 200 * c.amount, 1);
  }
  // A horizontal fill from the right shows the right part of the sprite.
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillOrigin(1);
  image.SetFillAmount(0.25f);
  image.RebuildIfDirty();
  for (const UIVertex& v : image.Mesh().Vertices()) {
    EXPECT_GE(v.position.x, 150);
    // The 100-texel sprite spans 200 units, so x = 150 lies 75 texels in: (150 + 75) / 400 =
    // 0.5625.
    EXPECT_GE(v.uv0.x, (150 + 75) / 400.0f - 1e-6f);
  }
}

TEST_F(ImageTest, NativeSizeAndPreserveAspectFollowTheSprite) {
  sprite.width = 200;  // 2:1
  UiImage& image = Make({0, 0, 100, 100});
  image.GetNode().SetAnchors({0, 0}, {1, 1});
  // The anchors were stretched, so the size would depend on the parent; afterwards they must meet
  // in one point for the size to be the sprite's own.
  image.SetNativeSize();
  EXPECT_EQ(image.GetNode().RectSize(), glm::vec2(200, 100));
  EXPECT_EQ(image.GetNode().RectTransform().anchorMax, glm::vec2(0, 0));

  image.GetNode().SetSizeDelta({100, 100});
  image.SetPreserveAspect(true);
  image.RebuildIfDirty();
  // A 2:1 sprite in a 100 × 100 box keeps the full width and half the height.
  EXPECT_FLOAT_EQ(Area(image.Mesh()), 100 * 50);
}

}  // namespace
}  // namespace engine
