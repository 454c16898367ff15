/*
 * Checks how layout sizes are chosen and when a layout pass runs. Elements report minimum and
 * preferred sizes, LayoutUtility picks among them by priority, and the Column group uses the
 * picked heights to place its children. Column also counts its passes, which lets the frame test
 * show that a changed text causes exactly one more and that still frames cause none.
 */
#include "engine/ui/layout.h"

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Stacks its children from the top, each at its preferred height, and
// asks for their total.
class Column : public Component, public ILayoutGroup, public ILayoutElement {
  ENGINE_COMPONENT(Column)
 public:
  int passes = 0;
  float total = 0;
  // Stores the sum that PreferredHeight returns, so it has to run before a parent asks. Axis 1 is
  // the vertical one; the total starts again at zero so that repeated passes do not add up.
  void CalculateLayoutInputVertical() override {
    total = 0;
    for (size_t i = 0; i < GetNode().ChildCount(); ++i)
      total += LayoutUtility::GetPreferredSize(*GetNode().Child(i), 1);
  }
  float PreferredHeight() const override { return total; }
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {
    ++passes;
    float y = 0;
    for (size_t i = 0; i < GetNode().ChildCount(); ++i) {
      Node& child = *GetNode().Child(i);
      const float h = LayoutUtility::GetPreferredSize(child, 1);
      SetAnchorsIfChanged(child, {0, 1}, {1, 1});
      SetSizeDeltaIfChanged(child, {0, h});
      // Offsets run from the parent's top edge to the child's centre, which suits a centred pivot.
      // Heights of 40 and 60 give -20 and then -40 - 30 = -70. The IfChanged setters keep a pass
      // that moves nothing from counting as a change.
      SetAnchoredPositionIfChanged(child, {0, -y - h / 2});
      y += h;
    }
  }

 protected:
  void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(GetNode()); }
};

TEST(LayoutUtility, TheHighestPriorityElementWithAnOpinionDecides) {
  Context ctx;
  World& world = TheWorld();
  world.RegisterScene(0, "Start", [](Scene&) {});
  world.LoadScene(0);
  struct Element : Component, ILayoutElement {
    ENGINE_COMPONENT(Element)
   public:
    // A negative size means no opinion, so the choice passes on to an element of lower priority.
    float min = -1, preferred = -1;
    int priority = 0;
    float MinWidth() const override { return min; }
    float PreferredWidth() const override { return preferred; }
    int LayoutPriority() const override { return priority; }
  };
  Node& node = world.CreateNode("n");
  EXPECT_EQ(LayoutUtility::GetPreferredSize(node, 0), 0);
  auto& low = node.Add<Element>();
  low.preferred = 80;
  low.min = 20;
  auto& high = node.Add<Element>();
  high.priority = 1;
  high.preferred = 50;
  EXPECT_EQ(LayoutUtility::GetPreferredSize(node, 0), 50);
  EXPECT_EQ(LayoutUtility::GetMinSize(node, 0), 20);  // high has no opinion on min
  high.min = 60;
  EXPECT_EQ(LayoutUtility::GetPreferredSize(node, 0), 60);  // never below min
  high.SetEnabled(false);
  // A disabled element has no say: without high's 60 and 50, low's 80 decides again.
  EXPECT_EQ(LayoutUtility::GetPreferredSize(node, 0), 80);
}

using LayoutPass = UiFixture;

TEST_F(LayoutPass, AChangedTextRelaysItsGroupBeforeTheCanvasDraws) {
  Node& canvas = AddCanvas();
  Node& list = Box(canvas, "list", {0, 0, 200, 600});
  auto& column = list.Add<Column>();
  auto& first = list.AddChild("first").Add<Text>();
  first.SetText("Short");
  Node& second = list.AddChild("second");
  second.Add<Text>().SetText("Next");
  Frame();
  // Screen y grows upwards, so a row pushed down by longer text above it ends up with a smaller y.
  const float before = ScreenRectOf(second).y;
  const int passes = column.passes;
  Frame(3);
  EXPECT_EQ(column.passes, passes);  // nothing changed: no layout

  first.SetText("A much longer text that wraps onto several lines");
  Frame();
  // One pass for one change, in the same frame as the change.
  EXPECT_EQ(column.passes, passes + 1);
  EXPECT_LT(ScreenRectOf(second).y, before);
  // The frame drew the label where the layout moved it: its glyphs are
  // the lowest, now below where its box used to start.
  float lowest = 1e9f;
  for (const UiVertex& v : Drawn().UiVertices()) lowest = std::min(lowest, v.position.y);
  EXPECT_LT(lowest, before);
}

}  // namespace
}  // namespace engine
