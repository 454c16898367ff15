// A tab bar: TabManager picks one of the TabComponents on its direct
// children. When the bar is made it takes the active children's tabs in
// child order and selects the second.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

class TabComponent : public engine::Component {
  ENGINE_COMPONENT(TabComponent)

 public:
  engine::Handle<engine::Node> choiceFlag;   // shown only while chosen
  engine::Handle<engine::Node> textFlag;     // shown only while chosen
  engine::Handle<engine::UiImage> tab_bg;    // unset: the image on the tab itself
  engine::Handle<engine::UiImage> tab_icon;  // unset: the image on the tab's second child

  // The icon rises to (0, -26) when chosen and sits at (0, -59) otherwise.
  void SetIsChoiced(bool isChoiced);

 protected:
  void Awake() override { FindParts(); }

 private:
  void FindParts();
};

class TabManager : public engine::Component {
  ENGINE_COMPONENT(TabManager)

 public:
  std::vector<engine::Handle<TabComponent>> list_tab;
  int curTabIndex = -1;

  // Nothing when `index` is the current tab; else it becomes current and
  // every tab is told whether it is the one.
  void SetTabIndex(int index);

 protected:
  void Awake() override;
};
