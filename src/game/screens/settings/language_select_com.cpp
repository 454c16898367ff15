/*
 * Fills a scrolling list with one toggle entry per language and keeps its arrows in step with the
 * scroll position. Enabling LanguageSelectCom subscribes its listeners, then Build copies the
 * template entry for each language and calls Init on the copy. Each LanguageItem swaps its own
 * flags and stores its language when switched on. Arrow presses and scrolling both end in
 * UpdateArrows.
 */
#include "game/screens/settings/language_select_com.h"

#include <algorithm>
#include <string>

#include "engine/scene/world.h"
#include "game/foundation/language_manager.h"
#include "game/screens/settings/language_choice.h"
#include "game/screens/settings/set_layer.h"

namespace {
// How near an end the position counts as at it: a float set to 1 may read back a hair under.
constexpr float kEnd = 0.001f;
}  // namespace

void LanguageItem::Init(GameLanguage value) {
  language = value;
  const std::string code(GameLanguageName(value));
  const std::string name = LanguageOwnName(code);
  if (engine::Text* text = languageName1.Get()) text->SetText(name);
  if (engine::Text* text = languageName2.Get()) text->SetText(name);
  if (engine::Toggle* on = toggle.Get()) {
    // Only ever switches on; an entry for another language keeps the state it has.
    if (code == LanguageManager::GetLanguage()) on->SetIsOn(true);
    ShowFlags(on->IsOn());  // also when it came on before this entry listened
  }
}

void LanguageItem::ShowFlags(bool on) {
  if (engine::Node* flag = isOnFlag.Get()) flag->SetActive(on);
  if (engine::Node* flag = isOffFlag.Get()) flag->SetActive(!on);
}

void LanguageItem::OnEnable() {
  if (engine::Toggle* on = toggle.Get())
    toggleListener_ = on->onValueChanged.AddListener(Id(), [this](bool value) { OnToggle(value); });
}

void LanguageItem::OnDisable() {
  // Removing the listener by its stored id pairs with OnEnable, so enabling again does not leave
  // two listeners on the toggle.
  if (engine::Toggle* on = toggle.Get()) on->onValueChanged.RemoveListener(toggleListener_);
  toggleListener_ = 0;
}

void LanguageItem::OnToggle(bool on) {
  ShowFlags(on);
  // An entry going off only changes its look; storing here too would let the deselected language
  // compete with the new one.
  if (on) LanguageManager::SetLanguage(GameLanguageName(language));
}

void LanguageSelectCom::OnEnable() {
  if (engine::Button* button = closeBtn.Get())
    closeListener_ = button->onClick.AddListener(Id(), [] {
      if (SetLayer* layer = SetLayer::Instance()) layer->CloseWithDestory();
    });
  if (engine::Button* button = upBtn.Get()) upListener_ = button->onClick.AddListener(Id(), [this] { ScrollUp(); });
  if (engine::Button* button = downBtn.Get())
    downListener_ = button->onClick.AddListener(Id(), [this] { ScrollDown(); });
  if (engine::ScrollRect* scroll = scrollView.Get())
    scrollListener_ = scroll->onValueChanged.AddListener(Id(), [this](glm::vec2 at) { UpdateArrows(at.y); });
  Build();
  if (engine::Button* button = upBtn.Get()) button->GetNode().SetActive(false);
}

void LanguageSelectCom::OnDisable() {
  if (engine::Button* button = closeBtn.Get()) button->onClick.RemoveListener(closeListener_);
  if (engine::Button* button = upBtn.Get()) button->onClick.RemoveListener(upListener_);
  if (engine::Button* button = downBtn.Get()) button->onClick.RemoveListener(downListener_);
  if (engine::ScrollRect* scroll = scrollView.Get()) scroll->onValueChanged.RemoveListener(scrollListener_);
  closeListener_ = upListener_ = downListener_ = scrollListener_ = 0;
}

void LanguageSelectCom::Build() {
  engine::Node* root = parentRoot.Get();
  LanguageItem* entry = item.Get();
  if (!root || !entry) return;
  // The template may itself sit under the root, so the clearing loop spares it, along with
  // skipping children already being destroyed.
  engine::World& world = engine::TheWorld();
  // A second enable starts again rather than listing every language twice.
  for (size_t i = 0; i < root->ChildCount(); ++i)
    if (engine::Node* child = root->Child(i); child != &entry->GetNode() && !child->IsDestroying())
      world.Destroy(child);
  for (GameLanguage language : languageOrder) {
    engine::Node* copy = world.Instantiate(entry->GetNode(), root);
    copy->SetName(std::string(GameLanguageName(language)));
    // The template is hidden, so its copy has to be activated.
    copy->SetActive(true);
    LanguageItem* made = copy->Get<LanguageItem>();
    // The group is joined before Init, which may switch the toggle on, so that the group already
    // covers that change.
    if (engine::ToggleGroup* toggles = group.Get())
      if (engine::Toggle* toggle = made->toggle.Get()) toggle->SetGroup(toggles);
    made->Init(language);
  }
}

void LanguageSelectCom::ScrollBy(float delta) {
  engine::ScrollRect* scroll = scrollView.Get();
  if (!scroll) return;
  // With the default step of 0.3, presses down from the top give 0.7, 0.4, 0.1 and then 0, where
  // the clamp stops the overshoot.
  const float position = std::clamp(scroll->VerticalNormalizedPosition() + delta, 0.0f, 1.0f);
  scroll->SetVerticalNormalizedPosition(position);
  UpdateArrows(position);
}

void LanguageSelectCom::UpdateArrows(float position) {
  // With kEnd at 0.001, a position of 0.9995 is not below 0.999 and counts as the top, so the up
  // arrow hides. Between the ends both arrows show.
  if (engine::Button* button = upBtn.Get()) button->GetNode().SetActive(position < 1 - kEnd);
  if (engine::Button* button = downBtn.Get()) button->GetNode().SetActive(position > kEnd);
}
