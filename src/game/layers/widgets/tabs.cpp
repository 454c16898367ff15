/*
 * Collects the tabs of a bar and keeps one of them chosen. TabManager holds the current index and
 * tells each tab its state; the tab moves its icon and toggles its flags.
 */
#include "game/layers/widgets/tabs.h"

void TabComponent::FindParts() {
  if (!tab_bg) tab_bg = GetNode().Get<engine::UiImage>();
  if (!tab_icon)
    if (engine::Node* second = GetNode().Child(1)) tab_icon = second->Get<engine::UiImage>();
}

void TabComponent::SetIsChoiced(bool isChoiced) {
  // Looked up again because the manager's Awake may reach a tab before the tab's own Awake has
  // run.
  FindParts();
  if (engine::UiImage* icon = tab_icon.Get())
    icon->GetNode().SetAnchoredPosition(isChoiced ? glm::vec2(0, -26) : glm::vec2(0, -59));
  if (engine::Node* flag = choiceFlag.Get()) flag->SetActive(isChoiced);
  if (engine::Node* flag = textFlag.Get()) flag->SetActive(isChoiced);
}

void TabManager::Awake() {
  list_tab.clear();
  engine::Node& bar = GetNode();
  for (size_t i = 0; i < bar.ChildCount(); ++i) {
    engine::Node* child = bar.Child(i);
    // Inactive children take no index, so indices count active tabs only, not child positions.
    if (!child->ActiveSelf()) continue;
    if (auto* tab = child->Get<TabComponent>()) list_tab.emplace_back(tab);
  }
  // The index starts at -1, so this first call gets past the equality check and sets every tab's
  // state.
  SetTabIndex(1);
}

void TabManager::SetTabIndex(int index) {
  if (index == curTabIndex) return;
  curTabIndex = index;
  for (size_t i = 0; i < list_tab.size(); ++i)
    if (TabComponent* tab = list_tab[i].Get()) tab->SetIsChoiced(static_cast<int>(i) == index);
}
