// Dropdown: a button that shows the chosen option and, when tapped, opens
// a list of every option over everything else. A tap on an option picks it
// and closes the list; a tap anywhere else, or the back key, closes it
// without a change. While it is open a blocker covers the rest of the
// screen: it dims what is behind and takes its touches.
//
// The list is a copy of a hidden template, made each time it opens. The
// template holds one item (a DropdownItem, with a Toggle beside it when the
// chosen option should show a mark); items are stacked down from where that
// item sits, each as tall as it, and the item's parent grows to hold them
// (it is typically the content of a ScrollRect in the template).
//
//   auto& dropdown = node.Add<Dropdown>();
//   dropdown.listTemplate = templateNode;
//   dropdown.captionText = caption;
//   dropdown.AddOptions({"English", "Español"});
//   dropdown.onValueChanged.AddListener(Id(), [](int i) { ... });
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/listeners.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

class Dropdown;

struct DropdownOption {
  std::string text;
  std::optional<Sprite> image;
};

// One row of the open list. It takes the press itself, so that the press
// and the click land on the same object even without a toggle.
class DropdownItem : public Component, public IPointerDownHandler, public IPointerClickHandler {
  ENGINE_COMPONENT(DropdownItem)
 public:
  Handle<Text> text;
  Handle<UiImage> image;  // shown only for options with an image
  Handle<Toggle> toggle;  // on for the chosen option

  // Which option it shows; -1 on the template.
  int Index() const { return index_; }

  void OnPointerDown(PointerEventData&) override {}
  void OnPointerClick(PointerEventData& event) override;

 private:
  friend class Dropdown;
  Handle<Dropdown> owner_;
  int index_ = -1;
};

class Dropdown : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Dropdown)
 public:
  Handle<Node> listTemplate;  // hidden; copied each time the list opens
  Handle<Text> captionText;   // shows the chosen option's text
  Handle<UiImage> captionImage;
  // Alpha of the black blocker behind the open list.
  float dimAlpha = 0.3f;
  // Drawn above every canvas up to this sort order; the blocker one below.
  int listSortOrder = 30000;

  // The chosen option's index, whenever a pick or SetValue changes it.
  Listeners<int> onValueChanged;

  const std::vector<DropdownOption>& Options() const { return options_; }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropdownOption>& options);

  // Kept within the options (0 when there are none).
  int Value() const { return value_; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  // Shows the chosen option on the caption.
  void RefreshShownValue();

  // Opens the list (nothing when open already, not interactable or without
  // a template) and closes it.
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(*list_); }
  // The open list and its blocker; null while closed.
  Node* List() const { return list_->Get(); }
  Node* Blocker() const { return blocker_->Get(); }

  void OnPointerClick(PointerEventData& event) override;
  bool AcceptsClick() const override { return IsInteractable(); }

 protected:
  void Start() override { RefreshShownValue(); }
  void Update() override;
  void OnDisable() override;

 private:
  friend class DropdownItem;
  friend class DropdownBlocker;
  void Set(int value, bool notify);
  void OnSelectItem(int index);
  Node* MakeBlocker();

  std::vector<DropdownOption> options_;
  int value_ = 0;
  Uncopied<Handle<Node>> list_;  // a copy of an open dropdown starts closed
  Uncopied<Handle<Node>> blocker_;
};

// The full-screen catcher behind an open list.
class DropdownBlocker : public Component, public IPointerClickHandler {
  ENGINE_COMPONENT(DropdownBlocker)
 public:
  void OnPointerClick(PointerEventData& event) override;

 private:
  friend class Dropdown;
  Handle<Dropdown> owner_;
};

}  // namespace engine
