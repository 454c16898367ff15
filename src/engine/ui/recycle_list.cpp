/*
 * Shows a long list through a few reused views. ReloadData asks the source for every size once and
 * stores sizes and top edges; RefreshVisible searches these for the cells in view, hides the views
 * that left and asks the source for the missing ones. It is reached from the scroll view's
 * listener, from SetScrollPosition and from the check in LateUpdate. SetSource alone changes
 * nothing on screen: ReloadData has to follow it.
 */
#include "engine/ui/recycle_list.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

std::string IdentifierOf(const ListCellView& view) {
  return view.cellIdentifier.empty() ? view.GetNode().Name() : view.cellIdentifier;
}

}  // namespace

void RecycleList::SetSource(RecycleListSource* source, ObjectId owner) { *source_ = {source, owner}; }

RecycleListSource* RecycleList::Source() const {
  // The owner is checked before the raw pointer is handed out, since the pointer itself cannot
  // tell that its component is gone. An empty owner skips the check.
  if (source_->owner && !IsAlive(source_->owner)) return nullptr;
  return source_->source;
}

ScrollRect* RecycleList::Bind() {
  if (ScrollRect* scroll = scrollRect_->Get()) return scroll;
  ScrollRect* scroll = GetNode().Get<ScrollRect>();
  if (!scroll) return nullptr;
  *scrollRect_ = scroll;
  scroll->vertical = true;
  scroll->horizontal = false;
  // OnEnable may have run before there was a scroll view to listen to, so it is run again here.
  if (IsActiveAndEnabled()) OnEnable();
  return scroll;
}

// Listening only while enabled: a screen may clear the scroll view's
// listeners when it hides, and the list takes them up again when shown.
void RecycleList::OnEnable() {
  ScrollRect* scroll = scrollRect_->Get();
  // Both the engine and Bind call this; a subscription already held keeps the list from listening
  // twice.
  if (!scroll || *subscription_) return;
  *subscription_ = scroll->onValueChanged.AddListener(Id(), [this](glm::vec2) {
    RefreshVisible();
    Scrolled();
  });
}

void RecycleList::OnDisable() {
  if (ScrollRect* scroll = scrollRect_->Get(); scroll && *subscription_)
    scroll->onValueChanged.RemoveListener(*subscription_);
  *subscription_ = 0;
}

Node* RecycleList::Content() const {
  ScrollRect* scroll = scrollRect_->Get();
  return scroll ? scroll->content.Get() : nullptr;
}

float RecycleList::ViewHeight() const {
  ScrollRect* scroll = scrollRect_->Get();
  return scroll ? scroll->ViewRect()->RectSize().y : 0;
}

// LayoutContent puts the content's anchors and pivot at the top, so its anchored y is 0 at the top
// of the list and grows as the content moves up.
float RecycleList::ScrollPosition() const {
  Node* content = Content();
  return content ? content->AnchoredPosition().y : 0;
}

float RecycleList::ScrollSize() const { return std::max(0.0f, contentHeight_ - ViewHeight()); }

float RecycleList::NormalizedScrollPosition() const {
  float size = ScrollSize();
  return size > 0 ? ScrollPosition() / size : 0;
}

float RecycleList::CellOffset(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0;
  return offsets_[static_cast<size_t>(dataIndex)];
}

void RecycleList::LayoutContent() {
  Node* content = Content();
  if (!content) return;
  SetAnchorsIfChanged(*content, {0, 1}, {1, 1});
  if (content->RectTransform().pivot != glm::vec2(0.5f, 1)) content->SetPivot({0.5f, 1});
  SetSizeDeltaIfChanged(*content, {0, contentHeight_});
}

