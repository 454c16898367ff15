/*
 * Opens a copy of the list template on a canvas sorted just above a full-screen blocker, and
 * closes both together. Show gives each row its owner and index, so a click on a row comes back
 * through OnSelectItem, while a click on the blocker goes to Hide. The list handle doubles as the
 * open state. Value changes pass through Set, which updates the caption before listeners run.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

void DropdownItem::OnPointerClick(PointerEventData&) {
  if (Dropdown* owner = owner_.Get()) owner->OnSelectItem(index_);
}

void DropdownBlocker::OnPointerClick(PointerEventData&) {
  if (Dropdown* owner = owner_.Get()) owner->Hide();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options_.push_back({text, std::nullopt});
  // The current value may have had no option until now: the first one added to an empty dropdown
  // appears on the caption here.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  // With no options last is 0, so the value becomes 0; with three, a request for 7 becomes 2.
  int last = std::max(0, static_cast<int>(options_.size()) - 1);
  value = std::clamp(value, 0, last);
  // Picking the option already chosen ends here, and no listener runs.
  if (value == value_) return;
  value_ = value;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* option =
      value_ < static_cast<int>(options_.size()) ? &options_[static_cast<size_t>(value_)] : nullptr;
  if (Text* caption = captionText.Get()) caption->SetText(option ? option->text : "");
  if (UiImage* image = captionImage.Get()) {
    bool has = option && option->image;
    image->SetSprite(has ? &*option->image : nullptr);
    image->SetEnabled(has);
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || !listTemplate) return;
  Node* list = TheWorld().Instantiate(*listTemplate, &GetNode(), false);
  list->SetName("Dropdown List");
  list->SetActive(true);
  // Over every other canvas, and hit-tested before them.
  Canvas* canvas = list->Get<Canvas>();
  if (!canvas) canvas = &list->Add<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortOrder(listSortOrder);
  if (!list->Get<GraphicRaycaster>()) list->Add<GraphicRaycaster>();

  DropdownItem* item = list->GetInChildren<DropdownItem>(true);
  if (item) {
    Node& itemNode = item->GetNode();
    Node* parent = itemNode.Parent();
    // Rows are placed from the template item's own position and height: at y -10 and 40 tall, they
    // land at -10, -50, -90.
    glm::vec2 first = itemNode.AnchoredPosition();
    float height = itemNode.RectSize().y;
    for (size_t i = 0; i < options_.size(); ++i) {
      const DropdownOption& option = options_[i];
      Node* copy = TheWorld().Instantiate(itemNode, parent, false);
      copy->SetName("Item " + std::to_string(i) + ": " + option.text);
      copy->SetActive(true);
      auto* row = copy->Get<DropdownItem>();
      row->owner_ = this;
      row->index_ = static_cast<int>(i);
      if (Text* text = row->text.Get()) text->SetText(option.text);
      if (UiImage* image = row->image.Get()) {
        image->SetSprite(option.image ? &*option.image : nullptr);
        image->SetEnabled(option.image.has_value());
      }
      // Without notifying, so that filling the list does not look like a pick to the toggle's
      // listeners.
      if (Toggle* toggle = row->toggle.Get()) toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
      SetAnchoredPositionIfChanged(*copy, first - glm::vec2(0, height * static_cast<float>(i)));
    }
    // Hidden only now, as it was the source of the copies; otherwise it would show beneath the
    // first row.
    itemNode.SetActive(false);
    if (parent && parent != list) {
      // The parent was made to hold the one template item.
      float extra = std::max(0.0f, parent->RectSize().y - height);
      // A parent 60 tall around a 40 tall item has 20 to spare, so five options make it 20 + 200 =
      // 220.
      parent->SetSizeWithCurrentAnchors(1, extra + height * static_cast<float>(options_.size()));
    }
    // The chosen option in view.
    if (auto* scroll = list->GetInChildren<ScrollRect>(); scroll && options_.size() > 1)
      scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(value_) / static_cast<float>(options_.size() - 1));
  }
  *list_ = list;
  *blocker_ = MakeBlocker();
}

Node* Dropdown::MakeBlocker() {
  Canvas* near = GetNode().GetInParent<Canvas>();
  Canvas* root = near ? near->RootCanvas() : nullptr;
  // Without a canvas above, the list still opens but has no blocker.
  if (!root) return nullptr;
  Node& blocker = root->GetNode().AddChild("Blocker");
  blocker.SetAnchors({0, 0}, {1, 1});
  blocker.SetSizeDelta({0, 0});
  blocker.SetAnchoredPosition({0, 0});
  auto& canvas = blocker.Add<Canvas>();
  canvas.SetOverrideSorting(true);
  // One below the list, so that rows stay on top of the blocker and get their own clicks.
  canvas.SetSortOrder(listSortOrder - 1);
  blocker.Add<GraphicRaycaster>();
  blocker.Add<UiImage>().SetColor({0, 0, 0, dimAlpha});
  blocker.Add<DropdownBlocker>().owner_ = this;
  return &blocker;
}

void Dropdown::Hide() {
  // Hidden at once, so that the rest of this frame's input misses them;
  // destroyed at the end of the frame.
  for (Uncopied<Handle<Node>>* part : {&list_, &blocker_}) {
    if (Node* node = (*part)->Get()) {
      node->SetActive(false);
      TheWorld().Destroy(node);
    }
    (*part)->Reset();
  }
}

void Dropdown::OnSelectItem(int index) {
  // Closing first resets the handles, so listeners called by SetValue already see IsExpanded()
  // false.
  Hide();
  SetValue(index);
}

void Dropdown::Update() {
  // The order matters: the back key is consumed only while the list is open, and is otherwise left
  // for others.
  if (IsExpanded() && TheInput().ConsumeBack()) Hide();
}

void Dropdown::OnDisable() {
  // The blocker hangs under the root canvas, not under this node, so it would stay up and keep
  // taking touches if the dropdown were disabled while open.
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
