// The loading bar: a full-screen splash with the game's name, whose bar
// fills over 1 s; then it runs LoadCompleted and removes itself. It is shown
// at launch and before every level.
#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/listeners.h"
#include "game/layers/base_layer.h"
#include "game/screens/flow/level_manager.h"

class GameLoadLayer : public BaseLayer<GameLoadLayer>, public ILoadingBar {
  ENGINE_COMPONENT(GameLoadLayer)

 public:
  static constexpr float FillSeconds = 1;

  // The bar's fill, anchored at its left; its width is animated.
  engine::Handle<engine::Node> progress;
  float progressMaxWidth = 593;  // units

  engine::Listeners<>& LoadCompleted() override { return loadCompleted_; }

 protected:
  void Start() override;

 private:
  engine::Routine CoFill();
  engine::Listeners<> loadCompleted_;
  engine::Tween fill_;
};
