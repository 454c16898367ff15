// InputField: one line of text that the player types. A tap focuses it and
// puts the caret at the end; while focused it takes engine::Input's text
// and the keys Backspace, Delete, Left, Right, Home and End, and Enter or a
// press anywhere else ends the edit. Editing works by code point, so a
// multi-byte character is never split; the character limit counts code
// points too.
//
//   auto& field = node.Add<InputField>();
//   field.textComponent = shown;      // a Text child that shows the text
//   field.placeholder = hint;         // shown while the text is empty
//   field.SetCharacterLimit(12);
//   field.onEndEdit.AddListener(Id(), [](const std::string& name) { ... });
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/listeners.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(InputField)
 public:
  enum class ContentType {
    Standard,       // any printable character
    IntegerNumber,  // digits, and a minus sign in front
    Name,           // letters, apostrophes and single spaces; each word starts upper case
  };

  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  // Blinks per second of the caret; 0 keeps it on.
  float caretBlinkRate = 0.85f;
  float caretWidth = 3;  // canvas units
  // Zero alpha: the text's colour.
  glm::vec4 caretColor{0, 0, 0, 0};

  // The text, after each change by typing or by SetText.
  Listeners<const std::string&> onValueChanged;
  // The text, when an edit ends (Enter, a press elsewhere, or
  // DeactivateInputField).
  Listeners<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Cut to the character limit; an ill-formed byte becomes U+FFFD.
  void SetText(std::string_view text) { Set(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

  // Most code points it holds; 0: no limit. Setting it cuts the text.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // In code points from the start.
  int CaretPosition() const;

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;
  bool AcceptsClick() const override { return IsInteractable(); }

 protected:
  void Start() override { ShowText(); }
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Set(std::string_view text, bool notify);
  void Insert(std::string_view typed);
  void Erase(bool before);
  void Changed();
  void ShowText();
  void UpdateCaret();
  UiImage* Caret();

  std::string text_;
  size_t caret_ = 0;  // byte offset, always on a code point's start
  int characterLimit_ = 0;
  bool focused_ = false;
  bool pressedThisFrame_ = false;
  double blinkStart_ = 0;
  Uncopied<Handle<UiImage>> caretView_;
  // What the caret was last placed for.
  std::string caretText_;
  size_t caretAt_ = 0;
  Rect caretRect_{};
};

// Code points in a UTF-8 text, and the byte offset of a code point index
// (the end when past it). Ill-formed bytes count one each.
int CodePointCount(std::string_view text);
size_t ByteOffsetOfCodePoint(std::string_view text, int index);

}  // namespace engine
