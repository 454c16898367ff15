/*
 * Empties the bar, waits a frame, then widens it to progressMaxWidth; when the tween ends, the
 * listeners run and the layer closes.
 */
#include "game/screens/results/game_load_layer.h"

#include "engine/motion/ease.h"
#include "engine/motion/tween_values.h"

namespace {

void SetWidth(engine::Node& node, float width) { node.SetSizeDelta({width, node.SizeDelta().y}); }

}  // namespace

void GameLoadLayer::Start() {
  if (engine::Node* bar = progress.Get()) SetWidth(*bar, 0);
  StartRoutine(CoFill());
}

engine::Routine GameLoadLayer::CoFill() {
  co_await engine::NextFrame();
  const engine::Handle<GameLoadLayer> self(this);
  const engine::Handle<engine::Node> bar = progress;
  auto done = [self] {
    if (!self) return;
    self->loadCompleted_.Invoke();
    // A listener may have destroyed the layer, so the handle is tested again.
    if (self) self->CloseWithDestory();
  };
  // Without a bar the same time passes and `done` still runs, so whoever waits for LoadCompleted
  // is not left hanging.
  if (!bar) {
    engine::Tween wait = engine::DelayedCall(FillSeconds, done);
    wait.SetLink(GetNode());
    co_return;
  }
  fill_ = engine::TweenFromTo(0.0f, progressMaxWidth, FillSeconds,
                              [bar](float width) {
                                if (bar) SetWidth(*bar, width);
                              })
              .SetEase(engine::Ease::OutSine)
              .SetLink(GetNode())
              .OnComplete(done);
}
