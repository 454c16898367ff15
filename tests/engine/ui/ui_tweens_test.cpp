/*
 * Checks tweens on UI components and the clip properties that write to the same values. Tweens
 * advance with Frame, at 1/60 second a frame, so frame counts stand for durations; clip properties
 * are set and read directly without a frame.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/motion/clip.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using UiTweenTest = UiFixture;

TEST_F(UiTweenTest, FadesAndFillsRunTheirCourseAndEndWithTheirComponent) {
  Node& canvas = AddCanvas();
  Node& mask = Stretch(canvas, "Mask");
  auto& image = mask.Add<UiImage>();
  auto& group = mask.Add<CanvasGroup>();
  image.SetType(ImageType::Filled);
  image.SetFillAmount(0);

  bool faded = false;
  Fade(group, 0, 0.2f).OnComplete([&] { faded = true; });
  FillTo(image, 1, 0.5f);
  // Six frames are 0.1 s, half of the 0.2 s fade. Seven more make about 0.217 s, enough to end it,
  // while the 0.5 s fill is still running and can be killed below.
  Frame(6);
  EXPECT_GT(group.Alpha(), 0);
  EXPECT_LT(group.Alpha(), 1);
  Frame(7);
  EXPECT_TRUE(faded);
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_EQ(Drawn().UiCommands().size(), 0u);  // nothing left to see

  EXPECT_EQ(KillTweensOf(image), 1);
  const float stopped = image.FillAmount();
  // Another 0.5 s, in which a fill that was still alive would have reached 1.
  Frame(30);
  EXPECT_EQ(image.FillAmount(), stopped);

  ColorTo(image, {1, 0, 0, 1}, 1);
  // Taken before the node is destroyed, because the image reference must not be used afterwards.
  const ObjectId imageId = image.Id();
  world.Destroy(&mask);
  Frame(2);  // the tween dies with the image, without touching it
  EXPECT_FALSE(IsTweening(imageId));
}

TEST_F(UiTweenTest, ClipsAnimateColoursAlphasAndFills) {
  Node& canvas = AddCanvas();
  Node& node = Stretch(canvas, "node");
  auto& image = node.Add<UiImage>();
  auto& group = node.Add<CanvasGroup>();
  const ClipProperties& properties = TheClipProperties();
  ASSERT_TRUE(properties.Find("color") && properties.Find("alpha") && properties.Find("fillAmount"));
  properties.Find("color")->set(node, {0, 1, 0, 0.5f});
  // Properties of a single value use the first component of the vector.
  properties.Find("alpha")->set(node, {0.25f, 0, 0, 0});
  properties.Find("fillAmount")->set(node, {0.75f, 0, 0, 0});
  EXPECT_EQ(image.Color(), glm::vec4(0, 1, 0, 0.5f));
  EXPECT_EQ(group.Alpha(), 0.25f);
  EXPECT_EQ(image.FillAmount(), 0.75f);
  EXPECT_EQ(properties.Find("color")->get(node), image.Color());
}

}  // namespace
}  // namespace engine
