/*
 * Tracks how many hits an obstacle piece still takes and shows that as a number, as visible root
 * parts and through one-off effects. Initialize takes the count from the obstacle table, and
 * ApplyHit lowers it, refreshes the view and reports when nothing is left. Playing the elimination
 * effects or animation is a separate call, and each acts only for certain obstacle ids. Child
 * lookups are cached and dropped again at each enable. End effects play on copies at the scene
 * root, so they can outlast the piece.
 */
#include "game/puzzle/scene/obstacle_block.h"

#include <algorithm>
#include <string>

#include "engine/core/routine.h"
#include "engine/graphics/text_mesh.h"
#include "engine/motion/particles.h"
#include "engine/scene/world.h"
#include "game/foundation/object_pool.h"
#include "game/puzzle/scene/block_piece.h"
#include "game/puzzle/scene/puzzle_tables.h"
#include "game/puzzle/scene/scene_roots.h"

namespace {

constexpr int kBottleId = 108;

// Every decimal digit of the name, read in order as one number.
long RootNumber(const std::string& name) {
  // "root2" gives 2 and "root1_2" gives 12; a name without digits gives 0.
  long n = 0;
  bool any = false;
  for (char c : name)
    if (c >= '0' && c <= '9') {
      n = n * 10 + (c - '0');
      any = true;
    }
  return any ? n : 0;
}

// Searches below the node, not the node itself. A child is tested before its own subtree, and that
// subtree before the next sibling, so the first match in hierarchy order wins.
engine::Node* FindDepthFirst(const engine::Node& node, std::string_view name) {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    engine::Node* child = node.Child(i);
    if (child->Name() == name) return child;
    if (engine::Node* deeper = FindDepthFirst(*child, name)) return deeper;
  }
  return nullptr;
}

// Restarts the animator's first state from its start.
void Restart(engine::Animator& animator) {
  // The caller must have checked that the controller is set.
  const auto& states = animator.controller->states;
  if (states.empty()) return;
  std::string_view name = animator.controller->defaultState.empty()
                              ? std::string_view(states[0].name)
                              : std::string_view(animator.controller->defaultState);
  animator.Play(name, 0, 0);
}

float FirstClipLength(const engine::Animator& animator) {
  if (!animator.controller) return 0;
  auto clips = animator.controller->Clips();
  return clips.empty() || !clips[0] ? 0.0f : std::max(0.0f, clips[0]->length);
}

// A copy of `original` at the level's scene root, placed like it, playing
// its particles and its own animator from the start.
engine::Node* CopyEffect(const engine::Node& original, glm::vec3 position) {
  engine::Node* copy = CopyToRootNear(original);
  if (!copy) return nullptr;
  copy->SetPosition(position);
  copy->SetRotation(original.Rotation());
  // The copy has another parent than the original, so the original's world scale is written as the
  // local one to keep its size.
  copy->SetLocalScale(original.LossyScale());
  copy->SetActive(true);
  for (auto* system : copy->GetAllInChildren<engine::ParticleSystem>(true)) system->Play(true);
  if (auto* animator = copy->Get<engine::Animator>(); animator && animator->controller) Restart(*animator);
  return copy;
}

void DestroyAfter(engine::Node& node, float seconds) {
  // The effect may be gone before the delay ends, so the callback holds a handle and not the
  // pointer.
  engine::Handle<engine::Node> handle(&node);
  engine::Routines().Delay(node.Id(), seconds, [handle] {
    if (engine::Node* n = handle.Get()) engine::TheWorld().Destroy(n);
  });
}

}  // namespace

void ObstacleBlock::Awake() {
  CacheAnimator();
  ResetCollectObstacleAnimator();
}

void ObstacleBlock::OnEnable() {
  // Dropped before the lookup, because CacheAnimator keeps whatever it already holds and would not
  // search again.
  ForgetCaches();
  CacheAnimator();
  ResetCollectObstacleAnimator();
}

void ObstacleBlock::ForgetCaches() {
  _childAnimator.Reset();
  _damageRoots.clear();
  rootsCached_ = false;
  _endEffectTransform.Reset();
}

