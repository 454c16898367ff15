/*
 * Makes the pieces of a moving carrier lag behind it and straighten again afterwards. Begin
 * records each child's resting position and starts a tween whose updates call FollowStep, which
 * turns the carrier's horizontal movement into a lean that grows up the stack. Reset kills that
 * tween, sends the pieces back to the recorded positions and drops the state. The states live in
 * AniData, one per Context, where the config component also registers itself.
 */
#include "game/puzzle/scene/block_move_ani.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <unordered_map>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/motion/node_tweens.h"
#include "engine/motion/tween_values.h"

namespace {

struct AniData {
  std::unordered_map<uint64_t, std::shared_ptr<BlockMoveAni::State>> States;  // by carrier instance id
  std::unordered_map<uint64_t, engine::Handle<engine::Node>> carriers;        // to drop states of carriers gone
  engine::Handle<BlockMoveAniConfig> config;
};

AniData& Data() { return engine::Context::Current().Service<AniData>(); }

// The generation fills the upper 32 bits, so a new node that reuses an index gets another key:
// index 5 gives 0x100000005 in generation 1 and 0x200000005 in generation 2.
uint64_t KeyOf(const engine::Node& node) { return (uint64_t(node.Id().generation) << 32) | node.Id().index; }

void FollowStep(const engine::Handle<engine::Node>& carrierHandle, BlockMoveAni::State& s) {
  engine::Node* carrier = carrierHandle.Get();
  if (!carrier) return;
  const glm::vec3 pos = carrier->Position();
  glm::vec3 d = pos - s.LastCarrierPosWorld;
  d.y = 0;
  // The reference position moves only once the threshold is reached, so slow travel adds up over
  // several frames instead of being lost. Below it the last direction stands, and the pieces keep
  // their lean.
  if (glm::dot(d, d) >= s.MinDeltaSqr) {
    const float len = glm::length(d);
    s.LastDirWorld = len > 0.00001f ? d / len : glm::vec3(0);
    s.LastCarrierPosWorld = pos;
  }
  glm::vec3 u(0);
  if (glm::dot(s.LastDirWorld, s.LastDirWorld) >= 1e-10f) {
    glm::vec3 local = glm::vec3(carrier->WorldToLocal() * glm::vec4(s.LastDirWorld, 0));
    local.y = 0;
    const float sq = glm::dot(local, local);
    if (sq > 1e-6f && std::sqrt(sq) > 0.00001f) u = local / std::sqrt(sq);
  }
  const float dt = engine::Context::Current().Time().UnscaledDeltaTime();
  // The exponential makes the approach independent of the frame rate: at speed 10, one frame of
  // 0.1 s closes about 63% of the gap, and so do two of 0.05 s.
  const float a = std::clamp(1.0f - std::exp(-s.FollowLerpSpeed * dt), 0.0f, 1.0f);
  for (size_t i = 0; i < s.Blocks.size(); ++i) {
    engine::Node* block = s.Blocks[i].Get();
    if (!block) continue;
    // Index 0 has no offset and is drawn to its own origin; with 0.02 per block, the fourth piece
    // trails by 0.06.
    const glm::vec3 target = s.Origins[i] - u * (s.OffsetPerBlock * float(i));
    const glm::vec3 at = block->LocalPosition();
    block->SetLocalPosition(at + (target - at) * a);
  }
}

}  // namespace

