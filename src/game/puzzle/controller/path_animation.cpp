// One planned pile move on screen: the pile rides a carrier along a smooth
// path through the centres of its cells, its pieces trailing behind, then
// settles and is set down in the last cell. A new pile is built above the
// top row and falls in the same way.
#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/motion/node_tweens.h"
#include "engine/scene/world.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/block_move_ani.h"
#include "game/puzzle/scene/scene_roots.h"

namespace {

constexpr float kCarrierHeight = 0.05f;
constexpr float kTrailOffsetPerBlock = 0.04f;
constexpr float kTrailFollowSpeed = 25;
constexpr float kTrailMinDelta = 0.0005f;
constexpr float kSpawnOffsetX = 0.5f;

float PathLength(const std::vector<glm::vec3>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

// What one path animation keeps until its pile is placed.
struct PathMove {
  engine::Handle<engine::Node> carrier;
  GameManager::PieceList pieces;  // bottom first
  engine::Handle<BlockBaseScript> destination;
  std::function<void()> onDone;
  // A new pile's obstacle, put on top once it lands.
  std::function<void(BlockBaseScript&)> onPlaced;
  bool finished = false;
  float resetDuration = 0.1f;
};

// Sets the pile down in its last cell once the pieces have settled.
void FinishPathMove(const std::shared_ptr<PathMove>& move) {
  if (move->finished) return;
  move->finished = true;
  auto placed = std::make_shared<bool>(false);
  auto place = [move, placed] {
    if (*placed) return;
    *placed = true;
    engine::Node* carrier = move->carrier.Get();
    if (BlockBaseScript* destination = move->destination.Get()) {
      const int n = destination->BlockCount();
      int i = 0;
      for (const auto& h : move->pieces) {
        engine::Node* piece = h.Get();
        // A piece taken back to the pool on the way is not set down.
        if (!piece || piece->Parent() != carrier) continue;
        destination->PlaceBlockAt(piece, n + i, true);
        ++i;
      }
      if (move->onPlaced) move->onPlaced(*destination);
    }
    if (carrier) engine::TheWorld().Destroy(carrier);
    if (move->onDone) move->onDone();
  };
  engine::Node* carrier = move->carrier.Get();
  engine::Tween settling;
  if (carrier) settling = BlockMoveAni::Reset(carrier, move->resetDuration <= 0, move->resetDuration, place);
  // Without a trailing state nothing settles and Reset calls nothing: the
  // pile is set down now, so the planner is always told.
  if (!settling && !*placed) place();
}

// The waypoints a path tween goes through after where the carrier is,
// leaving out points that repeat the one before.
std::vector<glm::vec3> Through(glm::vec3 from, const std::vector<glm::vec3>& points) {
  std::vector<glm::vec3> out;
  glm::vec3 last = from;
  for (const glm::vec3& p : points) {
    if (glm::distance(p, last) < 1e-4f) continue;
    out.push_back(p);
    last = p;
  }
  if (out.empty()) out.push_back(from);
  return out;
}

}  // namespace

float GameManager::ResolveBlockMoveResetDuration() {
  const BlockMoveAniConfig* config = BlockMoveAniConfig::Instance();
  if (!config) return 0.1f;
  return config->resetDuration < 0 ? 0.1f : config->resetDuration;
}

float GameManager::ResolvePathDuration(float length, float baseDuration) const {
  float d = length / std::max(refillMoveSpeed, 0.01f);
  d = std::max(d, baseDuration);
  if (refillMaxMoveDuration > 0) d = std::min(d, refillMaxMoveDuration);
  return d;
}

void GameManager::StartMoveStackPathTween(const CellKey& startKey, const std::vector<CellKey>& pathKeys,
                                          const PieceList& blocks, float baseDuration, std::function<void()> onDone) {
  BlockBaseScript* destination = pathKeys.empty() ? nullptr : CellOf(pathKeys.back());
  if (!destination) {
    if (onDone) onDone();
    return;
  }
  destination->EnsureBlocksRoot();
  engine::Node& carrier =
      CreateRootNear(GetNode(), fmt::format("MoveCarrierPath_{0}_to_{1}", startKey, pathKeys.back()));
  const engine::Node* first = blocks.empty() ? nullptr : blocks.front().Get();
  BlockBaseScript* start = CellOf(startKey);
  glm::vec3 at = first ? first->Position() : start ? start->EnsureBlocksRoot().Position() : glm::vec3(0);
  at.y = kCarrierHeight;
  carrier.SetPosition(at);
  auto move = std::make_shared<PathMove>();
  for (const auto& h : blocks)
    if (engine::Node* piece = h.Get()) {
      piece->SetParent(&carrier, true);
      move->pieces.push_back(h);
    }
  BlockMoveAni::Begin(&carrier, kTrailOffsetPerBlock, BlockMoveAni::StackAxis::Y, kTrailFollowSpeed, kTrailMinDelta);

  std::vector<glm::vec3> waypoints;
  for (const CellKey& k : pathKeys)
    if (BlockBaseScript* cell = CellOf(k)) {
      glm::vec3 p = cell->EnsureBlocksRoot().Position();
      p.y = kCarrierHeight;
      waypoints.push_back(p);
    }
  const float duration = ResolvePathDuration(PathLength(waypoints), baseDuration);
  move->carrier = &carrier;
  move->destination = destination;
  move->onDone = std::move(onDone);
  move->resetDuration = ResolveBlockMoveResetDuration();

  engine::KillTweensOf(carrier);
  engine::MovePath(carrier, Through(at, waypoints), duration, {.resolution = 10})
      .SetEase(engine::Ease::Linear)
      .OnComplete([move] { FinishPathMove(move); });
}

void GameManager::StartSpawnStackPathTween(const std::vector<CellKey>& pathKeys, const std::vector<HeapStack>& stacks,
                                           int deferredTopObstacleId, float spawnZ, float baseDuration,
                                           std::function<void()> onDone) {
  BlockBaseScript* entry = pathKeys.empty() ? nullptr : CellOf(pathKeys.front());
  BlockBaseScript* destination = pathKeys.empty() ? nullptr : CellOf(pathKeys.back());
  if (!entry || !destination || stacks.empty()) {
    if (onDone) onDone();
    return;
  }
  engine::Node& entryRoot = entry->EnsureBlocksRoot();
  engine::Node& carrier = CreateRootNear(GetNode(), fmt::format("SpawnCarrierPath_{0}", pathKeys.front()));
  const glm::vec3 entryAt = entryRoot.Position();
  carrier.SetPosition({entryAt.x - kSpawnOffsetX, entryAt.y, spawnZ});

  auto move = std::make_shared<PathMove>();
  int k = 0;
  for (const HeapStack& run : stacks) {
    if (run.IsEmpty()) continue;
    std::optional<Prefab> prefab = _prefabLib.Get(run.Color);
    if (!prefab) continue;
    for (int i = 0; i < std::max(1, run.Count); ++i) {
      // New piles come from the pool like every other piece.
      engine::Node* piece = BlockPrefabLibrary::Spawn(prefab, &carrier);
      if (!piece) break;
      piece->SetLocalPosition({0, entry->yStep * float(k + 1), 0});
      piece->SetLocalRotation(glm::quat(1, 0, 0, 0));
      piece->SetLocalScale(1);
      BlockBaseScript::ApplyBlockIdentity(piece, run.Color);
      move->pieces.emplace_back(piece);
      ++k;
    }
  }
  if (move->pieces.empty()) {
    engine::TheWorld().Destroy(&carrier);
    if (onDone) onDone();
    return;
  }
  BlockMoveAni::Begin(&carrier, kTrailOffsetPerBlock, BlockMoveAni::StackAxis::Y, kTrailFollowSpeed, kTrailMinDelta);

  std::vector<glm::vec3> waypoints{carrier.Position()};
  for (const CellKey& key : pathKeys)
    if (BlockBaseScript* cell = CellOf(key)) waypoints.push_back(cell->EnsureBlocksRoot().Position());
  destination->EnsureBlocksRoot();
  const float duration = ResolvePathDuration(PathLength(waypoints), baseDuration);
  move->carrier = &carrier;
  move->destination = destination;
  move->onDone = std::move(onDone);
  move->resetDuration = ResolveBlockMoveResetDuration();
  if (deferredTopObstacleId > 0) {
    engine::Handle<GameManager> self(this);
    move->onPlaced = [self, deferredTopObstacleId](BlockBaseScript& cell) {
      if (GameManager* manager = self.Get()) manager->SpawnTopObstacleBlock(&cell, deferredTopObstacleId);
    };
  }

  engine::KillTweensOf(carrier);
  engine::MovePath(carrier, Through(carrier.Position(), {waypoints.begin() + 1, waypoints.end()}), duration,
                   {.resolution = 10})
      .SetEase(engine::Ease::InCubic)
      .OnComplete([move] { FinishPathMove(move); });
}
