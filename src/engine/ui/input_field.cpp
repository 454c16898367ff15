/*
 * Edits one line of UTF-8 text and draws its caret. Pointer events set the focus, Update feeds the
 * frame's typed text and keys to the editing methods, and LateUpdate places and blinks the caret
 * after those edits. Typed characters pass through a filter for the content type, while text set
 * from code is only decoded and cut to the limit. The text and the caret's byte offset change
 * together, and the offset must stay on the start of a code point or at the end of the text.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/graphics/text/text_layout.h"
#include "engine/graphics/text/utf8.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_element.h"

namespace engine {

int CodePointCount(std::string_view text) {
  int count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) NextCodePoint(text, pos);
  return count;
}

size_t ByteOffsetOfCodePoint(std::string_view text, int index) {
  size_t pos = 0;
  for (int i = 0; i < index && pos < text.size(); ++i) NextCodePoint(text, pos);
  return pos;
}

namespace {

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }
bool IsAsciiLetter(char32_t cp) { return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z'); }
// Letters of any script, as far as a name needs: ASCII letters and code
// points from Latin-1's letters on, less the punctuation, symbol and
// space blocks.
bool IsNameLetter(char32_t cp) {
  if (IsAsciiLetter(cp)) return true;
  if (cp < 0xC0 || cp == 0xD7 || cp == 0xF7) return false;
  if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, symbols, arrows
  if (cp >= 0x3000 && cp <= 0x303F) return false;  // CJK punctuation
  if (cp >= 0xFF00 && cp <= 0xFF20) return false;  // full-width punctuation and digits
  if (cp >= 0x1F000) return false;                 // emoji and pictographs
  return cp != kReplacementChar;
}

// The code point that ends at byte `end`, or 0 at the start.
char32_t CodePointBefore(std::string_view text, size_t end) {
  if (end == 0) return 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them finds the lead
  // byte. For "é" and end 2, start goes from 1 to 0.
  size_t start = end - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return NextCodePoint(text, start);
}

char32_t CodePointAt(std::string_view text, size_t pos) { return pos < text.size() ? NextCodePoint(text, pos) : 0; }

// What the content type makes of a typed code point at the caret; 0 refuses it.
char32_t Validate(InputField::ContentType type, std::string_view text, size_t caret, char32_t cp) {
  switch (type) {
    case InputField::ContentType::Standard: return cp;
    case InputField::ContentType::IntegerNumber: {
      // With "-5" and the caret at 0 even a digit is refused, as it would land before the sign.
      // With "5" a minus typed at 0 gives "-5".
      bool signAtStart = !text.empty() && text[0] == '-';
      if (caret == 0 && signAtStart) return 0;  // nothing goes before the sign
      if (cp >= U'0' && cp <= U'9') return cp;
      if (cp == U'-' && caret == 0) return cp;
      return 0;
    }
    case InputField::ContentType::Name: {
      char32_t before = CodePointBefore(text, caret), after = CodePointAt(text, caret);
      if (cp == U' ') return caret == 0 || before == U' ' || after == U' ' || before == U'\'' ? 0 : cp;
      if (cp == U'\'') return caret == 0 || before == U' ' || before == U'\'' || after == U'\'' ? 0 : cp;
      if (!IsNameLetter(cp)) return 0;
      // Only a space starts a new word, so a letter after an apostrophe keeps its case: "o'neil"
      // becomes "O'neil".
      bool wordStart = caret == 0 || before == U' ';
      // Upper case for ASCII and the accented letters of Latin-1.
      if (wordStart && ((cp >= U'a' && cp <= U'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7))) cp -= 0x20;
      return cp;
    }
  }
  return 0;
}

}  // namespace

// The new text is built apart before text_ is touched, so a view of text_ itself may be passed, as
// SetCharacterLimit does.
void InputField::Set(std::string_view text, bool notify) {
  std::string clean;
  clean.reserve(text.size());
  int count = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    AppendUtf8(clean, NextCodePoint(text, pos));
    ++count;
  }
  if (clean == text_) return;
  text_ = std::move(clean);
  // With the caret at 1 in "abc", a new text "é" has a continuation byte at 1, so the caret backs
  // up to 0. The end of the text is itself a valid place and is left alone.
  caret_ = std::min(caret_, text_.size());
  while (caret_ > 0 && caret_ < text_.size() && (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80) --caret_;
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  if (characterLimit_ > 0 && CodePointCount(text_) > characterLimit_) SetText(text_);
}

int InputField::CaretPosition() const { return CodePointCount(std::string_view(text_).substr(0, caret_)); }

void InputField::ActivateInputField() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  caret_ = text_.size();
  blinkStart_ = Context::Current().Time().UnscaledTime();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so that UpdateCaret takes its hiding branch and a listener that calls this
  // method again returns at once.
  focused_ = false;
  UpdateCaret();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& event) {
  // Update reads this flag to tell a press on the field from one elsewhere, so it has to be set
  // before that frame's Update.
  pressedThisFrame_ = true;
  Selectable::OnPointerDown(event);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Insert(std::string_view typed) {
  bool changed = false;
  int count = CodePointCount(text_);
  for (size_t pos = 0; pos < typed.size();) {
    char32_t cp = NextCodePoint(typed, pos);
    if (IsControl(cp) || cp == kReplacementChar) continue;
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    // Each code point is judged against the text as already extended. A Name field given "a  b" in
    // one frame takes "A B", because the second space follows the first.
    cp = Validate(contentType, text_, caret_, cp);
    if (cp == 0) continue;
    std::string bytes;
    AppendUtf8(bytes, cp);
    text_.insert(caret_, bytes);
    caret_ += bytes.size();
    ++count;
    changed = true;
  }
  if (changed) Changed();
}

void InputField::Erase(bool before) {
  if (before) {
    if (caret_ == 0) return;
    size_t start = caret_ - 1;
    while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
    text_.erase(start, caret_ - start);
    caret_ = start;
  } else {
    if (caret_ >= text_.size()) return;
    size_t end = caret_;
    NextCodePoint(text_, end);
    text_.erase(caret_, end - caret_);
  }
  Changed();
}

void InputField::Changed() {
  blinkStart_ = Context::Current().Time().UnscaledTime();
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  if (Text* text = textComponent.Get()) text->SetText(text_);
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::Update() {
  bool pressedHere = pressedThisFrame_;
  pressedThisFrame_ = false;
  if (!focused_) return;
  Input& input = TheInput();
  if (input.PointerDown() && !pressedHere) {
    DeactivateInputField();
    return;
  }
  // Text first: letters typed and then rubbed out in one frame stay out.
  if (!input.Text().empty()) Insert(input.Text());
  if (input.KeyDown(Key::Backspace)) Erase(true);
  if (input.KeyDown(Key::Delete)) Erase(false);
  // Taken after the edits, which restart the blink themselves; only a move by the keys counts from
  // here.
  size_t was = caret_;
  if (input.KeyDown(Key::Left) && caret_ > 0) {
    --caret_;
    while (caret_ > 0 && (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80) --caret_;
  }
  if (input.KeyDown(Key::Right) && caret_ < text_.size()) NextCodePoint(text_, caret_);
  if (input.KeyDown(Key::Home)) caret_ = 0;
  if (input.KeyDown(Key::End)) caret_ = text_.size();
  if (caret_ != was) blinkStart_ = Context::Current().Time().UnscaledTime();
  // Handled last, so that onEndEdit gets the text with this frame's typing and deletions in it.
  if (input.KeyDown(Key::Enter)) DeactivateInputField();
}

// Drops the focus without calling onEndEdit, unlike DeactivateInputField.
void InputField::OnDisable() {
  focused_ = false;
  pressedThisFrame_ = false;
  UpdateCaret();
  Selectable::OnDisable();
}

void InputField::LateUpdate() { UpdateCaret(); }

// Builds the caret on first need, as a child of the text's node, and returns the same one while
// its handle resolves. Null without a text component.
UiImage* InputField::Caret() {
  if (UiImage* caret = caretView_->Get()) return caret;
  Text* text = textComponent.Get();
  if (!text) return nullptr;
  Node& node = text->GetNode().AddChild("Caret");
  node.SetAnchors({0, 0}, {0, 0});
  node.Add<LayoutElement>().SetIgnoreLayout(true);
  auto& image = node.Add<UiImage>();
  image.raycastTarget = false;
  *caretView_ = &image;
  return &image;
}

void InputField::UpdateCaret() {
  if (!focused_) {
    if (UiImage* caret = caretView_->Get(); caret && caret->GetNode().ActiveSelf()) caret->GetNode().SetActive(false);
    return;
  }
  Text* text = textComponent.Get();
  UiImage* caret = text ? Caret() : nullptr;
  if (!caret) return;
  Node& node = caret->GetNode();
  if (!node.ActiveSelf()) {
    node.SetActive(true);
    // An empty caretText_ defeats the early return below, so a caret that is shown again is placed
    // afresh.
    caretText_.clear();
    caretRect_ = {};
  }
  double now = Context::Current().Time().UnscaledTime();
  // At 0.85 blinks per second a period lasts about 1.18 s, and the caret is lit for the first 0.59
  // s of it. A rate of 0 or less skips the division.
  bool lit = caretBlinkRate <= 0 || std::fmod(now - blinkStart_, 1.0 / caretBlinkRate) < 0.5 / caretBlinkRate;
  float alpha = lit ? 1.0f : 0.0f;
  if (caret->CrossFade().a != alpha) caret->CrossFadeAlpha(alpha);

  Rect rect = text->GetNode().LocalRect();
  if (text_ == caretText_ && caret_ == caretAt_ && rect == caretRect_ && !caretText_.empty()) return;
  caretText_ = text_;
  caretAt_ = caret_;
  caretRect_ = rect;
  // Widths measured with a letter after them, so trailing spaces count.
  float size = text->FontSizeUsed();
  float scale = text->CanvasScale();
  TextStyle style;
  // Text is measured at the scaled size and the width divided back: size 20 at scale 1.5 is
  // measured at 30, and a width of 45 becomes 30 canvas units.
  style.size = std::max(1, static_cast<int>(std::lround(size * scale)));
  auto width = [&](std::string_view s) {
    std::string probe(s);
    probe += 'x';
    return (Measure(probe, style).width - Measure("x", style).width) / scale;
  };
  float prefix = caret_ > 0 ? width(std::string_view(text_).substr(0, caret_)) : 0;
  float full = text_.empty() ? 0 : width(text_);
  int anchor = static_cast<int>(text->Alignment());
  float height = size * 1.2f;
  // The anchor modulo 3 is the column (left, centre, right) and divided by 3 the row from the top.
  // In a rectangle 200 wide that starts at 0, centred text 80 wide begins at 60, and a prefix of
  // 30 puts the caret at 90.
  float x = rect.x + (rect.width - full) * (anchor % 3) * 0.5f + prefix;
  float y = anchor / 3 == 0   ? rect.y + rect.height - height * 0.5f
            : anchor / 3 == 1 ? rect.y + rect.height * 0.5f
                              : rect.y + height * 0.5f;
  SetSizeDeltaIfChanged(node, {caretWidth, height});
  SetAnchoredPositionIfChanged(node, glm::vec2(x, y) - rect.Min());
  glm::vec4 color = caretColor.a > 0 ? caretColor : text->Color();
  if (caret->Color() != color) caret->SetColor(color);
}

}  // namespace engine