void ObstacleBlock::CacheAnimator() {
  engine::Node& node = GetNode();
  if (!_childAnimator) _childAnimator = node.GetInChildren<engine::Animator>(true);
  if (!_endEffectTransform) {
    // "EF_wang_boom" wins over "EndEffect" when a piece has both.
    engine::Node* effect = FindDepthFirst(node, "EF_wang_boom");
    _endEffectTransform = effect ? effect : FindDepthFirst(node, "EndEffect");
  }
  // The roots need a flag of their own, since an empty list is a valid result and could not be
  // told from "not searched yet".
  if (!rootsCached_) {
    std::vector<engine::Node*> roots;
    for (size_t i = 0; i < node.ChildCount(); ++i)
      if (node.Child(i)->Name().starts_with("root")) roots.push_back(node.Child(i));
    // Highest number first, for example root3, root2, root1. UpdateView keeps the front of this
    // list, so the root with the lowest number vanishes first.
    std::stable_sort(roots.begin(), roots.end(),
                     [](engine::Node* a, engine::Node* b) { return RootNumber(a->Name()) > RootNumber(b->Name()); });
    _damageRoots.assign(roots.begin(), roots.end());
    rootsCached_ = true;
  }
}

void ObstacleBlock::Initialize(int obstacleId) {
  obstacleId_ = obstacleId;
  if (const ObstacleConfigData* row = PuzzleTables::ObstacleRow(obstacleId)) {
    countType_ = row->count_Type;
    moveType_ = row->move_Type;
    stackType_ = row->stack_Type;
    // At least one hit, so a row with 0 or less still gives an obstacle that needs hitting; an id
    // without a row also takes one hit.
    remainingHits_ = std::max(1, row->elimCount);
  } else {
    countType_ = moveType_ = stackType_ = 0;
    remainingHits_ = 1;
  }
  CacheAnimator();
  initialized_ = true;
  // False, because roots hidden during set-up were not knocked off and must not play the vanishing
  // effect.
  UpdateView(false);
  // Repeated here because the reset depends on the id, which may not have been known when Awake or
  // OnEnable ran.
  ResetCollectObstacleAnimator();
}

bool ObstacleBlock::ApplyHit(int amount) {
  // A piece hit before Initialize sets itself up from its BlockPiece colour, which doubles as the
  // obstacle id.
  if (!initialized_) {
    const auto* piece = GetNode().Get<BlockPiece>();
    Initialize(piece ? static_cast<int>(piece->Color) : obstacleId_);
  }
  // An amount below 1 counts as one hit, and the count stops at 0: 3 left and a hit of 5 gives 0.
  remainingHits_ = std::max(0, remainingHits_ - std::max(1, amount));
  UpdateView(true);
  return remainingHits_ <= 0;
}

void ObstacleBlock::UpdateView(bool playRootDisappearEffect) {
  // The number shows from 2 upwards; with one hit left the text is blank.
  if (auto* text = GetNode().GetInChildren<engine::TextMesh>(false))
    text->SetText(remainingHits_ >= 2 ? std::to_string(remainingHits_) : std::string());
  if ((obstacleId_ != 102 && obstacleId_ != 103) || _damageRoots.empty()) return;
  // With three roots and five hits left v is 3, so the first two hits change only the number. The
  // third leaves 2 and hides the last root in the list.
  const int v = std::clamp(remainingHits_, 0, static_cast<int>(_damageRoots.size()));
  for (int i = 0; i < static_cast<int>(_damageRoots.size()); ++i) {
    engine::Node* root = _damageRoots[size_t(i)].Get();
    if (!root) continue;
    const bool show = i < v;
    // ActiveSelf is read before the root is switched off, so the effect plays once as a root
    // vanishes and not again on later hits.
    if (!show && root->ActiveSelf() && playRootDisappearEffect && obstacleId_ == 102) PlayRootDisappearEffect(root);
    root->SetActive(show);
  }
}

int ObstacleBlock::ResolveObstacleId() const {
  if (obstacleId_ > 0) return obstacleId_;
  if (const auto* piece = GetNode().Get<BlockPiece>()) return static_cast<int>(piece->Color);
  return 0;
}

void ObstacleBlock::PlayEliminateEffects(engine::Node* effectParent) {
  const int id = ResolveObstacleId();
  if (id == 102) PlayEndEffectOnEliminate();
  else if (id == 101) PlayWoodBreakEffect(effectParent);
}

void ObstacleBlock::PlayWoodBreakEffect(engine::Node* effectParent) {
  engine::Node* parent = effectParent ? effectParent : &GetNode();
  engine::Node* effect = ObjectPool::GetObject(WoodBreakEffectPath);
  if (!effect) return;
  // A pooled effect may still carry the placement of its last use, so parent, position, rotation
  // and scale are all set again.
  effect->SetParent(parent, true);
  effect->SetPosition(GetNode().Position());
  effect->SetRotation(glm::quat(1, 0, 0, 0));
  effect->SetLocalScale(1);
  float delay = GetEffectDuration(effect);
  // An effect with no measurable length is still given one second before it goes back.
  if (delay <= 0) delay = 1;
  if (ObjectPool::Exists()) ObjectPool::Instance()->ReturnObjectDelay(effect, delay);
  else DestroyAfter(*effect, delay);
}

