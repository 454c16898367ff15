/*
 * Replaces the running tween with a freshly built one, linked to the component so it ends with it.
 */
#include "engine/motion/tween_animation.h"

namespace engine {

void TweenAnimation::Restart() {
  tween_.Kill();
  tween_ = build ? build(GetNode()) : Tween();
  tween_.SetLink(*this);
}

void TweenAnimation::Kill(bool complete) {
  tween_.Kill(complete);
  tween_ = {};
}

void TweenAnimation::Start() {
  if (autoPlay) Restart();
}

}  // namespace engine
