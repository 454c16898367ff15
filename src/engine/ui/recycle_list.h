// The recycling list: a vertical scroll view for long lists that keeps
// views only for the cells on screen and reuses them as they scroll out.
// It sits beside a ScrollRect and lays out that scroll view's content
// itself (anchored to the top, as wide as the viewport; no layout group on
// the content), cells from the top down.
//
// A source tells it how many cells there are, how tall each is and which
// view shows a cell; the source takes a view from the list, which reuses a
// hidden one made from the same template or makes a new copy:
//
//   class Rows : public Component, public RecycleListSource {
//     int GetNumberOfCells(RecycleList&) override { return int(rows.size()); }
//     float GetCellViewSize(RecycleList&, int) override { return 130; }
//     ListCellView* GetCellView(RecycleList& list, int index) override {
//       auto& row = list.TakeCellView(*rowTemplate);
//       row.SetData(rows[index], index);
//       return &row;
//     }
//   };
//   list.SetSource(&rows);
//   list.ReloadData();
//
// Views are shown and hidden, never destroyed while the list lives, so a
// row's OnEnable and OnDisable run as it comes into view and leaves it.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/listeners.h"

namespace engine {

class RecycleList;
class ScrollRect;

// The component on a cell view's root; rows derive from it.
class ListCellView : public Component {
 public:
  // Views are reused only for the same identifier. Empty: the template's
  // node name.
  std::string cellIdentifier;

  // The cell it shows; -1 while hidden for reuse.
  int DataIndex() const { return dataIndex_; }

 protected:
  ListCellView() = default;
  ListCellView(const ListCellView& other) : Component(other), cellIdentifier(other.cellIdentifier) {}

 private:
  friend class RecycleList;
  int dataIndex_ = -1;
};

class RecycleListSource {
 public:
  virtual ~RecycleListSource() = default;
  virtual int GetNumberOfCells(RecycleList& list) = 0;
  // Canvas units, along the list.
  virtual float GetCellViewSize(RecycleList& list, int dataIndex) = 0;
  // A view filled for the cell, taken from list.TakeCellView; null shows
  // nothing there.
  virtual ListCellView* GetCellView(RecycleList& list, int dataIndex) = 0;
};

class RecycleList : public Component {
  ENGINE_COMPONENT(RecycleList)
 public:
  // Around the cells, and between neighbours; canvas units. Left and right
  // padding narrow the cells.
  Padding padding{};
  float spacing = 0;

  // The source is asked nothing once its component is gone. A source that
  // is no component passes an empty owner and must outlive the list.
  template <class T>
  requires std::is_base_of_v<Component, T> && std::is_base_of_v<RecycleListSource, T>
  void SetSource(T* source) { SetSource(source, source ? source->Id() : ObjectId{}); }
  void SetSource(RecycleListSource* source, ObjectId owner);
  RecycleListSource* Source() const;

  // Asks the source again for everything, hides every view and shows the
  // cells from the top (scroll position 0).
  void ReloadData();
  // The cell's top edge at the top of the view at once, as far as the list
  // can scroll; a stray index is clamped.
  void JumpToDataIndex(int dataIndex);

  // A hidden view made from `prefab` (same identifier), shown again, or a
  // new copy of it under the content. Call it from GetCellView.
  ListCellView& TakeCellView(const ListCellView& prefab);
  template <class T>
  T& TakeCellView(const T& prefab) {
    return static_cast<T&>(TakeCellView(static_cast<const ListCellView&>(prefab)));
  }

  int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
  // Canvas units from the content's top to the view's top; beyond 0 and
  // ScrollSize while stretched past an end.
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  // How far the list scrolls: content height less view height, at least 0.
  float ScrollSize() const;
  // ScrollPosition over ScrollSize: 0 at the top, 1 at the end (more while
  // stretched past it); 0 when it cannot scroll.
  float NormalizedScrollPosition() const;
  // The top edge of a cell, from the content's top.
  float CellOffset(int dataIndex) const;

  // The first and last cells with a view on screen; -1 when none.
  int StartDataIndex() const { return start_; }
  int EndDataIndex() const { return end_; }
  // The shown view of a cell, or null.
  ListCellView* GetCellViewAtDataIndex(int dataIndex) const;
  size_t ActiveCellViewCount() const;
  size_t RecycledCellViewCount() const;

  // After every change of scroll position (drags, coasting, jumps and
  // reloads): the scroll view's normalized position and ScrollPosition.
  Listeners<glm::vec2, float> onScrolled;

 protected:
  void Awake() override { Bind(); }
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Finds the scroll view beside it (it may be added after the list).
  ScrollRect* Bind();
  Node* Content() const;
  float ViewHeight() const;
  void LayoutContent();
  void RefreshVisible();
  void Recycle(ListCellView& view);
  void Place(ListCellView& view, int dataIndex);
  void Scrolled();

  struct SourceRef {
    RecycleListSource* source = nullptr;
    ObjectId owner;
  };
  // A copy of the list starts without a source and finds its own scroll view.
  Uncopied<SourceRef> source_;
  Uncopied<Handle<ScrollRect>> scrollRect_;
  Uncopied<SubscriptionId> subscription_;
  float laidOutPosition_ = 0;
  std::vector<float> sizes_;
  std::vector<float> offsets_;  // top edge of each cell from the content's top
  float contentHeight_ = 0;
  struct Shown {
    int index;
    Handle<ListCellView> view;
  };
  Uncopied<std::vector<Shown>> shown_;
  Uncopied<std::vector<Handle<ListCellView>>> recycled_;
  int start_ = -1, end_ = -1;
  float laidOutViewHeight_ = -1;
  bool refreshing_ = false;
};

}  // namespace engine