namespace BlockMoveAni {

void Begin(engine::Node* carrier, float offsetPerBlock, StackAxis sortAxis, float followLerpSpeed, float minDelta) {
  if (!carrier) return;
  // An earlier trailing must be snapped back first, as the origins below would otherwise be read
  // from leaning pieces.
  Reset(carrier, true, -1, {});
  if (carrier->ChildCount() == 0) return;
  auto state = std::make_shared<State>();
  state->SortAxis = sortAxis;
  state->OffsetPerBlock = offsetPerBlock;
  state->MinDeltaSqr = minDelta * minDelta;
  state->FollowLerpSpeed = std::max(followLerpSpeed, 1.0f);
  state->LastCarrierPosWorld = carrier->Position();
  std::vector<engine::Node*> children;
  for (size_t i = 0; i < carrier->ChildCount(); ++i) children.push_back(carrier->Child(i));
  const int axis = sortAxis == StackAxis::Y ? 1 : 2;
  std::stable_sort(children.begin(), children.end(), [axis](engine::Node* a, engine::Node* b) {
    return a->LocalPosition()[axis] < b->LocalPosition()[axis];
  });
  for (engine::Node* block : children) {
    state->Blocks.emplace_back(block);
    state->Origins.push_back(block->LocalPosition());
    engine::KillTweensOf(*block);
  }
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetLocalPosition(state->Origins[i]);
  engine::Handle<engine::Node> handle(carrier);
  // The callback holds the state weakly because the state owns the tween: a strong pointer would
  // tie the two in a cycle and keep the state alive after its map entry is erased.
  std::weak_ptr<State> weak = state;
  state->Updater = engine::TweenFromTo(0.0f, 1.0f, 999999.0f, [](float) {})
                       .SetEase(engine::Ease::Linear)
                       .SetUpdate(true)
                       .SetLink(*carrier)
                       .OnUpdate([handle, weak] {
                         if (auto s = weak.lock()) FollowStep(handle, *s);
                       });
  AniData& data = Data();
  // Carriers destroyed while trailing (the level was left) leave no state behind.
  for (auto c = data.carriers.begin(); c != data.carriers.end();) {
    if (c->second) {
      ++c;
      continue;
    }
    data.States.erase(c->first);
    c = data.carriers.erase(c);
  }
  data.States[KeyOf(*carrier)] = std::move(state);
  data.carriers[KeyOf(*carrier)] = handle;
}

engine::Tween Reset(engine::Node* carrier, bool immediate, float duration, std::function<void()> onComplete) {
  if (!carrier) return {};
  const engine::AnimationCurve* curve = nullptr;
  if (BlockMoveAniConfig* config = BlockMoveAniConfig::Instance()) {
    if (duration < 0) duration = config->ResetDuration();
    curve = &config->ResetCurve();
  }
  auto& states = Data().States;
  auto it = states.find(KeyOf(*carrier));
  if (it == states.end()) return {};
  std::shared_ptr<State> state = it->second;
  state->Updater.Kill();
  // A duration still negative here, with no config or a negative one in it, becomes 0.1 s.
  const float d = duration < 0 ? 0.1f : duration;
  engine::Sequence sequence;
  if (d > 0 && !immediate) sequence = engine::NewSequence();
  for (size_t i = 0; i < state->Blocks.size(); ++i) {
    engine::Node* block = state->Blocks[i].Get();
    if (!block) continue;
    engine::KillTweensOf(*block);
    if (d <= 0 || immediate) {
      block->SetLocalPosition(state->Origins[i]);
    } else {
      engine::Tween back = engine::MoveLocal(*block, state->Origins[i], d);
      if (curve && !curve->Empty()) back.SetEase(*curve);
      else back.SetEase(engine::Ease::OutBack);
      sequence.Join(back);
    }
  }
  // The entry goes before the settling has finished: from here ActiveCount leaves the carrier out,
  // and a second Reset during the settling returns an empty tween without running its callback.
  states.erase(KeyOf(*carrier));
  Data().carriers.erase(KeyOf(*carrier));
  if (sequence) {
    if (onComplete) sequence.OnComplete(std::move(onComplete));
    return sequence;
  }
  if (onComplete) onComplete();
  return {};
}

size_t ActiveCount() { return Data().States.size(); }

}  // namespace BlockMoveAni

BlockMoveAniConfig* BlockMoveAniConfig::Instance() {
  if (!engine::Context::HasCurrent()) return nullptr;
  auto* data = engine::Context::Current().FindService<AniData>();
  return data ? data->config.Get() : nullptr;
}

void BlockMoveAniConfig::Awake() {
  AniData& data = Data();
  // The first live config keeps the slot. OnDestroy clears it only when the registered config is
  // the one going, so removing a duplicate does not unregister the first.
  if (BlockMoveAniConfig* live = data.config.Get(); live && live != this) {
    engine::LogWarning("BlockMoveAniConfig already exists in scene, disabling duplicate.");
    SetEnabled(false);
    return;
  }
  data.config = this;
}

void BlockMoveAniConfig::OnDestroy() {
  if (!engine::Context::HasCurrent()) return;
  if (auto* data = engine::Context::Current().FindService<AniData>(); data && data->config.Get() == this)
    data->config.Reset();
}
