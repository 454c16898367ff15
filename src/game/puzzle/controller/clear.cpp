// Clearing: top runs of eliminateThreshold or more pieces pop, again and
// again until none is left. A batch of pops counts what it removed towards
// the goals and the score, flies goal icons to the HUD and hits the
// obstacles beside the cleared cells, all after its last piece is gone.
#include <algorithm>

#include "engine/motion/node_tweens.h"
#include "game/foundation/object_pool.h"
#include "game/layers/audio_script.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/block_piece.h"
#include "game/puzzle/scene/obstacle_block.h"

namespace {

constexpr int64_t kPopTweenMask = 0x3333;
constexpr std::string_view kMergeSound = "blockMerge";

// XOR with a fixed mask keeps ids distinct for distinct node indexes, and a piece gets the same id
// each time, which lets CoPopQueue kill an earlier pop of it by id.
int64_t PopTweenId(const engine::Node& piece) { return int64_t(piece.Id().index) ^ kPopTweenMask; }

// Returns an effect to the object pool after `delay` seconds.
void ReturnLater(engine::Node* effect, float delay) {
  if (!effect) return;
  if (ObjectPool::Exists()) {
    ObjectPool::Instance()->ReturnObjectDelay(effect, delay);
    return;
  }
  // Without a pool instance the wait runs under the effect's own id, and the handle is looked up
  // only once the delay is over, as the node may be gone by then.
  engine::Handle<engine::Node> handle(effect);
  engine::Routines().Delay(effect->Id(), delay, [handle] { ObjectPool::ReturnObject(handle.Get()); });
}

}  // namespace

// Shared by the queues of one CoPlayScaleEliminate call and by their tween callbacks, hence held
// by shared_ptr. The batch is over when `done` reaches `total`, so each piece must be counted in
// `done`, skipped ones too.
struct GameManager::PopBatch {
  int total = 0;
  int done = 0;
  engine::OrderedMap<int, int> removed;  // colour tag → pieces, in the order met
  EliminateOptions options;
};

engine::Routine GameManager::CoEliminateCascade(bool reFill) {
  // CoClickFlow reads this flag after its cascade to decide whether a second, refilling cascade is
  // needed; each cascade starts it afresh.
  _lastEliminateResult = false;
  while (true) {
    // The piles are read again on every pass, since a pop or a refill may have brought a new run
    // to the top.
    const std::vector<ClearGroup> runs = FindClearableRuns(ReadPiles(), eliminateThreshold);
    std::vector<PieceList> groups = PiecesOf(runs);
    if (groups.empty()) break;
    _lastEliminateResult = true;
    // While a merge runs, its background refill must not carry a popping
    // pile away: the cleared cells stay frozen with the merge's other cells.
    if (_mergeFlowActive)
      for (const ClearGroup& run : runs)
        if (!IsFrozen(run.cell)) {
          // Only cells not yet frozen are added, so none is listed twice; CoClickFlow unfreezes
          // whatever is in this list.
          Freeze(run.cell);
          _mergeFlowFrozen.push_back(run.cell);
        }
    engine::Routine pop =
        CoPlayScaleEliminate(std::move(groups), {.playMergeEffects = true, .applyObstacleSplash = true});
    co_await std::move(pop);
    if (reFill) co_await CoRefillPlanned();
  }
  if (reFill) co_await CoRefillIfBoardNeeds();
}

float GameManager::ResolveEliminateSpeedMultiplier(int blockCount) const {
  // The threshold itself already counts as fast: by default 29 pieces pop at 1 and 30 at 1.6. The
  // floor of 0.01 keeps later divisions by the speed valid.
  return blockCount < fastEliminateThreshold ? 1.0f : std::max(fastEliminateSpeedMultiplier, 0.01f);
}

// One full pop plus a gap for each further piece, as the pops overlap. With the defaults, 10
// pieces at speed 1 take 0.21 + 0.1 * 9 = 1.11 s.
float GameManager::GetEliminateQueueTotalDuration(int blockCount, float speedMultiplier) const {
  if (blockCount <= 0) return 0;
  const float m = std::max(speedMultiplier, 0.01f);
  const float one = std::max(eliminateScaleUpDuration, 0.0f) + std::max(scaleDownGap, 0.0f) +
                    std::max(eliminateScaleDownDuration, 0.0f);
  return one / m + std::max(blockGap, 0.0f) / m * float(blockCount - 1);
}

