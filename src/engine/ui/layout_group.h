// Layout groups: components that place and size the children of their node
// in the layout pass (layout.h). A child takes part when it is a rect node,
// active itself and not ignoring layout (layout_element.h). Children are
// anchored to the group's upper left while a group places them.
//
//   auto& column = list.Add<VerticalLayoutGroup>();
//   column.SetPadding({.top = 20, .bottom = 20});
//   column.SetSpacing(12);
//   column.SetChildControlWidth(true);   // rows as wide as the column
//
// The group is also a layout element: its minimum and preferred sizes are
// its children's plus padding and spacing, so a content-size fitter on the
// same node grows with them. Every setter queues a rebuild; adding, removing
// or showing a child, or a change of the group's own size, is noticed by the
// group itself before the next layout pass.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout.h"
#include "engine/ui/listeners.h"
#include "engine/ui/text.h"

namespace engine {

// Canvas units kept free inside the group's rectangle.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  friend bool operator==(const Padding&, const Padding&) = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  const Padding& GetPadding() const { return padding_; }
  void SetPadding(const Padding& padding);
  // Where the children sit when they fill less than the group.
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  float MinWidth() const override { return total_[0].min; }
  float PreferredWidth() const override { return total_[0].preferred; }
  float FlexibleWidth() const override { return total_[0].flexible; }
  float MinHeight() const override { return total_[1].min; }
  float PreferredHeight() const override { return total_[1].preferred; }
  float FlexibleHeight() const override { return total_[1].flexible; }
  void CalculateLayoutInputHorizontal() override;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void SetDirty();
  void SetTotals(int axis, float min, float preferred, float flexible);
  // Offset from the near edge (left or top) of the first child, for
  // children that need `required` units on that axis, padding left out.
  float StartOffset(int axis, float required) const;
  // 0 near edge, 0.5 middle, 1 far edge, from the child alignment.
  float AlignmentOnAxis(int axis) const;
  // Places a child `pos` units from the near edge, padding included, and
  // sizes it when `size` is given (else keeps its size).
  static void SetChildAlongAxis(Node& child, int axis, float pos, float size = -1);
  glm::vec2 GroupSize() const;
  // Gathers the children that take part; run at the start of each pass.
  void CollectChildren();
  // Called at the end of the vertical pass: the layout as it now stands.
  void LayoutDone();

  Uncopied<std::vector<Node*>> rectChildren_;  // valid within one layout pass

 private:
  // A cheap signature of the children and of the group's size, so that a
  // child added or shown queues a rebuild without being told.
  uint64_t Signature() const;

  struct Totals {
    float min = 0, preferred = 0, flexible = -1;
  };
  Padding padding_{};
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  Totals total_[2];
  uint64_t signature_ = 0;
  uint64_t checkedStamp_ = 0;
};

// Lays the children out in one row (horizontal) or one column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  // Canvas units between neighbours.
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  // Sizes the children along an axis from their layout elements; off, they
  // keep their own size there and are only placed.
  bool ChildControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool on);
  bool ChildControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool on);
  // Shares the free space out among the children along an axis, as if each
  // were at least flexible 1.
  bool ChildForceExpandWidth() const { return expand_[0]; }
  void SetChildForceExpandWidth(bool on);
  bool ChildForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpandHeight(bool on);

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(const Node& child, int axis) const;

  float spacing_ = 0;
  bool control_[2] = {true, true};
  bool expand_[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// Lays the children out in cells of one size, row by row or column by
// column, from a chosen corner.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };  // which way the cells fill first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 CellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 size);
  glm::vec2 Spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 spacing);
  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner);
  Axis StartAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis);
  // Flexible fits as many columns as the width allows.
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint);
  int ConstraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count);  // at least 1

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  // Columns and rows the cells would take in the current width or height.
  glm::ivec2 CellCounts() const;

  glm::vec2 cellSize_{100, 100};
  glm::vec2 spacing_{0, 0};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
