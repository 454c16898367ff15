// Boosters: the hammer clears the tapped pile, the bomb the tapped pile and
// its neighbours, the light ball the top run of the tapped colour on every
// pile. An armed booster takes the next accepted tap instead of a merge;
// a tap on which it finds nothing (or no booster is left, or a light ball
// meets an obstacle on top) changes nothing and keeps it armed.
#include <algorithm>

#include "engine/motion/animation_system.h"
#include "engine/motion/animator.h"
#include "engine/motion/particles.h"
#include "game/foundation/object_pool.h"
#include "game/progress/game_data.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/puzzle/rules/booster_rules.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/obstacle_block.h"

namespace {

constexpr std::string_view kHammerEffect = "Prefabs/Effects/chuizi";
constexpr std::string_view kBombEffect = "Prefabs/Effects/TNT";
constexpr std::string_view kBombFireEffect = "Prefabs/Effects/TNT_fire";
constexpr std::string_view kLightBallEffect = "Prefabs/Effects/lightball";
constexpr float kHammerRaise = 1.3f;
constexpr float kBombFireAt = 0.8f;  // of the bomb effect's duration

// Places a pooled effect: attached to `parent` keeping its world placement
// (none: left where the pool put it), at `position`, upright, unit scale.
void PlaceEffect(engine::Node& effect, engine::Node* parent, glm::vec3 position) {
  if (parent) effect.SetParent(parent, true);
  effect.SetPosition(position);
  effect.SetRotation(glm::quat(1, 0, 0, 0));
  effect.SetLocalScale(1);
}

}  // namespace

void GameManager::ArmBooster(BoosterType type) {
  if (_busy || _isGameOver) return;
  _armedBooster = type;
  if (IGameUILayer* hud = OpenHud()) hud->SetBoosterPanel(type);
}

void GameManager::CancelBooster() {
  _armedBooster = BoosterType::None;
  if (IGameUILayer* hud = OpenHud()) hud->SetBoosterPanel(BoosterType::None);
}

bool GameManager::TryConsumeBooster(BoosterType booster) {
  switch (booster) {
    case BoosterType::Hammer:
      if (GameData::GetPropHammerCount() < 1) return false;
      GameData::ChangePropHammerCount(-1);
      break;
    case BoosterType::Bomb:
      if (GameData::GetPropBombCount() < 1) return false;
      GameData::ChangePropBombCount(-1);
      break;
    case BoosterType::LightBall:
      if (GameData::GetPropLightBallCount() < 1) return false;
      GameData::ChangePropLightBallCount(-1);
      break;
    case BoosterType::None: return false;
  }
  if (IGameUILayer* hud = OpenHud()) hud->RefreshPropBtnState();
  return true;
}

engine::Routine GameManager::CoUseBooster(BoosterType booster, engine::Handle<BlockBaseScript> clicked) {
  BlockBaseScript* cell = clicked.Get();
  if (!cell) co_return;
  const CellKey key(cell->BoardCol, cell->BoardRow);
  const PileMap piles = ReadPiles();
  if (BoosterRefusesTap(booster, key, piles)) co_return;
  _busy = true;
  std::vector<PieceList> groups = PiecesOf(::BuildBoosterGroups(booster, key, _topology, piles));
  if (groups.empty() || !TryConsumeBooster(booster)) {
    _busy = false;
    co_return;
  }
  CancelBooster();
  engine::Routine effect = CoPlayBoosterEffect(booster, clicked);
  co_await std::move(effect);
  engine::Routine pop =
      CoPlayScaleEliminate(std::move(groups), {.playMergeEffects = false,
                                               .applyObstacleSplash = booster == BoosterType::LightBall,
                                               .instantRemoveWoodObstacle = true});
  co_await std::move(pop);
  co_await CoRefillPlanned();
  co_await CoEliminateCascade(true);
  HandleMoveEnd();
  _busy = false;
}

engine::Routine GameManager::CoPlayBoosterEffect(BoosterType booster, engine::Handle<BlockBaseScript> clicked) {
  BlockBaseScript* cell = clicked.Get();
  if (!cell || booster == BoosterType::None) co_return;
  engine::Node& root = cell->EnsureBlocksRoot();
  std::string_view path;
  engine::Node* parent = EffectParent();
  glm::vec3 position = root.Position();
  switch (booster) {
    case BoosterType::Hammer:
      path = kHammerEffect;
      position += glm::vec3(0, kHammerRaise, 0);
      break;
    case BoosterType::Bomb:
      path = kBombEffect;
      position = root.TransformPoint({0, cell->yStep * float(cell->BlockCount() + 1), 0});
      break;
    case BoosterType::LightBall:
      path = kLightBallEffect;
      parent = nullptr;
      break;
    case BoosterType::None: co_return;
  }
  engine::Node* effect = ObjectPool::GetObject(path);
  if (!effect) co_return;
  PlaceEffect(*effect, parent, position);
  float d = GetEffectDuration(effect);
  if (d <= 0) d = 1;
  // The fire may outlast the use and a replay after it: it belongs to the
  // board, not to the controller's flows.
  if (booster == BoosterType::Bomb)
    engine::Routines().Start(parent ? parent->Id() : Id(),
                             CoPlayDelayedEffect(std::string(kBombFireEffect), position, parent, kBombFireAt * d));
  engine::Handle<engine::Node> handle(effect);
  co_await engine::WaitSeconds(d);
  ObjectPool::ReturnObject(handle.Get());
}

engine::Routine GameManager::CoPlayDelayedEffect(std::string effectPath, glm::vec3 effectPosition,
                                                 engine::Handle<engine::Node> parent, float delay) {
  if (delay > 0) co_await engine::WaitSeconds(delay);
  engine::Node* effect = ObjectPool::GetObject(effectPath);
  if (!effect) co_return;
  PlaceEffect(*effect, parent.Get(), effectPosition);
  float d = GetEffectDuration(effect);
  if (d <= 0) d = 1;
  engine::Handle<engine::Node> handle(effect);
  co_await engine::WaitSeconds(d);
  ObjectPool::ReturnObject(handle.Get());
}

float GameManager::GetEffectDuration(const engine::Node* effect) {
  if (!effect) return 0;
  float longest = 0;
  for (auto* system : effect->GetAllInChildren<engine::ParticleSystem>(true)) {
    const float delay = ObstacleBlock::GetMaxLifetime(system->startDelay);
    longest = std::max(longest, system->duration + delay + ObstacleBlock::GetMaxLifetime(system->startLifetime));
  }
  if (auto* animator = effect->GetInChildren<engine::Animator>(true); animator && animator->controller)
    for (const auto& clip : animator->controller->Clips())
      if (clip) longest = std::max(longest, clip->length);
  if (auto* animation = effect->GetInChildren<engine::Animation>(true); animation && animation->clip)
    longest = std::max(longest, animation->clip->length);
  return longest;
}