engine::Routine GameManager::CoPlayScaleEliminate(std::vector<PieceList> groups, EliminateOptions options) {
  auto batch = std::make_shared<PopBatch>();
  batch->options = options;
  // Counted before any queue starts, because the loop below moves the groups away; the obstacle
  // hits are collected ahead of it for the same reason.
  for (const PieceList& g : groups) batch->total += static_cast<int>(g.size());
  if (batch->total == 0) co_return;

  engine::OrderedMap<CellKey, int> hits;
  if (options.applyObstacleSplash) hits = CollectObstacleHits(groups);

  bool soundStarted = false;
  if (AudioScript::Exists()) soundStarted = AudioScript::Instance()->playSound(kMergeSound, 1, true, true) != nullptr;

  for (PieceList& group : groups) {
    if (group.empty()) continue;
    const int n = static_cast<int>(group.size());
    const float m = ResolveEliminateSpeedMultiplier(n);
    if (options.playMergeEffects) PlayMergeEliminateEffects_ReturnFalling(group, GetEliminateQueueTotalDuration(n, 1));
    // Started without waiting, so all groups pop side by side, each at the speed its own size
    // gives; the wait below lasts until the slowest is through.
    StartRoutine(CoPopQueue(batch, std::move(group), m));
  }
  auto ready = engine::WaitUntil([batch] { return batch->done >= batch->total; });
  co_await ready;

  if (soundStarted && AudioScript::Exists()) AudioScript::Instance()->stopSound(kMergeSound);
  if (!batch->removed.Empty()) ApplyEliminationProgress(batch->removed);
  if (options.applyObstacleSplash) ApplyObstacleHits(hits);
}

engine::Routine GameManager::CoPopQueue(std::shared_ptr<PopBatch> batch, PieceList group, float speed) {
  const float m = std::max(speed, 0.01f);
  const float growth = std::max(eliminateScaleUpDuration, 0.0f) / m;
  const float pause = std::max(scaleDownGap, 0.0f) / m;
  const float shrink = std::max(eliminateScaleDownDuration, 0.0f) / m;
  const float spacing = std::max(blockGap, 0.0f) / m;
  engine::Handle<GameManager> self(this);
  for (size_t i = 0; i < group.size(); ++i) {
    engine::Node* piece = group[i].Get();
    // A piece that is gone or already back in the pool adds nothing to the goals or score but
    // still counts as done, or the batch would wait forever.
    if (!piece || BlockPrefabLibrary::IsPooled(piece)) {
      ++batch->done;
    } else {
      // The colour is noted when the piece's turn comes, before it can be recycled.
      const HeapColor tag = GetBlockColor(piece);
      if (tag != HeapColor::None) ++batch->removed[static_cast<int>(tag)];
      const int64_t id = PopTweenId(*piece);
      engine::KillTweensById(id);
      if (batch->options.instantRemoveWoodObstacle && IsWoodObstacleBlock(piece)) {
        if (auto* obstacle = piece->Get<ObstacleBlock>()) obstacle->PlayEliminateEffects(EffectParent());
        BlockPrefabLibrary::Recycle(piece);
        ++batch->done;
      } else {
        const bool last = i + 1 == group.size();
        engine::Handle<engine::Node> handle(piece);
        engine::Sequence pop = engine::NewSequence();
        pop.SetId(id).SetTarget(piece->Id()).SetLink(*piece);
        // Growth is relative to the piece's current scale, while the two later values are
        // absolute: a piece at scale 1 grows to 1.2, jumps to 1.1 and shrinks to 0.1 by default.
        engine::Tween up = engine::Scale(*piece, piece->LocalScale() * eliminateScaleUpMultiplier, growth);
        if (!scaleUpCurve.Empty()) up.SetEase(scaleUpCurve);
        pop.Append(up);
        pop.AppendInterval(pause);
        const float startDown = startScaleDowneMultiplier;
        pop.AppendCallback([handle, startDown] {
          if (engine::Node* p = handle.Get()) p->SetLocalScale(startDown);
        });
        engine::Tween down = engine::Scale(*piece, endSclae, shrink);
        if (!scaleDownCurve.Empty()) down.SetEase(scaleDownCurve);
        pop.Append(down);
        // The position is read and the icon sent before the piece is recycled. Only the group's
        // last entry, its lowest piece, sets off the burst, and the controller is held by handle
        // because it may be gone by then.
        pop.OnComplete([self, handle, tag, last] {
          engine::Node* p = handle.Get();
          if (!p) return;
          const glm::vec3 at = p->Position();
          if (IGameUILayer* hud = OpenHud()) hud->PlayTargetIconFly(static_cast<int>(tag), at);
          BlockPrefabLibrary::Recycle(p);
          if (GameManager* manager = self.Get(); manager && last) manager->SpawnBurstAt(at);
        });
        // Counted however the pop ends, so a batch never waits on a piece
        // that went some other way.
        pop.OnKill([batch] { ++batch->done; });
      }
    }
    // No wait follows the last piece; with a gap of 0 the whole group starts at once.
    if (spacing > 0 && i + 1 < group.size()) co_await engine::WaitSeconds(spacing);
  }
}

