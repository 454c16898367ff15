// A tween prepared on a template: `build` makes it for the component's node.
// With autoPlay it plays when the component first starts; Restart kills the
// running one, builds it again and plays it. It dies with the component.
#pragma once

#include <functional>

#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace engine {

class TweenAnimation : public Component {
  ENGINE_COMPONENT(TweenAnimation)
 public:
  TweenAnimation() = default;
  // A copy builds its own tween; it never shares the original's.
  TweenAnimation(const TweenAnimation& other) : Component(other), build(other.build), autoPlay(other.autoPlay) {}

  std::function<Tween(Node&)> build;
  bool autoPlay = true;

  void Restart();
  void Kill(bool complete = false);
  Tween Current() const { return tween_; }

 protected:
  void Start() override;
  void OnDestroy() override { Kill(); }

 private:
  Tween tween_;
};

}  // namespace engine
