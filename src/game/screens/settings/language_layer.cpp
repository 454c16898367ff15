#include "game/screens/settings/language_layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "game/foundation/game_language.h"
#include "game/foundation/language_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/screens/settings/language_choice.h"

void LanguageLayer::Initialize() {
  LayerManager::LayerShowAni(bg.Get());
  if (engine::Dropdown* list = dropdown.Get()) {
    list->onValueChanged.AddListener(Id(), [this](int index) { OnDropdownChanged(index); });
    if (auto language = ParseGameLanguage(ChosenLanguage())) list->SetValueWithoutNotify(static_cast<int>(*language));
  }
  Mark();
}

void LanguageLayer::OnDropdownChanged(int index) {
  const std::string_view name = GameLanguageName(static_cast<GameLanguage>(index));
  if (name.empty() || name == "None") return;
  LanguageManager::SetLanguage(name);
  engine::LogInfo(fmt::format("当前语言切换为:{0}", name));
  Mark();
}

void LanguageLayer::OnClickLanguageType(std::string_view code) {
  LanguageManager::SetLanguage(code);
  Mark();
  if (engine::Dropdown* list = dropdown.Get())
    if (auto language = ParseGameLanguage(code)) list->SetValueWithoutNotify(static_cast<int>(*language));
}

void LanguageLayer::Mark() {
  engine::Node* list = list_content.Get();
  if (!list) return;
  const std::string code = ChosenLanguage();
  for (size_t i = 0; i < list->ChildCount(); ++i) {
    engine::Node* child = list->Child(i);
    if (auto* button = child->Get<engine::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener(Id(), [this, name = child->Name()] { OnClickLanguageType(name); });
    }
    if (engine::Node* marker = child->Find("choiced")) marker->SetActive(child->Name() == code);
  }
}

void LanguageLayer::OnClickClose() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  CloseWithDestory();
}

void LanguageLayer::LateUpdate() {
  engine::Dropdown* list = dropdown.Get();
  if (!list || !list->IsExpanded()) {
    listTidied_ = false;
    return;
  }
  if (!listTidied_) HideUnsetOption();
  listTidied_ = true;
}

void LanguageLayer::HideUnsetOption() {
  // Option 0 stands for no language: it keeps the indices in step with the
  // languages' values but is not offered. The list's column closes the gap.
  engine::Node* open = dropdown->List();
  for (engine::DropdownItem* row : open->GetAllInChildren<engine::DropdownItem>(false))
    if (row->Index() == 0) row->GetNode().SetActive(false);
  // The chosen language in view, among the options that are left.
  const int shown = static_cast<int>(dropdown->Options().size()) - 1;
  if (auto* scroll = open->GetInChildren<engine::ScrollRect>(); scroll && shown > 1)
    scroll->SetVerticalNormalizedPosition(
        std::clamp(1 - static_cast<float>(dropdown->Value() - 1) / static_cast<float>(shown - 1), 0.0f, 1.0f));
}
