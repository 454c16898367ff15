// Overrides of the sizes a node asks of its layout group, and a way to
// leave the group alone. A value below 0 gives no opinion, so the node's
// other elements (an image's sprite, a text's extent) decide.
//
//   auto& row = item.Add<LayoutElement>();
//   row.SetPreferredHeight(130);
//   row.SetFlexibleWidth(1);
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
  ENGINE_COMPONENT(LayoutElement)
 public:
  // The group places and sizes the node as if it were not there.
  bool IgnoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore);

  // Canvas units; below 0: no opinion.
  float MinWidth() const override { return minWidth_; }
  void SetMinWidth(float value) { Set(minWidth_, value); }
  float MinHeight() const override { return minHeight_; }
  void SetMinHeight(float value) { Set(minHeight_, value); }
  float PreferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
  float PreferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
  // Shares of the space left over once every child has its preferred size.
  float FlexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
  float FlexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }

  // Above the graphics' own elements (0) by default.
  int LayoutPriority() const override { return priority_; }
  void SetLayoutPriority(int priority) {
    priority_ = priority;
    SetDirty();
  }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void Set(float& field, float value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int priority_ = 1;
};

}  // namespace engine
