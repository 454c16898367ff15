/*
 * Runs the profile dialog, where an avatar and a name are chosen. An avatar tile learns its number
 * from its node name and prepares its own picture, toggle and tick in Awake. The layer collects
 * the tiles in Initialize, listens to them and to the buttons between OnEnable and OnDisable, and
 * shows a pressed avatar as a preview. The avatar is stored by OK alone, the name by OK or the
 * rename button.
 */
#include "game/screens/settings/user_head_layer.h"

#include "game/foundation/language_manager.h"
#include "game/layers/toast_script.h"
#include "game/progress/game_data.h"
#include "game/screens/settings/settings_art.h"

namespace {

// The number after the first "_" of a name, when it is all digits.
int NumberOf(const std::string& name) {
  // "HeadIcon_7" gives 7, and so does "HeadIcon_7_x", since reading stops at a second "_". Without
  // one, the length passed to substr is huge and is cut at the end of the string. 0 means no
  // number.
  const size_t cut = name.find('_');
  if (cut == std::string::npos) return 0;
  const std::string digits = name.substr(cut + 1, name.find('_', cut + 1) - cut - 1);
  // The limit of six digits keeps std::stoi within the range of int, so it cannot throw here.
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(digits);
}

void SetFlag(engine::Node* flag, bool on) {
  if (flag) flag->SetActive(on);
}

}  // namespace

void HeadIconItem::Awake() {
  index = NumberOf(GetNode().Name());
  engine::Node* select = GetNode().Find("IsSelect");
  engine::Node* icon = GetNode().Find("HeadIcon");
  // A tile without a number, or whose image is missing, ends up without a picture: it cannot be
  // pressed, and its ring and icon are hidden.
  const engine::Sprite* picture = index > 0 ? settings_art::HeadIcon(index) : nullptr;
  engine::Toggle* on = toggle.Get();
  if (picture) {
    if (on) on->SetInteractable(true);
    if (icon)
      if (auto* image = icon->Get<engine::UiImage>()) image->SetSprite(picture);
  } else {
    SetFlag(select, false);
    if (on) on->SetInteractable(false);
    SetFlag(icon, false);
  }
  if (!on) return;
  // Set without notifying, so opening the dialog does not count as a choice; the tick therefore
  // has to be set by hand on the next line. The listener added after that follows later changes.
  on->SetIsOnWithoutNotify(picture && index == GameData::GetHead());
  SetFlag(selectedFlag.Get(), on->IsOn());
  flagListener_ = on->onValueChanged.AddListener(Id(), [this](bool value) { SetFlag(selectedFlag.Get(), value); });
}

void HeadIconItem::OnDestroy() {
  if (engine::Toggle* on = toggle.Get()) on->onValueChanged.RemoveListener(flagListener_);
}

void UserHeadLayer::Initialize() {
  if (engine::UiImage* image = headImg.Get()) image->SetSprite(settings_art::HeadIcon(GameData::GetHead()));
  originalName = GameData::GetUserName();
  if (engine::InputField* field = inputField.Get()) {
    field->SetCharacterLimit(MAX_NAME_LENGTH);
    // originalName is what an emptied field returns to, and it moves on when Rename succeeds.
    field->SetTextWithoutNotify(originalName);
  }
  items.clear();
  if (engine::Node* parent = itemsParent.Get())
    for (size_t i = 0; i < parent->ChildCount(); ++i)
      if (auto* item = parent->Child(i)->Get<HeadIconItem>()) items.emplace_back(item);
}

void UserHeadLayer::OnEnable() {
  LayerComponent::OnEnable();
  if (engine::Button* button = okBtn.Get()) okListener_ = button->onClick.AddListener(Id(), [this] { OnOkBtnClick(); });
  if (engine::Button* button = renameBtn.Get())
    renameListener_ = button->onClick.AddListener(Id(), [this] { OnRenameBtnClick(); });
  if (engine::Button* button = closeBtn.Get())
    closeListener_ = button->onClick.AddListener(Id(), [this] { OnCloseBtnClick(); });
  itemListeners_.clear();
  for (auto& handle : items) {
    HeadIconItem* item = handle.Get();
    engine::Toggle* toggle = item ? item->toggle.Get() : nullptr;
    if (!toggle) {
      // A 0 keeps itemListeners_ in step with items, as OnDisable pairs the two by index; skipping
      // the entry would remove the wrong listeners.
      itemListeners_.push_back(0);
      continue;
    }
    itemListeners_.push_back(toggle->onValueChanged.AddListener(Id(), [this, handle](bool on) {
      HeadIconItem* chosen = handle.Get();
      // The avatar being switched off reports here too and is ignored. The new one changes just
      // the big picture, and nothing is stored yet.
      if (!on || !chosen) return;
      if (engine::UiImage* image = headImg.Get()) image->SetSprite(settings_art::HeadIcon(chosen->index));
    }));
  }
}

void UserHeadLayer::OnDisable() {
  LayerComponent::OnDisable();
  if (engine::Button* button = okBtn.Get()) button->onClick.RemoveListener(okListener_);
  if (engine::Button* button = renameBtn.Get()) button->onClick.RemoveListener(renameListener_);
  if (engine::Button* button = closeBtn.Get()) button->onClick.RemoveListener(closeListener_);
  for (size_t i = 0; i < items.size() && i < itemListeners_.size(); ++i)
    if (HeadIconItem* item = items[i].Get())
      if (engine::Toggle* toggle = item->toggle.Get()) toggle->onValueChanged.RemoveListener(itemListeners_[i]);
  itemListeners_.clear();
}

bool UserHeadLayer::Rename() {
  engine::InputField* field = inputField.Get();
  // Without a field the former name is used again, so the rest still works.
  const std::string name = field ? field->GetText() : originalName;
  if (name.empty()) {
    // An empty name is refused: the field gets the last accepted name back, a toast explains, and
    // nothing is stored.
    if (field) field->SetText(originalName);
    ToastScript::show(LanguageManager::GetValueByKey("username_not_valid_1"));
    return false;
  }
  GameData::SetUserName(name);
  originalName = name;
  return true;
}

void UserHeadLayer::OnRenameBtnClick() { Rename(); }

void UserHeadLayer::OnOkBtnClick() {
  // The first tile switched on is stored; with none on, the saved avatar stays as it was.
  for (auto& handle : items)
    if (HeadIconItem* item = handle.Get())
      if (engine::Toggle* toggle = item->toggle.Get(); toggle && toggle->IsOn()) {
        GameData::SetHead(item->index);
        break;
      }
  // The result is not used: with an empty field the old name is kept, the toast shows, and the
  // dialog closes all the same.
  Rename();
  CloseWithDestory();
}

void UserHeadLayer::OnCloseBtnClick() {
  engine::InputField* field = inputField.Get();
  // With an empty field the first press restores the name and keeps the dialog open; a second
  // press then closes it. A name typed but not saved is dropped on closing.
  if (field && field->GetText().empty()) {
    field->SetText(originalName);
    ToastScript::show(LanguageManager::GetValueByKey("username_not_valid_1"));
    return;
  }
  CloseWithDestory();
}
