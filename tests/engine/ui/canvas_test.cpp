/*
 * Runs UI frames and inspects the results: the canvas's size and scale, the list of draw commands,
 * and counters of rebuilt canvases and meshes. Tests build a node tree, call Frame and then read
 * Drawn, so a change shows in the list after the next frame. The counters matter because an equal
 * list alone cannot tell reused work from repeated work.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using CanvasTest = UiFixture;

TEST_F(CanvasTest, FitsEveryScreenFromTallToWideAndCentresAWideWindow) {
  struct Case {
    const char* name;
    int width, height;
    float maxAspect;
    Rect pixels;
    float scale;
    glm::vec2 units;
  };
  // The numbers follow from a design size of 720 by 1280, with the smaller of the two ratios as
  // the scale. For 1536 by 2048 that is 2048 / 1280 = 1.6, giving 960 units across. The wide
  // window is first narrowed to 1080 * 0.75 = 810 pixels and centred at (1920 - 810) / 2 = 555. A
  // maxAspect of 0 sets no limit, so the width is 1920 / 0.84375, about 2275.56 units.
  const Case cases[] = {
      {"9:21", 720, 1680, 0.75f, {0, 0, 720, 1680}, 1, {720, 1680}},
      {"9:16", 1080, 1920, 0.75f, {0, 0, 1080, 1920}, 1.5f, {720, 1280}},
      {"9:19.5", 1080, 2340, 0.75f, {0, 0, 1080, 2340}, 1.5f, {720, 1560}},
      {"3:4", 1536, 2048, 0.75f, {0, 0, 1536, 2048}, 1.6f, {960, 1280}},
      {"wide window", 1920, 1080, 0.75f, {555, 0, 810, 1080}, 0.84375f, {960, 1280}},
      {"wide window, screen-width canvas", 1920, 1080, 0, {0, 0, 1920, 1080}, 0.84375f, {2275.56f, 1280}},
  };
  // One canvas serves all the cases, so each also checks that the layout follows a change of
  // screen size.
  Node& canvas = AddCanvas();
  Node& layer = Stretch(canvas, "Layer");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TheScreen().SetSize(c.width, c.height);
    canvas.Get<CanvasScaler>()->maxAspect = c.maxAspect;
    Frame();
    const CanvasFrame& frame = canvas.Get<Canvas>()->Frame();
    ExpectRectNear(frame.pixels, c.pixels);
    EXPECT_NEAR(frame.scale, c.scale, 1e-5f);
    EXPECT_NEAR(frame.size.x, c.units.x, 0.01f);
    EXPECT_NEAR(frame.size.y, c.units.y, 0.01f);
    // What lays out in canvas units lands on exactly those pixels.
    ExpectRectNear(ScreenRectOf(layer), c.pixels, 0.05f);
  }
}

TEST_F(CanvasTest, AStillFrameRebuildsNothingAndDrawsAnEqualList) {
  Node& canvas = AddCanvas();
  auto& panel = Box(canvas, "panel", {100, 100, 300, 200}).Add<UiImage>();
  Node& label = Box(canvas, "label", {100, 400, 300, 60});
  label.Add<Text>().SetText("Level 12");
  label.Add<OutlineShadow>();
  Frame();
  // A copy, not a reference, so that later frames are compared with this one and not with
  // themselves.
  const DrawList first = Drawn();
  // Two empty lists would be equal too and prove nothing.
  ASSERT_FALSE(first.UiCommands().empty());
  const uint64_t rebuilds = TheUi().CanvasRebuilds();
  const uint64_t mesh = panel.MeshVersion();

  Frame();
  EXPECT_EQ(Drawn(), first);
  EXPECT_FALSE(TheUi().FrameChanged());
  // A 3D object moving elsewhere leaves the UI as it was.
  world.CreateNode("piece").SetLocalPosition({1, 2, 3});
  Frame();
  EXPECT_EQ(Drawn(), first);
  EXPECT_FALSE(TheUi().FrameChanged());
  EXPECT_EQ(TheUi().CanvasRebuilds(), rebuilds);
  EXPECT_EQ(panel.MeshVersion(), mesh);

  panel.SetColor({1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(TheUi().FrameChanged());
  // Exactly one more: the colour change may not cause a second rebuild.
  EXPECT_EQ(TheUi().CanvasRebuilds(), rebuilds + 1);
  EXPECT_NE(Drawn(), first);
  // Moving the label moves its quads without building its mesh again.
  const uint64_t labelMesh = label.Get<Text>()->MeshVersion();
  label.SetAnchoredPosition({120, 400});
  Frame();
  EXPECT_TRUE(TheUi().FrameChanged());
  // An outline and glyph quads are costly to build, so a move has to reuse the mesh and change
  // just where it is drawn.
  EXPECT_EQ(label.Get<Text>()->MeshVersion(), labelMesh);
}

TEST_F(CanvasTest, BatchesByTextureWithoutDrawingAnythingOutOfOrder) {
  Node& canvas = AddCanvas();
  // Two buttons side by side, each a panel (texture 1) and an icon
  // (texture 2) on it: the panels draw together, then the icons.
  for (float x : {0.0f, 300.0f}) {
    // The buttons span 0 to 200 and 300 to 500, so they do not overlap. That lets the second panel
    // draw before the first icon and join the first panel's batch; in plain tree order there would
    // be four commands.
    Node& button = Box(canvas, "button", {x, 0, 200, 100});
    button.Add<RawImage>().SetTexture(Tex(1));
    Box(button, "icon", {50, 25, 50, 50}).Add<RawImage>().SetTexture(Tex(2));
  }
  Frame();
  const DrawList& two = Drawn();
  ASSERT_EQ(two.UiCommands().size(), 2u);
  EXPECT_EQ(two.UiCommands()[0].texture, Tex(1));
  // Two panels of one quad each, at six indices a quad.
  EXPECT_EQ(two.UiCommands()[0].indexCount, 12u);
  EXPECT_EQ(two.UiCommands()[1].texture, Tex(2));

  // A badge of texture 1 over the first icon must draw after the icons.
  Box(canvas, "badge", {60, 30, 20, 20}).Add<RawImage>().SetTexture(Tex(1));
  Frame();
  const DrawList& three = Drawn();
  // The badge covers 60 to 80 across, inside the icon's 50 to 100. Joining the earlier batch of
  // texture 1 would hide it under the icon, so it needs a third command.
  ASSERT_EQ(three.UiCommands().size(), 3u);
  EXPECT_EQ(three.UiCommands()[2].texture, Tex(1));
  EXPECT_EQ(three.UiCommands()[2].indexCount, 6u);
}

TEST_F(CanvasTest, MasksClipGroupsFadeAndHigherSortOrdersDrawLater) {
  // Created first but given the higher sort order, so drawing by creation order would fail the
  // checks below.
  Node& top = AddCanvas("Top", 5);
  Box(top, "toast", {0, 0, 10, 10}).Add<RawImage>().SetTexture(Tex(9));
  Node& canvas = AddCanvas("Canvas", 0);
  Node& viewport = Box(canvas, "viewport", {0, 0, 100, 100});
  viewport.Add<RectMask2D>();
  viewport.Add<CanvasGroup>().SetAlpha(0.5f);
  // Spans 50 to 150 in a viewport that ends at 100, so it is drawn with a clip rectangle.
  Box(viewport, "half out", {50, 50, 100, 100}).Add<RawImage>().SetTexture(Tex(1));
  Box(viewport, "all out", {200, 200, 50, 50}).Add<RawImage>().SetTexture(Tex(1));
  Frame();
  const DrawList& list = Drawn();
  ASSERT_EQ(list.UiCommands().size(), 2u);
  const DrawCommand& clipped = list.UiCommands()[0];
  EXPECT_EQ(clipped.texture, Tex(1));
  ASSERT_TRUE(clipped.clip.has_value());
  ExpectRectNear(*clipped.clip, {0, 0, 100, 100});
  EXPECT_EQ(clipped.indexCount, 6u);  // the one wholly outside is not drawn
  // Alpha sits in the top byte: 0.5 * 255 = 127.5, rounded to 128.
  EXPECT_EQ(list.UiVertices()[0].color >> 24, 128u);
  EXPECT_EQ(list.UiCommands()[1].texture, Tex(9));
  // The mask belongs to the other canvas and must not carry over to this command.
  EXPECT_FALSE(list.UiCommands()[1].clip.has_value());
}

}  // namespace
}  // namespace engine
