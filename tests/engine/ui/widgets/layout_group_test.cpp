/*
 * Checks where vertical and grid layout groups put their children and how a fitted list follows
 * them. The tests change settings or children, run a frame to let the layout work, and then read
 * screen rectangles. No test asks for a rebuild itself, so the groups have to notice changes on
 * their own. Positions are measured from the parent's top edge, while screen y grows upwards.
 */
#include "engine/ui/layout_group.h"

#include "../ui_fixture.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"

namespace engine {
namespace {

struct LayoutGroupTest : UiFixture {
  Node& canvas = AddCanvas();

  // The 50 × 50 size differs from the preferred height on purpose: it shows whether a group
  // resized the row or left it alone.
  static Node& Row(Node& parent, const std::string& name, float preferredHeight) {
    Node& row = parent.AddChild(name);
    row.SetSizeDelta({50, 50});
    row.Add<LayoutElement>().SetPreferredHeight(preferredHeight);
    return row;
  }
  // Distance of a child's top edge below its parent's top, and its height.
  static glm::vec2 TopAndHeight(const Node& parent, const Node& child) {
    Rect p = ScreenRectOf(parent), c = ScreenRectOf(child);
    // For a parent from y 100 to 1100 and a child from 970 to 1070, the distance is 1100 - 1070 =
    // 30.
    return {p.y + p.height - (c.y + c.height), c.height};
  }
};

TEST_F(LayoutGroupTest, AColumnStacksItsChildrenInsideThePaddingAndSharesWhatIsLeftAsAsked) {
  struct Case {
    const char* name;
    bool expandHeight;
    TextAnchor alignment;
    float tops[3], heights[3];
  };
  // A 1000-tall column, padding 30 above and 40 below, spacing 5, rows
  // asking 100, 50 and 80: 230 + 10 + 70 = 310 used, 690 free.
  const Case cases[] = {
      {"packed at the top", false, TextAnchor::UpperLeft, {30, 135, 190}, {100, 50, 80}},
      {"packed at the bottom", false, TextAnchor::LowerCenter, {720, 825, 880}, {100, 50, 80}},
      {"free space shared", true, TextAnchor::UpperLeft, {30, 365, 650}, {330, 280, 310}},
  };
  Node& column = Box(canvas, "column", {100, 100, 400, 1000});
  auto& group = column.Add<VerticalLayoutGroup>();
  group.SetPadding({.left = 10, .right = 20, .top = 30, .bottom = 40});
  group.SetSpacing(5);
  group.SetChildForceExpandWidth(true);
  Node* rows[3] = {&Row(column, "a", 100), &Row(column, "b", 50), &Row(column, "c", 80)};
  // Both extra rows ask for 500, so counting either one would visibly shift the others and raise
  // the preferred height above 310.
  Node& hidden = Row(column, "hidden", 500);
  hidden.SetActive(false);
  Node& loose = Row(column, "loose", 500);
  loose.Get<LayoutElement>()->SetIgnoreLayout(true);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    group.SetChildForceExpandHeight(c.expandHeight);
    group.SetChildAlignment(c.alignment);
    Frame();
    for (int i = 0; i < 3; ++i) {
      glm::vec2 got = TopAndHeight(column, *rows[i]);
      EXPECT_NEAR(got.x, c.tops[i], 0.01f) << "row " << i;
      EXPECT_NEAR(got.y, c.heights[i], 0.01f) << "row " << i;
      Rect r = ScreenRectOf(*rows[i]);
      EXPECT_NEAR(r.x, 110, 0.01f);
      // The column's 400 less the padding of 10 and 20; the left edge is at 100 + 10.
      EXPECT_NEAR(r.width, 370, 0.01f);
    }
  }
  // Neither the hidden row nor the one that ignores layout was touched.
  EXPECT_EQ(loose.RectSize(), glm::vec2(50, 50));
  EXPECT_EQ(group.PreferredHeight(), 310);
}

TEST_F(LayoutGroupTest, AFittedListGrowsAndShrinksWithItsChildrenUntold) {
  Node& list = Box(canvas, "list", {100, 100, 400, 10});
  // Replaces the lower-left anchoring that Box gives, so that the list hangs from its top left
  // corner and a change in height moves its lower edge.
  list.SetAnchors({0, 1}, {0, 1});
  list.SetPivot({0, 1});
  list.SetAnchoredPosition({100, -100});
  auto& group = list.Add<VerticalLayoutGroup>();
  group.SetPadding({.top = 10, .bottom = 10});
  group.SetSpacing(4);
  // The group then reads the rows' own heights, which is how the change to row c's size further
  // down can reach the list.
  group.SetChildControlHeight(false);  // rows keep their own heights
  group.SetChildForceExpandHeight(false);
  list.Add<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // Plain rectangles: nothing on them tells the layout that they came.
  auto plain = [&](const std::string& name, float height) -> Node& {
    Node& row = list.AddChild(name);
    row.SetSizeDelta({50, height});
    return row;
  };
  plain("a", 60);
  plain("b", 60);
  Frame();
  EXPECT_FLOAT_EQ(list.RectSize().y, 10 + 60 + 4 + 60 + 10);
  float top = ScreenRectOf(list).y + ScreenRectOf(list).height;

  Node& c = plain("c", 100);
  Frame();
  // The earlier 144 and one more gap and row: 144 + 4 + 100.
  EXPECT_FLOAT_EQ(list.RectSize().y, 248);
  EXPECT_FLOAT_EQ(ScreenRectOf(list).y + ScreenRectOf(list).height, top) << "it grows down from its pivot";
  // Padding 10, two rows of 60 and the two gaps of 4 after them.
  EXPECT_NEAR(TopAndHeight(list, c).x, 138, 0.01f);

  // Hiding a row takes out its height and its gap as well, while row c grows in the same frame:
  // both changes must show in one pass.
  list.Child(0)->SetActive(false);
  c.SetSizeDelta({50, 150});
  Frame();
  EXPECT_FLOAT_EQ(list.RectSize().y, 10 + 60 + 4 + 150 + 10);

  // A still frame changes nothing.
  Frame();
  // The stamp is shared by the nodes, so an unchanged value means that the settled layout wrote
  // nothing, not even the same sizes again as changes.
  uint64_t stamp = Node::ChangeStamp();
  Frame();
  EXPECT_EQ(Node::ChangeStamp(), stamp);
}

TEST_F(LayoutGroupTest, AGridFillsItsCellsFromTheChosenCornerAlongTheChosenAxis) {
  using G = GridLayoutGroup;
  struct Case {
    const char* name;
    G::Corner corner;
    G::Axis axis;
    glm::ivec2 cell0, cell5;  // column and row of children 0 and 5
  };
  // With rows from the left, child 5 is in column 5 % 4 = 1, row 1; from the right the column
  // becomes 3 - 1 = 2. Going by columns, ten children in four columns make three rows, so child 5
  // is the third of column 1, counted from the bottom: row 0.
  const Case cases[] = {
      {"rows from the upper left", G::Corner::UpperLeft, G::Axis::Horizontal, {0, 0}, {1, 1}},
      {"rows from the upper right", G::Corner::UpperRight, G::Axis::Horizontal, {3, 0}, {2, 1}},
      {"columns from the lower left", G::Corner::LowerLeft, G::Axis::Vertical, {0, 2}, {1, 0}},
  };
  // Ten avatars in four columns of 100 × 100 cells, 10 apart, 20 padding.
  Node& grid = Box(canvas, "grid", {0, 0, 600, 600});
  auto& group = grid.Add<GridLayoutGroup>();
  group.SetPadding({.left = 20, .right = 20, .top = 20, .bottom = 20});
  group.SetCellSize({100, 100});
  group.SetSpacing({10, 10});
  group.SetConstraint(G::Constraint::FixedColumnCount);
  group.SetConstraintCount(4);
  for (int i = 0; i < 10; ++i) grid.AddChild("head_" + std::to_string(i + 1)).SetSizeDelta({10, 10});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    group.SetStartCorner(c.corner);
    group.SetStartAxis(c.axis);
    Frame();
    auto place = [&](int child) {
      Rect g = ScreenRectOf(grid), r = ScreenRectOf(*grid.Child(static_cast<size_t>(child)));
      EXPECT_EQ(r.Size(), glm::vec2(100, 100));
      // Turns a position back into a cell: less the padding, divided by the step of 100 + 10. A
      // child 130 units from the left edge is in column (130 - 20) / 110 = 1.
      return glm::vec2((r.x - g.x - 20) / 110, (g.y + g.height - (r.y + r.height) - 20) / 110);
    };
    EXPECT_EQ(place(0), glm::vec2(c.cell0));
    // The corner sets the order inside the block of cells, not the block's place in the 600 × 600
    // box: a start at the lower left is row 2, directly below row 1.
    EXPECT_EQ(place(5), glm::vec2(c.cell5));
  }
  // Four steps of 110 hold one gap too many, hence the -10; the same goes for the three rows.
  EXPECT_EQ(group.PreferredWidth(), 20 + 4 * 110 - 10 + 20);
  EXPECT_EQ(group.PreferredHeight(), 20 + 3 * 110 - 10 + 20);
}

}  // namespace
}  // namespace engine
