/*
 * Steps an image through a list of sprites on a repeating timer. Start and Play both arm the timer
 * through Restart, and Advance cancels it when a run without looping is over.
 */
#include "game/layers/widgets/frame_util.h"

void FrameUtil::Start() {
  if (!image) image = GetNode().Get<engine::UiImage>();
  if (isAutoPlay) Restart();
}

void FrameUtil::Restart() {
  // Dropping the old timer first keeps two from running together and advancing twice an interval.
  CancelInvokes();
  InvokeRepeating(durTime, durTime, [this] { Advance(); });
}

void FrameUtil::Play(std::function<void()> onEnd) {
  callback = std::move(onEnd);
  if (!image) image = GetNode().Get<engine::UiImage>();
  curIndex = 0;
  Advance();
  Restart();
}

void FrameUtil::Advance() {
  if (curIndex >= static_cast<int>(list_frame.size())) {
    // An empty list ends here even with isLoop, since it has no frame 0 to return to.
    if (!isLoop || list_frame.empty()) {
      CancelInvokes();
      if (callback) callback();
      return;
    }
    curIndex = 0;
  }
  if (engine::UiImage* target = image.Get()) target->SetSprite(&list_frame[static_cast<size_t>(curIndex)]);
  ++curIndex;
}
