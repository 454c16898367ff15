// The language dialog: a drop-down of every language and a list of
// language buttons. The interface stays in English, and English is what
// they mark; the choice is stored.
#pragma once

#include <string_view>

#include "engine/ui/dropdown.h"
#include "game/layers/base_layer.h"

class LanguageLayer : public BaseLayer<LanguageLayer> {
  ENGINE_COMPONENT(LanguageLayer)

 public:
  // Buttons named by language codes, each with a marker "choiced".
  engine::Handle<engine::Node> list_content;
  // Option i is the language whose GameLanguage value is i.
  engine::Handle<engine::Dropdown> dropdown;

  // Sets the language named `code`, then gives every list button its press
  // and marks the interface's language.
  void OnClickLanguageType(std::string_view code);
  // Click sound, and the dialog goes.
  void OnClickClose();

 protected:
  void Initialize() override;
  void LateUpdate() override;

 private:
  void OnDropdownChanged(int index);
  void Mark();
  // The open drop-down's list without the unset option.
  void HideUnsetOption();
  bool listTidied_ = false;
};
