// Obstacles in play: a clear deals one hit to the topmost obstacle of each
// neighbour of every cleared cell; an obstacle out of hits goes with its
// effect and sound and counts for the goals. New piles may carry obstacles
// (the quota and interval are the planner's rules); bottles that reach a
// bottom cell are collected after every refill wave.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/motion/node_tweens.h"
#include "game/layers/audio_script.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/block_piece.h"
#include "game/puzzle/scene/obstacle_block.h"
#include "game/puzzle/scene/puzzle_tables.h"

namespace {

// Seconds the pieces above a destroyed obstacle take to drop into its slot.
constexpr float kSettleDuration = 0.1f;

// The pieces of a pile that lost one from under them drop to their slots,
// so the pile shows no gap and the next piece set on it sits on its top.
void SettleOntoSlots(BlockBaseScript& cell) {
  engine::Node& root = cell.EnsureBlocksRoot();
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    engine::Node& piece = *root.Child(i);
    const float slot = BlockBaseScript::SlotHeight(cell.yStep, int(i));
    if (std::abs(piece.LocalPosition().y - slot) > 1e-4f)
      engine::MoveLocalY(piece, slot, kSettleDuration).SetEase(engine::Ease::InQuad);
  }
}

}  // namespace

bool GameManager::IsWoodObstacleBlock(const engine::Node* tr) {
  if (!tr) return false;
  const auto* obstacle = tr->Get<ObstacleBlock>();
  return obstacle && obstacle->IsWoodObstacle101();
}

HitMap GameManager::CollectObstacleHits(const std::vector<PieceList>& groups) {
  std::vector<ClearGroup> cleared;
  for (const PieceList& group : groups)
    for (const auto& h : group) {
      const engine::Node* piece = h.Get();
      if (const BlockBaseScript* cell = piece ? piece->GetInParent<BlockBaseScript>() : nullptr)
        cleared.push_back({CellKey(cell->BoardCol, cell->BoardRow), 1});
    }
  return ::CollectObstacleHits(cleared);
}

void GameManager::ApplyObstacleHits(const HitMap& hitsByCell) {
  if (hitsByCell.Empty()) return;
  const ObstacleRows rows = PuzzleTables::Obstacles();
  PileMap piles = ReadPiles();
  const ObstacleHitResult result = ::ApplyObstacleHits(hitsByCell, _topology, piles, rows);
  // The rules took each destroyed obstacle out of its pile as they went, so
  // every index is the piece's place at the moment of its hit.
  std::vector<BlockBaseScript*> settling;
  for (const ObstacleDamage& damage : result.damages) {
    if (damage.absorbed) continue;
    BlockBaseScript* cell = CellOf(damage.cell);
    engine::Node* piece = cell ? cell->BlockAt(damage.pieceIndex) : nullptr;
    auto* obstacle = piece ? piece->Get<ObstacleBlock>() : nullptr;
    if (!obstacle) continue;
    obstacle->ApplyHit(1);
    if (!damage.destroyed) continue;
    obstacle->PlayEliminateEffects(EffectParent());
    PlayObstacleEliminateSound(FindObstacleRow(rows, damage.obstacleId));
    BlockPrefabLibrary::Recycle(piece);
    if (std::find(settling.begin(), settling.end(), cell) == settling.end()) settling.push_back(cell);
  }
  // The pile's contents stay as they are; only the gap closes.
  for (BlockBaseScript* cell : settling) SettleOntoSlots(*cell);
  ApplyObstacleHitGoalProgress(result.hitGoalCounts);
  if (!result.eliminatedCounts.Empty()) ApplyEliminationProgress(result.eliminatedCounts);
}

void GameManager::ApplyObstacleHitGoalProgress(const ObstacleCounts& hitGoalCounts) {
  GameDataManager& data = Data();
  for (const auto& [id, count] : hitGoalCounts) data.AddGoalProgress(id, count);
}

void GameManager::PlayObstacleEliminateSound(const ObstacleConfigData* obstacleConfig) {
  if (!obstacleConfig || obstacleConfig->sound.find_first_not_of(" \t\r\n") == std::string::npos) return;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound(obstacleConfig->sound, 1, false, false);
}

void GameManager::TryReduceSpawnObstacleGoalProgress(int obstacleId, const ObstacleConfigData* obstacleConfig) {
  if (ShouldReduceSpawnObstacleGoal(obstacleId, obstacleConfig)) Data().ReduceGoalProgress(obstacleId, 1);
}

void GameManager::SpawnTopObstacleBlock(BlockBaseScript* cell, int obstacleId) {
  if (obstacleId <= 0 || !cell) return;
  std::optional<Prefab> prefab = _prefabLib.Get(obstacleId);
  if (!prefab) return;
  const int n = cell->BlockCount();
  // From the pool, as every piece; PlaceBlockAt resets its scale.
  engine::Node* piece = BlockPrefabLibrary::Spawn(prefab, &cell->EnsureBlocksRoot());
  if (!piece) return;
  piece->SetLocalPosition(glm::vec3(0));
  BlockBaseScript::ApplyBlockIdentity(piece, static_cast<HeapColor>(obstacleId));
  cell->PlaceBlockAt(piece, n, true);
}

engine::Routine GameManager::CoCollectBottomDropObstacle108() {
  if (_cellMap.Empty()) co_return;
  struct Collected {
    engine::Handle<engine::Node> bottle;
    float delay = 0;
  };
  std::vector<Collected> bottles;
  for (const BottleAt& at : FindBottomBottles(_topology, ReadPiles())) {
    BlockBaseScript* cell = CellOf(at.cell);
    engine::Node* piece = cell ? cell->BlockAt(at.pieceIndex) : nullptr;
    if (!piece) continue;
    float delay = 0;
    if (auto* obstacle = piece->Get<ObstacleBlock>()) {
      const float length = obstacle->PlayEliminateAnimation();
      delay = length > 0 ? std::min(length, kBottleCollectMaxDelay) : 0;
    }
    bottles.push_back({piece, delay});
  }
  if (bottles.empty()) co_return;
  auto finished = std::make_shared<size_t>(0);
  for (const Collected& c : bottles)
    StartRoutine(CoRecycleBottomBottleAfterDelay(c.bottle, c.delay, [finished] { ++*finished; }));
  const size_t count = bottles.size();
  auto ready = engine::WaitUntil([finished, count] { return *finished >= count; });
  co_await ready;
}

engine::Routine GameManager::CoRecycleBottomBottleAfterDelay(engine::Handle<engine::Node> bottle, float iconFlyDelay,
                                                             std::function<void()> onFinish) {
  if (!bottle) {
    if (onFinish) onFinish();
    co_return;
  }
  if (iconFlyDelay > 0) co_await engine::WaitSeconds(iconFlyDelay);
  if (engine::Node* piece = bottle.Get(); piece && !BlockPrefabLibrary::IsPooled(piece)) {
    const auto* tag = piece->Get<BlockPiece>();
    const int id = tag ? static_cast<int>(tag->Color) : kBottleObstacleId;
    PlayObstacleEliminateSound(PuzzleTables::ObstacleRow(id));
    if (IGameUILayer* hud = OpenHud()) hud->PlayTargetIconFly(kBottleObstacleId, piece->Position());
    BlockPrefabLibrary::Recycle(piece);
    Data().AddGoalProgress(kBottleObstacleId, 1);
  }
  if (onFinish) onFinish();
}
