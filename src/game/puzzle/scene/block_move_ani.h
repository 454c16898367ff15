// The trailing of a moving pile: while its carrier travels, the pieces above
// the bottom one lag behind the direction of travel like a leaning stack,
// and settle back into a straight stack when the move ends. One state per
// carrier, kept in the Context; BlockMoveAniConfig (one per game scene)
// tunes how long the settling takes and its ease.
#pragma once

#include <functional>
#include <vector>

#include "engine/motion/curve.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace BlockMoveAni {

enum class StackAxis { Y = 0, Z = 1 };

struct State {
  std::vector<engine::Handle<engine::Node>> Blocks;  // sorted by SortAxis
  std::vector<glm::vec3> Origins;                    // local positions at the start, same order
  engine::Tween Updater;                             // the endless per-frame tween
  glm::vec3 LastCarrierPosWorld{0};
  glm::vec3 LastDirWorld{0};  // horizontal, unit length or zero
  float OffsetPerBlock = 0;
  float FollowLerpSpeed = 1;  // per second
  float MinDeltaSqr = 0;
  StackAxis SortAxis = StackAxis::Y;
};

// Starts the trailing of the carrier's children, ending an earlier one of
// the same carrier first (its pieces snapped back, without its callback).
void Begin(engine::Node* carrier, float offsetPerBlock, StackAxis sortAxis, float followLerpSpeed, float minDelta);
// Ends the trailing and returns the pieces to their origins, over
// `duration` seconds (negative: the config's), or at once when immediate
// or the duration is 0. onComplete runs when they are back; it does not
// run when the carrier had no trailing. Returns the settling sequence, or
// an empty tween when nothing is tweened.
engine::Tween Reset(engine::Node* carrier, bool immediate, float duration, std::function<void()> onComplete);
// Carriers trailing now.
size_t ActiveCount();

}  // namespace BlockMoveAni

class BlockMoveAniConfig : public engine::Component {
  ENGINE_COMPONENT(BlockMoveAniConfig)
 public:
  float resetDuration = 0.1f;         // seconds
  engine::AnimationCurve resetCurve;  // none: OutBack

  float ResetDuration() const { return resetDuration; }
  const engine::AnimationCurve& ResetCurve() const { return resetCurve; }
  // The registered config; null when none.
  static BlockMoveAniConfig* Instance();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
