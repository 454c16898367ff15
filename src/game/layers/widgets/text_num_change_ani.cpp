/*
 * Counts a displayed integer towards a target with a linear tween. The tween writes only
 * curValueVec3.x; Update copies that to the text while isStart is set, and the completion callback
 * clears the flag and writes the exact target.
 */
#include "game/layers/widgets/text_num_change_ani.h"

#include <charconv>
#include <string>

#include "engine/motion/tween_values.h"

void TextNumChangeAni::Awake() {
  if (!textNum) textNum = GetNode().Get<engine::Text>();
}

void TextNumChangeAni::StartChange(int targetNum, float time) {
  if (!textNum) textNum = GetNode().Get<engine::Text>();
  int current = 0;
  if (engine::Text* text = textNum.Get()) {
    const std::string& shown = text->GetText();
    // Parsing stops at the first character that is no digit: "12a" gives 12, while "x5" leaves 0.
    std::from_chars(shown.data(), shown.data() + shown.size(), current);
  }
  // The previous tween writes the same field, so it must end before the new one starts.
  tween_.Kill();
  curValueVec3.x = static_cast<float>(current);
  isStart = true;
  const engine::Handle<TextNumChangeAni> self(this);
  tween_ = engine::TweenFromTo(static_cast<float>(current), static_cast<float>(targetNum), time,
                               [self](float v) {
                                 if (self) self->curValueVec3.x = v;
                               })
               .SetEase(engine::Ease::Linear)
               .SetLink(*this)
               .OnComplete([self, targetNum] {
                 if (!self) return;
                 self->isStart = false;
                 // Uses the integer itself, because a float can't hold every int above 16777216.
                 self->Show(targetNum);
               });
}

void TextNumChangeAni::Retarget(int targetNum) {
  if (!isStart || !tween_.IsActive()) {
    tween_.Kill();
    isStart = false;
    Show(targetNum);
    return;
  }
  // A 2-second count retargeted after 0.5 seconds runs on for 1.5.
  const float left = tween_.Duration() - tween_.Elapsed();
  // StartChange takes its start from the text, so the reached value must be written there first;
  // 57.8 goes on from 57.
  Show(static_cast<int>(curValueVec3.x));
  StartChange(targetNum, left > 0 ? left : 0);
}

void TextNumChangeAni::Update() {
  if (isStart) Show(static_cast<int>(curValueVec3.x));
}

void TextNumChangeAni::Show(int value) {
  if (engine::Text* text = textNum.Get()) text->SetText(std::to_string(value));
}