// Old views are recycled before the source is asked for new ones, so the same views can serve the
// new data. With top and bottom padding 10, spacing 5 and two cells of 100, the offsets are 10 and
// 115 and the content is 225 high.
void RecycleList::ReloadData() {
  Bind();
  for (Shown& shown : *shown_)
    if (ListCellView* view = shown.view.Get()) Recycle(*view);
  shown_->clear();
  start_ = end_ = -1;

  RecycleListSource* source = Source();
  int count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
  sizes_.assign(static_cast<size_t>(count), 0);
  offsets_.assign(static_cast<size_t>(count), 0);
  float y = padding.top;
  for (int i = 0; i < count; ++i) {
    // The searches in RefreshVisible need offsets that do not decrease, so a negative size counts
    // as 0.
    float size = std::max(0.0f, source->GetCellViewSize(*this, i));
    sizes_[static_cast<size_t>(i)] = size;
    offsets_[static_cast<size_t>(i)] = y;
    y += size + (i + 1 < count ? spacing : 0);
  }
  contentHeight_ = y + padding.bottom;
  LayoutContent();
  SetScrollPosition(0);
}

void RecycleList::SetScrollPosition(float position) {
  Node* content = Content();
  if (!content) return;
  position = std::clamp(position, 0.0f, ScrollSize());
  SetAnchoredPositionIfChanged(*content, {content->AnchoredPosition().x, position});
  if (ScrollRect* scroll = scrollRect_->Get()) scroll->StopMovement();
  // The scroll view reports a move only in its LateUpdate; refreshing here has the right cells in
  // place when the call returns.
  RefreshVisible();
  Scrolled();
}

void RecycleList::JumpToDataIndex(int dataIndex) {
  if (NumberOfCells() == 0) {
    SetScrollPosition(0);
    return;
  }
  SetScrollPosition(CellOffset(std::clamp(dataIndex, 0, NumberOfCells() - 1)));
}

void RecycleList::Scrolled() {
  ScrollRect* scroll = scrollRect_->Get();
  onScrolled.Invoke(scroll ? scroll->NormalizedPosition() : glm::vec2(0), ScrollPosition());
}

// Cells that merely touch an edge of the view are left out. With cells of 100, no spacing or
// padding, scroll position 250 and a view of 300, the view spans 250 to 550 and cells 2 to 5 are
// shown. An empty list gives first 0 and last -1, so both loops below show nothing.
void RecycleList::RefreshVisible() {
  // A source that scrolls the list from GetCellView must not recurse.
  if (refreshing_) return;
  refreshing_ = true;
  float top = ScrollPosition();
  float bottom = top + ViewHeight();
  int count = NumberOfCells();
  // First cell whose bottom edge lies below the view's top, last one whose
  // top edge lies above the view's bottom.
  int first = 0, last = -1;
  {
    int lo = 0, hi = count;
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      size_t m = static_cast<size_t>(mid);
      if (offsets_[m] + sizes_[m] <= top) lo = mid + 1;
      else hi = mid;
    }
    first = lo;
    lo = 0;
    hi = count;
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (offsets_[static_cast<size_t>(mid)] < bottom) lo = mid + 1;
      else hi = mid;
    }
    last = lo - 1;
  }

  auto& shown = *shown_;
  // This runs before the source is asked for views, so that TakeCellView can hand out the ones
  // hidden here.
  std::erase_if(shown, [&](Shown& s) {
    ListCellView* view = s.view.Get();
    if (!view) return true;
    if (s.index >= first && s.index <= last) return false;
    Recycle(*view);
    return true;
  });

  RecycleListSource* source = Source();
  for (int i = first; source && i <= last; ++i) {
    bool have = std::any_of(shown.begin(), shown.end(), [i](const Shown& s) { return s.index == i; });
    if (have) continue;
    ListCellView* view = source->GetCellView(*this, i);
    // A cell without a view gets no entry in shown_, so the source is asked for it again at the
    // next refresh while it is in range.
    if (!view) continue;
    Place(*view, i);
    shown.push_back({i, view});
  }
  if (first <= last) {
    start_ = first;
    end_ = last;
  } else {
    start_ = end_ = -1;
  }
  laidOutViewHeight_ = ViewHeight();
  // This is the position read at the start. If the source scrolled the list meanwhile, it differs
  // from the present one and LateUpdate refreshes again.
  laidOutPosition_ = top;
  refreshing_ = false;
}

