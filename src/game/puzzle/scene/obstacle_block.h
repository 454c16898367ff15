// An obstacle piece: a piece whose colour tag is an obstacle id (101 wood,
// 102 and 103 roots, 108 the bottle). It knows its hits left and the type
// values of its row, shows the hits left, hides a root decoration with each
// hit (102, 103) and plays its elimination visuals. Who hits it, and when
// it is destroyed, counted or collected, is the level controller's.
//
// Children the template provides, by name: root decorations "root…"
// (ordered by the number in their name, highest first), the end effect
// "EF_wang_boom" (else "EndEffect"), a text mesh for the hits and, on the
// bottle, an animator whose first clip is the collection.
#pragma once

#include <string_view>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/motion/particle_values.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

class ObstacleBlock : public engine::Component {
  ENGINE_COMPONENT(ObstacleBlock)
 public:
  static constexpr std::string_view WoodBreakEffectPath = "Prefabs/Effects/Woodblock_suipian";

  int ObstacleId() const { return obstacleId_; }
  int RemainingHits() const { return remainingHits_; }
  int CountType() const { return countType_; }
  int MoveType() const { return moveType_; }
  int StackType() const { return stackType_; }
  bool IsInitialized() const { return initialized_; }

  // From the obstacle table's row: hits max(1, elimCount) and the types;
  // without a row one hit and types 0.
  void Initialize(int obstacleId);
  // Removes max(1, amount) hits; true when none remain.
  bool ApplyHit(int amount);
  // The hits left as text (2 or more), and the roots that still stand.
  void UpdateView(bool playRootDisappearEffect);
  int ResolveObstacleId() const;
  bool IsWoodObstacle101() const { return ResolveObstacleId() == 101; }
  // 102 the end effect, 101 the wood break, others nothing.
  void PlayEliminateEffects(engine::Node* effectParent);
  // The bottle's collection animation from its start; its length in
  // seconds (0 for other ids or without an animator).
  float PlayEliminateAnimation();
  // The bottle shows the first frame of its collection, held still.
  void ResetCollectObstacleAnimator();
  void CacheAnimator();

  // Seconds an effect runs: its particle systems' duration plus longest
  // lifetime, its animator's clips, its animation's clip; 0 for none.
  static float GetEffectDuration(const engine::Node* effect);
  // The largest start lifetime a particle curve gives.
  static float GetMaxLifetime(const engine::MinMaxCurve& curve);
  // A curve's value at its last key, times `multiplier`; 0 without keys.
  static float EvaluateCurveMax(const engine::AnimationCurve& curve, float multiplier);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PlayWoodBreakEffect(engine::Node* effectParent);
  void PlayEndEffectOnEliminate();
  void PlayRootDisappearEffect(engine::Node* root);
  void ForgetCaches();

  int obstacleId_ = 0;
  int remainingHits_ = 0;
  int countType_ = 0, moveType_ = 0, stackType_ = 0;
  bool initialized_ = false;
  engine::Handle<engine::Animator> _childAnimator;
  std::vector<engine::Handle<engine::Node>> _damageRoots;
  bool rootsCached_ = false;
  engine::Handle<engine::Node> _endEffectTransform;
};
