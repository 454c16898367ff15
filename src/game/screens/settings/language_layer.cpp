/*
 * Keeps a drop-down and a list of buttons as two ways to store a language. Initialize selects the
 * current language in the drop-down, and Mark wires the buttons and sets their markers. LateUpdate
 * watches for the drop-down opening and has HideUnsetOption tidy its list once per opening.
 */
#include "game/screens/settings/language_layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/foundation/game_language.h"
#include "game/foundation/language_manager.h"
#include "game/layers/audio_script.h"

void LanguageLayer::Initialize() {
  if (engine::Dropdown* list = dropdown.Get()) {
    list->onValueChanged.AddListener(Id(), [this](int index) { OnDropdownChanged(index); });
    // Set without notifying, so showing the current language does not store it as a new choice. A
    // code that does not parse leaves the drop-down as it was.
    if (auto language = ParseGameLanguage(LanguageManager::GetLanguage()))
      list->SetValueWithoutNotify(static_cast<int>(*language));
  }
  Mark();
}

void LanguageLayer::OnDropdownChanged(int index) {
  const std::string_view name = GameLanguageName(static_cast<GameLanguage>(index));
  // Refuses the unset option and values without a name, so neither is stored.
  if (name.empty() || name == "None") return;
  LanguageManager::SetLanguage(name);
  engine::LogInfo(fmt::format("当前语言切换为:{0}", name));
}

void LanguageLayer::OnClickLanguageType(std::string_view code) {
  LanguageManager::SetLanguage(code);
  Mark();
}

void LanguageLayer::Mark() {
  engine::Node* list = list_content.Get();
  if (!list) return;
  const std::string code = LanguageManager::GetLanguage();
  for (size_t i = 0; i < list->ChildCount(); ++i) {
    engine::Node* child = list->Child(i);
    if (auto* button = child->Get<engine::Button>()) {
      // Mark runs again after each button press; without this the listeners would pile up and one
      // press would act several times.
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
    // Cleared while closed, so the next opening is tidied again.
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
  // The chosen language's row at the top of the view (as far as the list
  // goes), whole rather than cut by the edge.
  auto* scroll = open->GetInChildren<engine::ScrollRect>();
  if (!scroll || !scroll->content) return;
  // Hiding a row changes the content's height, which is measured next, so the layout cannot wait
  // for its usual update.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*scroll->content);
  const engine::ScrollRect::Bounds bounds = scroll->CurrentBounds();
  // The distance the content can scroll; zero or less means it all fits, and the division below is
  // then skipped.
  const float range = bounds.content.height - bounds.view.height;
  float rowHeight = 0;
  for (engine::DropdownItem* row : open->GetAllInChildren<engine::DropdownItem>(false))
    if (row->GetNode().ActiveSelf()) rowHeight = row->GetNode().LocalRect().height;
  if (range <= 0 || rowHeight <= 0) return;
  float padding = 0;
  if (auto* column = scroll->content->Get<engine::VerticalLayoutGroup>()) padding = column->GetPadding().top;
  // Value - 1 rows lie above the chosen one, as row 0 is hidden. With value 5, padding 10 and rows
  // of 40, above is 10 + 4 * 40 = 170; over a range of 400 the position is 1 - 0.425 = 0.575,
  // where 1 is the top. The clamp stops languages near the end at the bottom.
  const float above = padding + static_cast<float>(std::max(dropdown->Value() - 1, 0)) * rowHeight;
  scroll->SetVerticalNormalizedPosition(std::clamp(1 - above / range, 0.0f, 1.0f));
}