// Runs after the source has filled the view, so DataIndex() of a view from TakeCellView still
// reads -1 inside GetCellView.
void RecycleList::Place(ListCellView& view, int dataIndex) {
  view.dataIndex_ = dataIndex;
  Node& node = view.GetNode();
  Node* content = Content();
  if (content && node.Parent() != content) node.SetParent(content, false);
  size_t i = static_cast<size_t>(dataIndex);
  SetAnchorsIfChanged(node, {0, 1}, {1, 1});
  if (node.RectTransform().pivot != glm::vec2(0.5f, 1)) node.SetPivot({0.5f, 1});
  // The anchors span the content's width, so the size is given as a difference from it. Left
  // padding 20 and right padding 10 make the cell 30 narrower and shift its centre by 5, which
  // leaves 20 free at the left and 10 at the right.
  SetSizeDeltaIfChanged(node, {-padding.Horizontal(), sizes_[i]});
  SetAnchoredPositionIfChanged(node, {(padding.left - padding.right) * 0.5f, -offsets_[i]});
}

// Leaves shown_ alone; the caller must drop the view's entry there, or one view would be both
// shown and free for reuse.
void RecycleList::Recycle(ListCellView& view) {
  view.dataIndex_ = -1;
  view.GetNode().SetActive(false);
  recycled_->push_back(&view);
}

ListCellView& RecycleList::TakeCellView(const ListCellView& prefab) {
  std::string id = IdentifierOf(prefab);
  auto& recycled = *recycled_;
  // Views destroyed from elsewhere are dropped first, so the loop can use each handle without a
  // null check.
  std::erase_if(recycled, [](const Handle<ListCellView>& h) { return !h; });
  for (auto it = recycled.begin(); it != recycled.end(); ++it) {
    ListCellView* view = it->Get();
    if (view->cellIdentifier != id) continue;
    recycled.erase(it);
    view->GetNode().SetActive(true);
    return *view;
  }
  // A new copy; its view is the component at the prefab's place.
  const Node& original = prefab.GetNode();
  size_t place = 0;
  while (place < original.ComponentCount() && original.ComponentAt(place) != &prefab) ++place;
  Node* parent = Content() ? Content() : &GetNode();
  Node* copy = TheWorld().Instantiate(original, parent, false);
  // The unchecked cast relies on the copy holding its components in the same order as the
  // original.
  auto* view = static_cast<ListCellView*>(copy->ComponentAt(place));
  // The resolved identifier is stored because the search above compares this field alone and does
  // not fall back to the node's name.
  view->cellIdentifier = id;
  copy->SetActive(true);
  return *view;
}

ListCellView* RecycleList::GetCellViewAtDataIndex(int dataIndex) const {
  for (const Shown& s : *shown_)
    if (s.index == dataIndex) return s.view.Get();
  return nullptr;
}

size_t RecycleList::ActiveCellViewCount() const {
  return static_cast<size_t>(
      std::count_if(shown_->begin(), shown_->end(), [](const Shown& s) { return bool(s.view); }));
}

size_t RecycleList::RecycledCellViewCount() const {
  return static_cast<size_t>(
      std::count_if(recycled_->begin(), recycled_->end(), [](const Handle<ListCellView>& h) { return bool(h); }));
}

// Bind stands first in the test so that it runs every frame, even with no cells, and finds a
// scroll view added late.
void RecycleList::LateUpdate() {
  // Also when nobody said: the view resized, or the content moved while
  // the scroll view's listeners were cleared.
  if (Bind() && NumberOfCells() > 0 && (ViewHeight() != laidOutViewHeight_ || ScrollPosition() != laidOutPosition_)) {
    RefreshVisible();
    Scrolled();
  }
}

}  // namespace engine
