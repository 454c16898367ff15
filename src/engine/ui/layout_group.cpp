/*
 * Sizes and places the children of rows, columns and grids. A rebuild collects the children that
 * take part, totals their sizes for the group above, and then sets anchors, sizes and positions.
 * The child list gathered in the horizontal steps is shared by the vertical ones, so the
 * horizontal steps have to run first. Afterwards the group stores a hash of its own size and its
 * children, and LateUpdate asks for a new rebuild when that hash no longer matches.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}
uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Mathf-style clamp that prefers the lower bound when the bounds cross.
float ClampLowFirst(float v, float lo, float hi) {
  // With a lower bound of 120 and an upper bound of 100, both 80 and 150 come out as 120.
  // std::clamp does not allow crossed bounds.
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}

}  // namespace

// LayoutGroup

void LayoutGroup::SetPadding(const Padding& padding) {
  if (padding_ == padding) return;
  padding_ = padding;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  if (childAlignment_ == alignment) return;
  childAlignment_ = alignment;
  SetDirty();
}

void LayoutGroup::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(GetNode()); }

void LayoutGroup::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetNode()); }

// While the group is disabled a setter only stores its value; OnEnable then requests the rebuild
// that picks it up.
void LayoutGroup::SetDirty() {
  if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::CollectChildren() {
  rectChildren_->clear();
  Node& node = GetNode();
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.Child(i);
    if (!child->IsRect() || !child->ActiveSelf() || child->IsDestroying()) continue;
    if (LayoutUtility::IgnoresLayout(*child)) continue;
    rectChildren_->push_back(child);
  }
}

// Covers the group's size and, for each child in order, its identity, whether it takes part and
// its size. Positions are left out, so moving a child by hand asks for no rebuild.
uint64_t LayoutGroup::Signature() const {
  const Node& node = GetNode();
  glm::vec2 size = node.RectSize();
  uint64_t h = Mix(Mix(0, Bits(size.x)), Bits(size.y));
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    const Node* child = node.Child(i);
    h = Mix(h, (static_cast<uint64_t>(child->Id().index) << 32) | child->Id().generation);
    bool counts = child->IsRect() && child->ActiveSelf() && !child->IsDestroying();
    h = Mix(h, counts ? 1 : 0);
    if (!counts) continue;
    h = Mix(h, LayoutUtility::IgnoresLayout(*child) ? 1 : 0);
    glm::vec2 childSize = child->RectSize();
    h = Mix(Mix(h, Bits(childSize.x)), Bits(childSize.y));
  }
  return h;
}

// Belongs at the end of the vertical step. Without it the sizes that the group has just set would
// look like a change at the next LateUpdate and cause another rebuild.
void LayoutGroup::LayoutDone() {
  signature_ = Signature();
  checkedStamp_ = Node::ChangeStamp();
}

void LayoutGroup::LateUpdate() {
  // Nothing in the world moved since the last look: nothing to notice.
  uint64_t stamp = Node::ChangeStamp();
  if (stamp == checkedStamp_) return;
  checkedStamp_ = stamp;
  uint64_t now = Signature();
  if (now == signature_) return;
  signature_ = now;
  LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  total_[axis] = {min, preferred, flexible};
}

glm::vec2 LayoutGroup::GroupSize() const { return GetNode().RectSize(); }

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Alignments count row by row from the upper left: index 5 gives 5 % 3 = 2, so 1.0 (right), and
  // 5 / 3 = 1, so 0.5 (middle).
  int index = static_cast<int>(childAlignment_);
  return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
  float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
  // The required size leaves out the padding. In a group 300 wide with 10 of padding on each side,
  // content of 100 leaves 180 over, and centred it starts at 10 + 90 = 100. Content that is too
  // large gives a negative surplus, so when centred it sticks out on both sides.
  float surplus = GroupSize()[axis] - (required + padding);
  float nearEdge = axis == 0 ? padding_.left : padding_.top;
  return nearEdge + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size) {
  if (size < 0) size = child.RectSize()[axis];
  const RectData& r = child.RectTransform();
  glm::vec2 anchorMin = r.anchorMin, anchorMax = r.anchorMax;
  // Anchored to the left edge across, to the top edge down.
  anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  // The anchors go first, because the size is then set relative to them.
  SetAnchorsIfChanged(child, anchorMin, anchorMax);
  SetSizeWithCurrentAnchorsIfChanged(child, axis, size);
  glm::vec2 position = child.AnchoredPosition();
  float pivot = child.RectTransform().pivot[axis];
  // pos runs from the left or top edge, while y grows upwards. With pos 10, size 40 and pivot 0.5
  // the result is 30 across and -30 down.
  position[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
  SetAnchoredPositionIfChanged(child, position);
}

// HorizontalOrVerticalLayoutGroup

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  if (spacing_ == spacing) return;
  spacing_ = spacing;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) {
  if (control_[0] == on) return;
  control_[0] = on;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) {
  if (control_[1] == on) return;
  control_[1] = on;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) {
  if (expand_[0] == on) return;
  expand_[0] = on;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) {
  if (expand_[1] == on) return;
  expand_[1] = on;
  SetDirty();
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const Node& child,
                                                                                     int axis) const {
  ChildSizes s{};
  if (control_[axis]) {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    s.min = s.preferred = child.RectSize()[axis];
    s.flexible = 0;
  }
  // Expansion gives even an uncontrolled child a share of 1; its cell then grows while its own
  // size stays.
  if (expand_[axis]) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const Padding& pad = GetPadding();
  float padding = axis == 0 ? pad.Horizontal() : pad.Vertical();
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True on the axis along which the children do not line up: a vertical group's width or a
  // horizontal group's height. There the largest child decides, while along the line the sizes add
  // up.
  bool across = isVertical != (axis == 1);
  for (Node* child : *rectChildren_) {
    ChildSizes s = SizesOf(*child, axis);
    if (across) {
      totalMin = std::max(s.min + padding, totalMin);
      totalPreferred = std::max(s.preferred + padding, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing_;
      totalPreferred += s.preferred + spacing_;
      totalFlexible += s.flexible;
    }
  }
  // Each child added a spacing, which is one too many. Three children of 50 with spacing 10 and
  // padding 20 give 20 + 180 - 10 = 190.
  if (!across && !rectChildren_->empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const Padding& pad = GetPadding();
  float size = GroupSize()[axis];
  float alignment = AlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  if (across) {
    float inner = size - (axis == 0 ? pad.Horizontal() : pad.Vertical());
    for (Node* child : *rectChildren_) {
      ChildSizes s = SizesOf(*child, axis);
      // With size 200 and padding 20 the inner space is 180: a flexible child fills it, an
      // inflexible one that prefers 120 stays at 120, and a minimum of 220 wins and overflows.
      float required = ClampLowFirst(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = StartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its own size and is aligned inside its cell: a child of 60 centred in
        // 100 moves by 20.
        float offsetInCell = (required - child->RectSize()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float totalMin = axis == 0 ? MinWidth() : MinHeight();
  float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
  float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
  float pos = axis == 0 ? pad.left : pad.top;
  float perFlexible = 0;
  float surplus = size - totalPreferred;
  // Size 400 with a preferred total of 300 and flexible shares of 1 and 3 gives 25 per share, so
  // the two children grow by 25 and 75.
  if (surplus > 0) {
    // totalPreferred holds the padding and StartOffset adds it again, so it is taken out here.
    // With no flexible child the whole line shifts by the alignment.
    if (totalFlexible == 0) pos = StartOffset(axis, totalPreferred - (axis == 0 ? pad.Horizontal() : pad.Vertical()));
    else if (totalFlexible > 0) perFlexible = surplus / totalFlexible;
  }
  // Between the minimum and the preferred sizes, every child gets the same
  // share of its own range.
  float minToPreferred = 0;
  // Equal totals would divide by zero, and then each child's minimum is its preferred size anyway.
  // With size 150 between totals of 100 and 200 the factor is 0.5, so a child with 40 and 80 gets
  // 60. Below the minimum it is 0, and the children overflow at their minimum sizes.
  if (totalMin != totalPreferred)
    minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (Node* child : *rectChildren_) {
    ChildSizes s = SizesOf(*child, axis);
    float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
    if (control_[axis]) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - child->RectSize()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    pos += childSize + spacing_;
  }
}

// HorizontalLayoutGroup

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() {
  CollectChildren();
  SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
  SetChildrenAlongAxis(1, false);
  LayoutDone();
}

// VerticalLayoutGroup

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() {
  CollectChildren();
  SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
  SetChildrenAlongAxis(1, true);
  LayoutDone();
}

// GridLayoutGroup

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
  if (cellSize_ == size) return;
  cellSize_ = size;
  SetDirty();
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
  if (spacing_ == spacing) return;
  spacing_ = spacing;
  SetDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner) {
  if (startCorner_ == corner) return;
  startCorner_ = corner;
  SetDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
  if (startAxis_ == axis) return;
  startAxis_ = axis;
  SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
  if (constraint_ == constraint) return;
  constraint_ = constraint;
  SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
  // Clamped before the comparison, so 0 is treated as 1; the count serves as a divisor later.
  count = std::max(1, count);
  if (constraintCount_ == count) return;
  constraintCount_ = count;
  SetDirty();
}

namespace {
// Rounds up: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines, and 0 children need none.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
// How many cells of `cell` with `spacing` fit in `space`; at least one.
int FitCount(float space, float cell, float spacing) {
  if (cell + spacing <= 0) return INT_MAX;
  // n cells take n * cell + (n - 1) * spacing, hence the spacing added to the space. A space of
  // 320 with cells of 100 and spacing 10 fits 330 / 110 = 3. The 0.001 keeps rounding from losing
  // an exact fit.
  return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  int n = static_cast<int>(rectChildren_->size());
  int minColumns = 1, preferredColumns = 1;
  switch (constraint_) {
    case Constraint::FixedColumnCount: minColumns = preferredColumns = constraintCount_; break;
    case Constraint::FixedRowCount: minColumns = preferredColumns = CeilDiv(n, constraintCount_); break;
    case Constraint::Flexible:
      minColumns = 1;
      // Aims at a square block: 10 children prefer 4 columns.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      break;
  }
  float padding = GetPadding().Horizontal();
  auto width = [&](int columns) {
    return columns <= 0 ? padding : padding + (cellSize_.x + spacing_.x) * columns - spacing_.x;
  };
  SetTotals(0, width(minColumns), width(preferredColumns), -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren_->size());
  int rows = 1;
  switch (constraint_) {
    case Constraint::FixedColumnCount: rows = CeilDiv(n, constraintCount_); break;
    case Constraint::FixedRowCount: rows = constraintCount_; break;
    case Constraint::Flexible:
      // Reads the group's width, which the horizontal step must have settled by now.
      rows = CeilDiv(n, FitCount(GroupSize().x - GetPadding().Horizontal(), cellSize_.x, spacing_.x));
      break;
  }
  float padding = GetPadding().Vertical();
  float height = rows <= 0 ? padding : padding + (cellSize_.y + spacing_.y) * rows - spacing_.y;
  SetTotals(1, height, height, -1);
}

// In Flexible mode the counts come from the rectangle alone and may exceed the number of children;
// SetLayoutVertical limits them.
glm::ivec2 GridLayoutGroup::CellCounts() const {
  int n = static_cast<int>(rectChildren_->size());
  glm::vec2 size = GroupSize();
  switch (constraint_) {
    case Constraint::FixedColumnCount: return {constraintCount_, CeilDiv(n, constraintCount_)};
    case Constraint::FixedRowCount: return {CeilDiv(n, constraintCount_), constraintCount_};
    case Constraint::Flexible: break;
  }
  return {FitCount(size.x - GetPadding().Horizontal(), cellSize_.x, spacing_.x),
          FitCount(size.y - GetPadding().Vertical(), cellSize_.y, spacing_.y)};
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Sizes first, so that what the cells hold can lay out to them; places
  // in the vertical pass, once the group's height is known.
  CollectChildren();
  for (Node* child : *rectChildren_) {
    // With both anchors at one point the size delta is the size itself, so the anchors have to be
    // set first.
    SetAnchorsIfChanged(*child, {0, 1}, {0, 1});
    SetSizeDeltaIfChanged(*child, cellSize_);
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  int n = static_cast<int>(rectChildren_->size());
  // The clamps below need at least one child. An empty group still stores its signature, or
  // LateUpdate would go on comparing with an outdated one.
  if (n == 0) {
    LayoutDone();
    return;
  }
  glm::ivec2 counts = CellCounts();
  int perLine, columns, rows;
  if (startAxis_ == Axis::Horizontal) {
    perLine = counts.x;
    // Limited to the cells in use, so that three children with room for five are aligned as a
    // block of three. perLine keeps the full count.
    columns = std::clamp(counts.x, 1, n);
    rows = std::clamp(counts.y, 1, CeilDiv(n, perLine));
  } else {
    perLine = counts.y;
    rows = std::clamp(counts.y, 1, n);
    columns = std::clamp(counts.x, 1, CeilDiv(n, perLine));
  }
  glm::vec2 required{columns * cellSize_.x + (columns - 1) * spacing_.x, rows * cellSize_.y + (rows - 1) * spacing_.y};
  glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 per line along the horizontal axis, child 5 gets x = 2 and y = 1.
    int x = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
    if (fromRight) x = columns - 1 - x;
    if (fromBottom) y = rows - 1 - y;
    Node& child = *(*rectChildren_)[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
  }
  LayoutDone();
}

}  // namespace engine
