/*
 * Drives a recycling list inside a scroll view with simulated drags, jumps and reloads, and checks
 * which cells it shows and where they land on screen. The fixture builds the view, a hidden row
 * template and a source; the list calls back into that source for the cell count, sizes and filled
 * rows. The tests move or reload the list, run frames, then compare its own offsets with the rows'
 * screen rectangles. Whenever a test changes the source's count or sizes, it calls ReloadData
 * before checking again.
 */
#include "engine/ui/recycle_list.h"

#include <functional>

#include "../ui_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

class RowView : public ListCellView {
  ENGINE_COMPONENT(RowView)
 public:
  int shown = -1;  // the cell it was last filled for
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

class Rows : public Component, public RecycleListSource {
  ENGINE_COMPONENT(Rows)
 public:
  int count = 1000;
  std::function<float(int)> size = [](int) { return 100.0f; };
  Handle<RowView> prefab;

  int GetNumberOfCells(RecycleList&) override { return count; }
  float GetCellViewSize(RecycleList&, int index) override { return size(index); }
  // Stamps the index on every call, because a view taken from the list may still carry the number
  // of the cell it served before.
  ListCellView* GetCellView(RecycleList& list, int index) override {
    auto& row = list.TakeCellView(*prefab);
    row.shown = index;
    return &row;
  }
};

// A 700-tall list (screen y 200 to 900) of 100-tall rows: seven on screen.
struct RecycleListTest : UiFixture {
  // Members are built in declaration order, and most initializers use a reference declared above
  // them, so the order matters.
  Node& canvas = AddCanvas();
  Node& view = Box(canvas, "Board", {60, 200, 600, 700});
  ScrollRect& scroll = view.Add<ScrollRect>();
  RecycleList& list = view.Add<RecycleList>();
  Node& content = view.AddChild("Content");
  Rows& rows = canvas.AddChild("Rows").Add<Rows>();

  RecycleListTest() {
    AddEventSystem();
    view.Add<UiImage>().SetColor({1, 1, 1, 0});
    view.Add<RectMask2D>();
    scroll.content = &content;
    Node& proto = canvas.AddChild("RankMainCellView");
    proto.Add<UiImage>();
    // Set before ReloadData, since GetCellView dereferences the prefab as soon as the list asks
    // for a row.
    rows.prefab = &proto.Add<RowView>();
    proto.SetActive(false);
    list.SetSource(&rows);
    list.ReloadData();
    Frame();
  }

