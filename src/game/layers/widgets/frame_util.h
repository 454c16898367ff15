// A frame-by-frame sprite animation on the image of its object. With
// isAutoPlay it starts by itself: one advance every durTime seconds, the
// first after one interval. An advance shows the next frame; past the last
// it starts again from frame 0 with isLoop, else it stops on the last frame
// and runs the callback.
#pragma once

#include <functional>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

class FrameUtil : public engine::Component {
  ENGINE_COMPONENT(FrameUtil)

 public:
  bool isAutoPlay = true;
  bool isLoop = true;
  float durTime = 0.3f;  // seconds a frame
  std::vector<engine::Sprite> list_frame;
  engine::Handle<engine::UiImage> image;
  int curIndex = 0;  // the frame the next advance shows
  std::function<void()> callback;

  // Shows frame 0 at once, restarts the advances and keeps `callback` for the end.
  void Play(std::function<void()> callback);
  // One step, as the timer takes it.
  void Advance();

 protected:
  void Start() override;

 private:
  void Restart();
};
