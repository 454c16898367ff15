// A text of a template made from a language key, optionally a pattern
// ("Level {0}") filled with further strings or keys. It refreshes at start
// and on every language change, from its creation to its destruction, unless
// language texts are switched off (the developer panel does so).
#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/text.h"

class LanguageComponent : public engine::Component {
  ENGINE_COMPONENT(LanguageComponent)

 public:
  std::string key;  // empty: the text is left alone
  // The pattern's arguments {0}, {1}, ... With reverse_extra, extra[0] is the
  // pattern and the key's text its {0}; with extraIsKey, extra[0] is a key
  // whose text is the {0}.
  std::vector<std::string> extra;
  bool reverse_extra = false;
  bool extraIsKey = false;
  engine::Handle<engine::Text> text;  // unset: the text on this object

  // On at start; off leaves every LanguageComponent's text as it stands.
  static bool EnableLan();
  static void SetEnableLan(bool enabled);

  void Refresh();

 protected:
  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override;

 private:
  engine::SubscriptionId subscription_ = 0;
};