void GameManager::ApplyEliminationProgress(const engine::OrderedMap<int, int>& eliminatedCounts) {
  const EliminationProgress progress = BuildEliminationProgress(eliminatedCounts);
  GameDataManager& data = Data();
  for (const auto& [goalType, n] : progress.goals) data.AddGoalProgress(goalType, n);
  // Note the argument order: the amount comes first here, but second in AddGoalProgress.
  for (const auto& [color, n] : progress.scores) data.AddScore(n, color);
}

std::vector<GameManager::PieceList> GameManager::PiecesOf(const std::vector<ClearGroup>& groups) {
  std::vector<PieceList> out;
  for (const ClearGroup& g : groups) {
    BlockBaseScript* cell = CellOf(g.cell);
    if (!cell) continue;
    PieceList pieces;
    // Walks down from the top: with 5 pieces and a count of 3 it takes indexes 4, 3 and 2. Cells
    // without a view or pieces are left out, so the result may be shorter than `groups`.
    for (int i = cell->BlockCount(), taken = 0; i-- > 0 && taken < g.count; ++taken)
      pieces.emplace_back(cell->BlockAt(i));
    if (!pieces.empty()) out.push_back(std::move(pieces));
  }
  return out;
}

// Runs are listed top piece first, so `start` is the highest piece still alive and `end` the
// lowest; both are equal when one is left. On false neither is written.
bool GameManager::TryGetEliminateEffectPositions(const PieceList& run, glm::vec3& start, glm::vec3& end) const {
  const engine::Node* first = nullptr;
  const engine::Node* last = nullptr;
  for (const auto& h : run)
    if (const engine::Node* p = h.Get()) {
      if (!first) first = p;
      last = p;
    }
  if (!first) return false;
  start = first->Position();
  end = last->Position();
  return true;
}

engine::Node* GameManager::PlayMergeEliminateEffects_ReturnFalling(const PieceList& run, float totalEliminateDuration) {
  glm::vec3 start, end;
  if (!TryGetEliminateEffectPositions(run, start, end)) return nullptr;
  engine::Node* trail = ObjectPool::GetObject(fallEffectPath);
  if (!trail) return nullptr;
  trail->SetParent(EffectParent(), true);
  trail->SetPosition(start);
  // A pooled trail may still carry a tween from earlier use, which would fight the new move.
  engine::KillTweensOf(*trail);
  if (totalEliminateDuration <= 0) {
    trail->SetPosition(end);
    return trail;
  }
  engine::Handle<engine::Node> handle(trail);
  engine::Move(*trail, end, totalEliminateDuration).SetEase(engine::Ease::Linear).OnComplete([handle] {
    ObjectPool::ReturnObject(handle.Get());
  });
  return trail;
}

void GameManager::SpawnBurstAt(glm::vec3 pos) {
  engine::Node* burst = ObjectPool::GetObject(burstEffectPath);
  if (!burst) return;
  burst->SetParent(EffectParent(), true);
  burst->SetPosition(pos + glm::vec3(0, 0.5f, 0));
  // The burst stays out for at least 0.05 s, even if the tuned duration is zero or negative.
  ReturnLater(burst, std::max(eliminateEffectDuration, 0.05f));
}
