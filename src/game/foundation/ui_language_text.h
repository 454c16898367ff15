// Puts the text of a language key on a text of a template, at start and on
// every language change while enabled.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/text.h"

class UILanguageText : public engine::Component {
  ENGINE_COMPONENT(UILanguageText)

 public:
  std::string key;                        // empty: the text is left alone
  engine::Handle<engine::Text> fontText;  // unset: the text on this object

  // Writes the key's text now.
  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override { Refresh(); }
  void OnDisable() override;

 private:
  engine::SubscriptionId subscription_ = 0;
};
