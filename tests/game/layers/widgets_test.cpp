// The small widgets whose numbers the screens rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "../app/game_world.h"
#include "engine/graphics/types.h"
#include "engine/ui/image.h"
#include "game/layers/widgets/frame_util.h"
#include "game/layers/widgets/mesh_effects.h"
#include "game/layers/widgets/tabs.h"

namespace {

using game_test::GameWorld;

class GameWidgetTest : public ::testing::Test {
 protected:
  GameWidgetTest() {
    game.Launch();
    game.Frame();
  }
  // The node gets a fixed size of 100 by 40, so a graphic added to it has an area to build its
  // quad from.
  engine::Node& Child(std::string name) {
    engine::Node& node = game.Canvas().AddChild(std::move(name));
    node.SetSizeDelta({100, 40});
    return node;
  }
  GameWorld game;
};

TEST_F(GameWidgetTest, TheOutlineAddsTwoRingsOfEightCopiesAtTwoAndFourPixels) {
  engine::Node& node = Child("Label");
  auto& image = node.Add<engine::UiImage>();
  image.SetColor({1, 1, 1, 128 / 255.0f});
  auto& outline = node.Add<OutlineShadowLegacySafe>();
  // Rebuilds the mesh directly, so the outline can be measured without running a frame.
  image.RebuildIfDirty();
  const auto& mesh = image.Mesh();
  const int quad = 6;  // one quad as a triangle stream
  // Two rings of eight copies and the mesh itself make 17 quads, or 102 vertices. The copies come
  // first in the stream, so the real mesh starts at vertex 96 and covers them.
  ASSERT_EQ(mesh.VertexCount(), quad * (16 + 1));
  const glm::vec3 base = mesh.Vertex(16 * quad).position;  // the mesh itself, drawn last
  for (int copy = 0; copy < 16; ++copy) {
    // The first vertex of each quad is the same corner, so the difference is the copy's offset.
    // Copies 0 to 7 form the inner ring and 8 to 15 the outer one.
    const glm::vec3 offset = mesh.Vertex(copy * quad).position - base;
    EXPECT_NEAR(glm::length(offset), copy < 8 ? 2.0f : 4.0f, 1e-4f) << copy;
  }
  const glm::vec4 layer = engine::UnpackColor(mesh.Vertex(0).color);
  // The outline is black but takes its alpha from the image: 128/255 is about 0.502, and the
  // tolerance covers the rounding of a packed colour.
  EXPECT_NEAR(layer.a, 0.5f, 0.01f);
  EXPECT_EQ(layer.r, 0);

  struct Case {
    int directions, rings, copies;
  };
  // Three directions or no ring at all give no outline, which leaves the mesh alone as 1 quad.
  // Four directions in one ring give 4 + 1 = 5.
  for (Case c : {Case{3, 2, 1}, Case{8, 0, 1}, Case{4, 1, 5}}) {
    outline.directions = c.directions;
    outline.rings = c.rings;
    // The settings are plain fields, so writing them marks nothing as changed; without Refresh()
    // the rebuild would keep the old mesh.
    outline.Refresh();
    image.RebuildIfDirty();
    EXPECT_EQ(image.Mesh().VertexCount(), quad * c.copies) << c.directions << " " << c.rings;
  }
}

TEST_F(GameWidgetTest, AFrameAnimationThatDoesNotLoopCallsBackOnTheFourthAdvance) {
  engine::Node& node = Child("Frames");
  auto& image = node.Add<engine::UiImage>();
  auto& frames = node.Add<FrameUtil>();
  frames.isLoop = false;
  // Keeps the frame loop from advancing the animation, so the manual calls below are the only
  // ones.
  frames.isAutoPlay = false;
  frames.image = &image;
  for (const char* name : {"a", "b", "c"}) frames.list_frame.push_back(engine::Sprite{.name = name});
  int ended = 0;
  frames.callback = [&] { ++ended; };
  // The three calls show a, b and c. Reaching the last frame isn't the end yet: the fourth call
  // finds no frame left, calls back and leaves c standing.
  for (int advance = 1; advance <= 3; ++advance) frames.Advance();
  EXPECT_EQ(image.GetSprite()->name, "c");
  EXPECT_EQ(ended, 0);
  frames.Advance();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(image.GetSprite()->name, "c");

  // Played from the frame loop: an advance every 0.3 s, none after the end.
  frames.Play([&] { ++ended; });
  // Play starts over and shows a at once. b follows at 0.3 s and c at 0.6 s, so 0.65 s finds c;
  // the advance at 0.9 s ends it. Ended rises by just one, so the callback given to Play runs
  // without the earlier one.
  EXPECT_EQ(image.GetSprite()->name, "a");
  game.Seconds(0.65);
  EXPECT_EQ(image.GetSprite()->name, "c");
  game.Seconds(1.0);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(image.GetSprite()->name, "c");
}

TEST_F(GameWidgetTest, ATabBarSelectsItsSecondActiveTabAndIgnoresARepeat) {
  game.world.RegisterTemplate("Test/Tabs", [](engine::Node& root) {
    for (const char* name : {"t0", "hidden", "t1", "t2"}) {
      engine::Node& tab = root.AddChild(name);
      tab.Add<TabComponent>().choiceFlag = &tab.AddChild("flag");
      tab.AddChild("icon").Add<engine::UiImage>();
      if (std::string_view(name) == "hidden") tab.SetActive(false);
    }
    // Added after the children, so the tabs and their active states are in place whenever it
    // collects them.
    root.Add<TabManager>();
  });
  engine::Node& bar = *game.world.Instantiate("Test/Tabs", &game.Canvas());
  auto& tabs = *bar.Get<TabManager>();
  // The inactive tab isn't counted, so the indices are t0 = 0, t1 = 1 and t2 = 2, and index 1 is
  // t1 rather than the second child.
  ASSERT_EQ(tabs.list_tab.size(), 3u);
  EXPECT_EQ(tabs.curTabIndex, 1);
  engine::Node& chosen = *bar.Find("t1");
  EXPECT_TRUE(chosen.Find("flag")->ActiveSelf());
  EXPECT_EQ(chosen.Find("icon")->AnchoredPosition(), glm::vec2(0, -26));
  EXPECT_FALSE(bar.Find("t0/flag")->ActiveSelf());
  EXPECT_EQ(bar.Find("t0/icon")->AnchoredPosition(), glm::vec2(0, -59));

  // Set by hand as a marker: selecting tab 1 again would switch this flag off if the call did any
  // work.
  bar.Find("t0/flag")->SetActive(true);
  tabs.SetTabIndex(1);  // the current tab: nothing changes
  EXPECT_TRUE(bar.Find("t0/flag")->ActiveSelf());
}

}  // namespace
