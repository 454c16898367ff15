// The language list of the settings dialog: one LanguageItem a language, in
// the display order, each named in its own language, in a scroll view with
// an up and a down arrow. Choosing an entry sets that language.
#pragma once

#include <array>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/foundation/game_language.h"

// One entry: a toggle, its on and off looks and the language's name.
class LanguageItem : public engine::Component {
  ENGINE_COMPONENT(LanguageItem)

 public:
  engine::Handle<engine::Toggle> toggle;
  engine::Handle<engine::Node> isOnFlag, isOffFlag;
  engine::Handle<engine::Text> languageName1, languageName2;
  GameLanguage language = GameLanguage::None;

  // Shows the language's own name; the interface language's toggle goes on
  // (which sets that language again).
  void Init(GameLanguage value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnToggle(bool on);
  void ShowFlags(bool on);
  engine::SubscriptionId toggleListener_ = 0;
};

class LanguageSelectCom : public engine::Component {
  ENGINE_COMPONENT(LanguageSelectCom)

 public:
  engine::Handle<engine::Button> closeBtn, upBtn, downBtn;
  engine::Handle<engine::ScrollRect> scrollView;
  engine::Handle<engine::Node> parentRoot;  // where the entries are made
  engine::Handle<engine::ToggleGroup> group;
  engine::Handle<LanguageItem> item;  // the entry template, hidden
  float scrollSpeed = 0.3f;           // of the normalized position, a press
  static constexpr std::array<GameLanguage, 21> languageOrder = {
      GameLanguage::EN, GameLanguage::ES, GameLanguage::FR, GameLanguage::DE, GameLanguage::PT, GameLanguage::IT,
      GameLanguage::RU, GameLanguage::AR, GameLanguage::NL, GameLanguage::TR, GameLanguage::SV, GameLanguage::NO,
      GameLanguage::FI, GameLanguage::HI, GameLanguage::ID, GameLanguage::TH, GameLanguage::VN, GameLanguage::CN,
      GameLanguage::TC, GameLanguage::JA, GameLanguage::KR};

  // Listens to the buttons and the scroll view, then builds the list (once
  // more from scratch each time it is enabled) with the up arrow hidden.
  void OnEnable() override;
  void OnDisable() override;

  // Up adds scrollSpeed to the position (1 = top), down subtracts it.
  void ScrollUp() { ScrollBy(scrollSpeed); }
  void ScrollDown() { ScrollBy(-scrollSpeed); }

 private:
  void ScrollBy(float delta);
  // Up shown below the top, down above the bottom.
  void UpdateArrows(float position);
  void Build();

  engine::SubscriptionId closeListener_ = 0, upListener_ = 0, downListener_ = 0, scrollListener_ = 0;
};