void ObstacleBlock::PlayEndEffectOnEliminate() {
  CacheAnimator();
  engine::Node* end = _endEffectTransform.Get();
  if (!end) return;
  engine::Node* copy = CopyEffect(*end, end->Position());
  if (!copy) return;
  // The copy lives at least 1.2 s, plus the 0.1 s margin below. A system of 1 s whose particles
  // live 0.8 s raises that to 1.8, so the copy goes after 1.9 s.
  float t = 1.2f;
  for (auto* system : copy->GetAllInChildren<engine::ParticleSystem>(true)) {
    const float lifetime = system->startLifetime.mode == engine::MinMaxCurve::Mode::Constant
                               ? system->startLifetime.constant
                               : system->startLifetime.Max();
    t = std::max(t, system->duration + lifetime);
  }
  if (auto* animator = copy->Get<engine::Animator>(); animator && animator->controller)
    t = std::max(t, FirstClipLength(*animator));
  DestroyAfter(*copy, t + 0.1f);
}

void ObstacleBlock::PlayRootDisappearEffect(engine::Node* root) {
  engine::Node* end = _endEffectTransform.Get();
  if (!root || !end) return;
  const glm::vec3 at = root->ChildCount() > 0 ? root->Child(0)->Position() : root->Position();
  engine::Node* copy = CopyEffect(*end, at);
  if (!copy) return;
  const float d = GetEffectDuration(copy);
  // The margin lets the last particles finish; a length of 0 falls back to 1.1 s.
  DestroyAfter(*copy, d > 0 ? d + 0.1f : 1.1f);
}

void ObstacleBlock::ResetCollectObstacleAnimator() {
  CacheAnimator();
  engine::Animator* animator = _childAnimator.Get();
  if (ResolveObstacleId() != kBottleId || !animator || !animator->controller) return;
  Restart(*animator);
  // Update(0) applies the first frame's pose without moving time on. Speed 0 then holds that pose
  // until PlayEliminateAnimation sets it back to 1.
  animator->Update(0);
  animator->speed = 0;
}

float ObstacleBlock::PlayEliminateAnimation() {
  CacheAnimator();
  engine::Animator* animator = _childAnimator.Get();
  // Any other obstacle, or one without an animator, returns 0, so the caller has no animation to
  // wait for.
  if (ResolveObstacleId() != kBottleId || !animator || !animator->controller) return 0;
  animator->speed = 1;
  Restart(*animator);
  animator->Update(0);
  return FirstClipLength(*animator);
}

float ObstacleBlock::EvaluateCurveMax(const engine::AnimationCurve& curve, float multiplier) {
  if (curve.Empty()) return 0;
  return curve.Evaluate(curve.Keys().back().time) * multiplier;
}

float ObstacleBlock::GetMaxLifetime(const engine::MinMaxCurve& curve) {
  using Mode = engine::MinMaxCurve::Mode;
  switch (curve.mode) {
    case Mode::Constant: return curve.constant;
    case Mode::TwoConstants: return curve.constantMax;
    case Mode::Curve: return EvaluateCurveMax(curve.curve, curve.curveMultiplier);
    case Mode::TwoCurves: return EvaluateCurveMax(curve.curveMax, curve.curveMultiplier);
  }
  return 0;
}

float ObstacleBlock::GetEffectDuration(const engine::Node* effect) {
  if (!effect) return 0;
  // The longest part decides: particles of 1 s plus 0.5 s lifetime next to a 2 s clip give 2. All
  // clips of the first animator found count, whichever of them plays. Nothing to measure gives 0,
  // which the callers replace with a default.
  float longest = 0;
  for (auto* system : effect->GetAllInChildren<engine::ParticleSystem>(true))
    longest = std::max(longest, system->duration + GetMaxLifetime(system->startLifetime));
  if (auto* animator = effect->GetInChildren<engine::Animator>(true); animator && animator->controller)
    for (const auto& clip : animator->controller->Clips())
      if (clip) longest = std::max(longest, clip->length);
  if (auto* animation = effect->GetInChildren<engine::Animation>(true); animation && animation->clip)
    longest = std::max(longest, animation->clip->length);
  return longest;
}
