/*
 * Checks the report of visible UI objects and the lookup that turns a path into a point to tap, or
 * into a reason why it can't be pressed. The fixture lays out one button with a label, plus a
 * hidden button that must stay out of the report. Reported rectangles and points count from the
 * top left while layout counts from the bottom left, so tests convert between them on a screen
 * 1280 high.
 */
#include "engine/ui/hit_report.h"

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Members are built in the order they are declared, and each node needs its parent, so the order
// from canvas to button matters.
struct HitReportTest : UiFixture {
  EventSystem& events = AddEventSystem();
  Node& canvas = AddCanvas();
  Node& layer = Stretch(canvas, "MainLayer");
  Node& bottom = Box(layer, "bottom", {0, 0, 720, 300});
  Button& start = AddButton(bottom, "btn_start", {160, 100, 400, 120});

  HitReportTest() {
    Text& label = Stretch(start.GetNode(), "Text").Add<Text>();
    label.SetText("Play");
    // The label takes no presses itself, so one on it has to reach the button beneath.
    label.raycastTarget = false;
    Box(layer, "hidden", {0, 0, 50, 50}).Add<Button>();
    layer.Find("hidden")->SetActive(false);
  }

  // The result points into `list`, so the list must outlive it and stay unchanged.
  const UiObjectInfo* Find(const std::vector<UiObjectInfo>& list, const std::string& path) {
    for (const UiObjectInfo& info : list)
      if (info.path == path) return &info;
    return nullptr;
  }
};

TEST_F(HitReportTest, ListsWhatShowsTextOrTakesPressesWithPathsFromItsLayer) {
  Frame();
  const std::vector<UiObjectInfo> list = ListUiObjects();
  // The button and its label. The layer and the bottom box show no text and take no presses, and
  // the hidden button is inactive.
  ASSERT_EQ(list.size(), 2u);
  const UiObjectInfo* button = Find(list, "MainLayer/bottom/btn_start");
  ASSERT_NE(button, nullptr);
  // Top-left origin: 1280 - (100 + 120) from the top.
  ExpectRectNear(button->rect, {160, 1060, 400, 120});
  EXPECT_FALSE(button->text);
  EXPECT_TRUE(button->pressable);
  ASSERT_TRUE(button->tapPoint);
  // The centre of the rectangle: 160 + 400 / 2 and 1060 + 120 / 2.
  EXPECT_EQ(*button->tapPoint, glm::vec2(360, 1120));
  const UiObjectInfo* label = Find(list, "MainLayer/bottom/btn_start/Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Play");
  EXPECT_TRUE(label->pressable);  // a tap on it presses the button

  // A tap where the report says lands on the button.
  int clicks = 0;
  start.onClick.AddListener([&] { ++clicks; });
  const PressLookup found = FindForPress("MainLayer/btn_start");
  ASSERT_TRUE(found.Ok()) << found.error;
  // Flipped back for input: 1280 - 1120 = 160, the middle of the button's 100 to 220 from the
  // bottom.
  Tap(FromTopLeft(*found.object->tapPoint, 1280));
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitReportTest, AMissNamesWhatIsInTheWay) {
  Node& dialog = Stretch(canvas, "RatingLayer");
  // See-through at 0.6 alpha, yet it still takes the press.
  Stretch(dialog, "Mask").Add<UiImage>().SetColor({0, 0, 0, 0.6f});
  Frame();
  const std::vector<UiObjectInfo> list = ListUiObjects();
  const UiObjectInfo* button = Find(list, "MainLayer/bottom/btn_start");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->pressable);
  const PressLookup found = FindForPress("btn_start");
  EXPECT_FALSE(found.Ok());
  EXPECT_NE(found.error.find("covered by RatingLayer/Mask"), std::string::npos) << found.error;
  // The topmost object comes first.
  EXPECT_EQ(DescribeUiAt({360, 1120}), "RatingLayer/Mask, MainLayer/bottom/btn_start");

  // Half uncovered: the tap goes where it reaches.
  dialog.SetAnchors({0.5f, 0}, {1, 1});
  Frame();
  const PressLookup half = FindForPress("btn_start");
  ASSERT_TRUE(half.Ok()) << half.error;
  EXPECT_LT(half.object->tapPoint->x, 360);

  dialog.SetActive(false);
  // No Frame runs from here on, so the lookups must see these changes at once.
  start.SetInteractable(false);
  EXPECT_EQ(FindForPress("btn_start").error, "MainLayer/bottom/btn_start is not interactable");
  events.SetEnabled(false);
  EXPECT_EQ(FindForPress("btn_start").error, "MainLayer/bottom/btn_start can't be pressed: UI input is off");
  // Input is still off, but a name that matches nothing is reported first.
  EXPECT_EQ(FindForPress("MainLayer/nothing_here").error, "no visible UI object matches \"MainLayer/nothing_here\"");
}

TEST(UiPath, MatchesSomeOfItsNamesInOrderEndingWithTheLast) {
  const char* path = "MainLayer/bottom/btn_start";
  EXPECT_TRUE(UiPathMatches(path, "MainLayer/bottom/btn_start"));
  EXPECT_TRUE(UiPathMatches(path, "MainLayer/btn_start"));
  EXPECT_TRUE(UiPathMatches(path, "btn_start"));
  EXPECT_FALSE(UiPathMatches(path, "bottom/MainLayer/btn_start"));
  EXPECT_FALSE(UiPathMatches(path, "MainLayer/bottom"));
  // Names are compared whole, so part of "btn_start" is no match. Names in between may be left
  // out, but the order and the last name must agree.
  EXPECT_FALSE(UiPathMatches(path, "start"));
  EXPECT_FALSE(UiPathMatches(path, ""));
}

}  // namespace
}  // namespace engine
