/*
 * Opens, picks from and closes a drop-down with real taps and keys. The fixture builds the control
 * and an inactive list template by hand, then records the values the listener receives and the
 * clicks that reach a button elsewhere. Opening makes a list and a blocker; a pick, a tap on the
 * blocker or the back key must close them again. The tests check the value, the caption and the
 * notifications separately, since a value can change without a notification.
 */
#include "engine/ui/dropdown.h"

#include "../ui_fixture.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

// A drop-down at screen y 600 to 700 whose list opens below it, three
// 100-tall options from y 600 down; a button elsewhere on the screen.
struct DropdownTest : UiFixture {
  // The members initialise each other in the order they are declared: canvas, then node, then
  // dropdown.
  Node& canvas = AddCanvas();
  Node& node = Box(canvas, "dropdown", {160, 600, 400, 100});
  Dropdown& dropdown = node.Add<Dropdown>();
  std::vector<int> picks;
  int behindClicks = 0;

  DropdownTest() {
    AddEventSystem();
    node.Add<UiImage>();
    dropdown.captionText = &Stretch(node, "Label").Add<Text>();
    // The offset of -300 puts the template at screen y 300 to 600, right under the control.
    Node& list = Box(node, "Template", {0, -300, 400, 300});
    list.Add<UiImage>();
    Node& content = list.AddChild("Content");
    content.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, the content keeps its top in place when its height changes.
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 100});
    list.Add<ScrollRect>().content = &content;
    Node& item = content.AddChild("Item");
    item.SetAnchors({0, 1}, {1, 1});
    item.SetPivot({0.5f, 1});
    item.SetSizeDelta({0, 100});
    item.Add<UiImage>();
    auto& row = item.Add<DropdownItem>();
    row.text = &Stretch(item, "Item Label").Add<Text>();
    list.SetActive(false);
    dropdown.listTemplate = &list;
    dropdown.AddOptions({"English", "Español", "日本語"});
    dropdown.onValueChanged.AddListener([this](int v) { picks.push_back(v); });
    AddButton(canvas, "behind", {160, 1000, 400, 100}).onClick.AddListener([this] { ++behindClicks; });
    Frame();
  }

  // Finds a row of the open list by its index and option text, as in "Item 1: Español"; null while
  // no list is open.
  Node* Item(int i) {
    Node* list = dropdown.List();
    return list ? list->FindDeep("Item " + std::to_string(i) + ": " + dropdown.Options()[size_t(i)].text) : nullptr;
  }
};

TEST_F(DropdownTest, ATapOpensTheListOverEverythingAndAPickClosesItAndFiresOnce) {
  EXPECT_EQ(dropdown.captionText->GetText(), "English");
  Tap({360, 650});
  ASSERT_TRUE(dropdown.IsExpanded());
  ASSERT_NE(Item(2), nullptr);
  // Rows go down from y 600 at 100 each, so the third one spans 300 to 400.
  ExpectRectNear(ScreenRectOf(*Item(2)), {160, 300, 400, 100});
  EXPECT_EQ(Item(1)->Get<DropdownItem>()->text->GetText(), "Español");
  EXPECT_GT(dropdown.List()->Get<Canvas>()->EffectiveSortOrder(), canvas.Get<Canvas>()->EffectiveSortOrder());

  // The rectangle is copied before the tap, because the tap closes the list the row belongs to.
  Rect second = ScreenRectOf(*Item(1));
  Tap(second.Center());
  EXPECT_EQ(picks, std::vector<int>{1});
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(dropdown.captionText->GetText(), "Español");
  EXPECT_FALSE(dropdown.IsExpanded());
  Frame();
  // Looked up a frame after the pick, when both nodes have to be out of the tree.
  EXPECT_EQ(canvas.FindDeep("Dropdown List"), nullptr);
  EXPECT_EQ(canvas.FindDeep("Blocker"), nullptr);

  // Picking the chosen option again changes nothing and tells no one.
  Tap({360, 650});
  Tap(ScreenRectOf(*Item(1)).Center());
  EXPECT_EQ(picks, std::vector<int>{1});
  EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(DropdownTest, ATapOutsideOrTheBackKeyClosesItWithoutAChangeAndReachesNothingBehind) {
  Tap({360, 650});
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Blocker()->Get<UiImage>()->Color().a, dropdown.dimAlpha);
  Tap({360, 1050});  // on the button behind the blocker
  EXPECT_FALSE(dropdown.IsExpanded());
  // The blocker takes the whole tap: it closes the list, and the button under the same point must
  // not click.
  EXPECT_EQ(behindClicks, 0);
  EXPECT_TRUE(picks.empty());

  Tap({360, 650});
  ASSERT_TRUE(dropdown.IsExpanded());
  input.QueueKeyDown(Key::Back);
  Frame();
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_TRUE(picks.empty());

  // Closed, the screen takes taps again.
  Tap({360, 1050});
  EXPECT_EQ(behindClicks, 1);
}

TEST_F(DropdownTest, SettingTheValueInCodeNotifiesOnlyWhenAskedAndStaysInRange) {
  dropdown.SetValueWithoutNotify(2);
  EXPECT_EQ(dropdown.captionText->GetText(), "日本語");
  dropdown.SetValue(7);
  // 7 is brought down to the last index, 2, which is already the value, so no notification goes
  // out. -1 becomes 0, a real change, and makes the one entry in picks.
  EXPECT_EQ(dropdown.Value(), 2);
  dropdown.SetValue(-1);
  EXPECT_EQ(dropdown.Value(), 0);
  EXPECT_EQ(picks, std::vector<int>{0});
}

}  // namespace
}  // namespace engine