  // Each shown row shows its own cell and sits where the offsets say.
  void ExpectRowsInPlace() {
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    ASSERT_GE(list.StartDataIndex(), 0);
    for (int i = list.StartDataIndex(); i <= list.EndDataIndex(); ++i) {
      auto* row = static_cast<RowView*>(list.GetCellViewAtDataIndex(i));
      ASSERT_NE(row, nullptr) << "cell " << i;
      EXPECT_EQ(row->shown, i);
      EXPECT_TRUE(row->GetNode().ActiveInHierarchy());
      Rect r = ScreenRectOf(row->GetNode());
      // Screen y grows upward, so a row's top is y plus height. With the list scrolled by 340, row
      // 3 has offset 300 and its top belongs at 900 - (300 - 340) = 940, 40 above the view.
      EXPECT_NEAR(r.y + r.height, 900 - (list.CellOffset(i) - list.ScrollPosition()), 0.01f) << "cell " << i;
    }
    // Catches views left active outside the shown range, which the loop above would not visit.
    EXPECT_EQ(list.ActiveCellViewCount(), static_cast<size_t>(list.EndDataIndex() - list.StartDataIndex() + 1));
  }
};

TEST_F(RecycleListTest, AThousandRowsLiveInAScreenfulOfViewsReusedAsTheyScroll) {
  EXPECT_EQ(list.StartDataIndex(), 0);
  EXPECT_EQ(list.EndDataIndex(), 6);
  ExpectRowsInPlace();
  EXPECT_FLOAT_EQ(content.RectSize().y, 100000);

  // A drag moves the rows with the finger.
  Down({360, 300});
  for (float y = 310; y <= 650; y += 20) MoveTo({360, y});
  // The drag takes hold about 10 pixels in, at 310, so the list has moved about 340 and row 3 is
  // the first still in view.
  EXPECT_EQ(list.StartDataIndex(), 3);
  ExpectRowsInPlace();
  Up({360, 650});
  Frame(240);

  // All the way down and back, in uneven steps.
  const size_t nodes = world.NodeCount();
  int scrolled = 0;
  list.onScrolled.AddListener([&](glm::vec2, float) { ++scrolled; });
  for (float p = 0; p <= list.ScrollSize(); p += 437) {
    list.SetScrollPosition(p);
    Frame();
    ExpectRowsInPlace();
    EXPECT_LE(list.ActiveCellViewCount(), 8u);
  }
  // Steps of 1013 exceed the 700-tall view, so no row stays on screen from one step to the next
  // and every view must be refilled.
  for (float p = list.ScrollSize(); p >= 0; p -= 1013) {
    list.SetScrollPosition(p);
    Frame();
    ExpectRowsInPlace();
  }
  EXPECT_EQ(world.NodeCount(), nodes) << "no view was made or destroyed while scrolling";
  EXPECT_LE(content.ChildCount(), 9u);
  EXPECT_GT(scrolled, 200);
  // More than one enable shows that this view was hidden and brought back, not made for its
  // current cell.
  EXPECT_GT(static_cast<RowView*>(list.GetCellViewAtDataIndex(list.StartDataIndex()))->enables, 1);

  // A reload with fewer rows keeps the spare views hidden for later.
  rows.count = 3;
  list.ReloadData();
  Frame();
  EXPECT_EQ(list.EndDataIndex(), 2);
  ExpectRowsInPlace();
  // Spare views remain children of the content, so active and recycled ones together account for
  // all of its children.
  EXPECT_EQ(list.ActiveCellViewCount() + list.RecycledCellViewCount(), content.ChildCount());
}

TEST_F(RecycleListTest, JumpToIndexPutsThatRowAtTheTopAsFarAsTheListScrolls) {
  struct Case {
    int index;
    int start, end;
    bool atTop;  // the asked row's top at the view's top
  };
  // The list scrolls 100000 - 700 = 99300 units, which puts row 993 at the top at most. Asking for
  // 995 or 5000 therefore stops at 993, and -5 stops at 0. The last case also leaves the list at
  // its end for the checks after the loop.
  const Case cases[] = {
      {500, 500, 506, true},  {0, 0, 6, true},  {993, 993, 999, true},
      {995, 993, 999, false}, {-5, 0, 6, true}, {5000, 993, 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    list.JumpToDataIndex(c.index);
    Frame();
    EXPECT_EQ(list.StartDataIndex(), c.start);
    EXPECT_EQ(list.EndDataIndex(), c.end);
    ExpectRowsInPlace();
    if (c.atTop) {
      EXPECT_NEAR(ScreenRectOf(list.GetCellViewAtDataIndex(c.start)->GetNode()).Max().y, 900, 0.01f);
    }
  }
  EXPECT_FLOAT_EQ(list.NormalizedScrollPosition(), 1);

  // Pulled past the end it reads beyond 1, and settles back at 1.
  Down({360, 300});
  for (float y = 310; y <= 500; y += 20) MoveTo({360, y});
  EXPECT_GT(list.NormalizedScrollPosition(), 1);
  EXPECT_EQ(list.EndDataIndex(), 999);
  Up({360, 500});
  Frame(120);
  EXPECT_NEAR(list.NormalizedScrollPosition(), 1, 1e-5f);
}

TEST_F(RecycleListTest, FollowsItsScrollViewAfterAPanelClearedItsListenersWhileHidden) {
  view.SetActive(false);
  scroll.onValueChanged.RemoveAllListeners();
  view.SetActive(true);
  Frame();
  Down({360, 300});
  for (float y = 310; y <= 650; y += 20) MoveTo({360, y});
  Up({360, 650});
  EXPECT_EQ(list.StartDataIndex(), 3);
  ExpectRowsInPlace();

  // And still when the clearing came after it was shown again.
  scroll.onValueChanged.RemoveAllListeners();
  list.JumpToDataIndex(40);
  Frame();
  Down({360, 300});
  for (float y = 310; y <= 650; y += 20) MoveTo({360, y});
  // The jump put row 40 at the top, at 4000; the drag adds about 340, which lands in row 43.
  EXPECT_EQ(list.StartDataIndex(), 43);
  ExpectRowsInPlace();
  Up({360, 650});
}

TEST_F(RecycleListTest, RowsOfTheirOwnHeightsSitBetweenSpacingAndPadding) {
  rows.count = 30;
  rows.size = [](int i) { return 50.0f + static_cast<float>(i % 3) * 25; };  // 50, 75, 100, ...
  list.spacing = 10;
  list.padding = {.left = 15, .right = 25, .top = 20, .bottom = 30};
  list.ReloadData();
  Frame();
  EXPECT_FLOAT_EQ(list.CellOffset(3), 20 + 50 + 10 + 75 + 10 + 100 + 10);
  // Thirty rows make ten of each height, with 29 gaps between them and none after the last: 20 +
  // 2250 + 290 + 30 = 2590.
  EXPECT_FLOAT_EQ(content.RectSize().y, 20 + 10 * (50 + 75 + 100) + 29 * 10 + 30);
  EXPECT_FLOAT_EQ(list.ScrollSize(), content.RectSize().y - 700);
  ExpectRowsInPlace();

  list.JumpToDataIndex(3);
  Frame();
  Rect r = ScreenRectOf(list.GetCellViewAtDataIndex(3)->GetNode());
  // Left padding moves x to 60 + 15, and both sides narrow the width to 600 - 15 - 25 = 560. The
  // 50-tall row 3 hangs from the view's top at 900, so its bottom is at 850.
  ExpectRectNear(r, {75, 850, 560, 50});
  ExpectRowsInPlace();
}

}  // namespace
}  // namespace engine
