// A tap on the board, and the merge it starts: the connected piles whose
// top piece has the tapped pile's top colour fly their top runs onto the
// tapped pile, piece by piece with an arc and a flip; then come the clear
// cascade (with the background refill beside it), the refills and the move
// end, in that order.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/motion/tween.h"
#include "game/layers/audio_script.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/puzzle/rules/merge_rules.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/block_piece.h"
#include "game/puzzle/scene/obstacle_block.h"
#include "game/puzzle/scene/puzzle_tables.h"
#include "game/services/firebase_util.h"
#include "game/services/platform_util.h"

namespace {

constexpr int kVibrateMs = 30;

// The flip sounds of one flight: the first at 0.1 s, further ones a sixth
// of a second apart, numbered 2 to 6 (6 repeating), so the default flight
// of 0.25 s plays one and only flights longer than about 0.27 s play more.
// None once the flight's time is up: a long last frame must not sound a
// flip after the landing.
constexpr float kFirstFlipSound = 0.1f;
constexpr float kFlipSoundSpacing = 1.0f / 6;
constexpr int kLastFlipSoundNumber = 6;

}  // namespace

void GameManager::OnClickBlock(BlockBaseScript* block) {
  if (!block) return;
  TryCompleteGuideOnFirstInteraction();
  if (_busy || _isGameOver || Data().RemainingMoves <= 0) return;
  if (_armedBooster != BoosterType::None) {
    StartRoutine(CoUseBooster(_armedBooster, block));
    return;
  }
  StartRoutine(CoClickFlow(block));
}

bool GameManager::IsTopBlockObstacle(BlockBaseScript* cell) { return cell && ::IsTopBlockObstacle(cell->ReadPile()); }

bool GameManager::CanMergeTopRun(BlockBaseScript* clicked) {
  return clicked && ::CanMergeTopRun(CellKey(clicked->BoardCol, clicked->BoardRow), _topology, ReadPiles());
}

engine::Routine GameManager::CoClickFlow(engine::Handle<BlockBaseScript> clicked) {
  if (!CanMergeTopRun(clicked.Get())) co_return;
  if (FirebaseUtil* analytics = FirebaseUtil::s_instance())
    analytics->LogEventNoParam("NewUser_Tutorial_Complete", true);
  _busy = true;
  if (IGameUILayer* hud = OpenHud()) hud->RefreshMoveTextOnActionStart();

  const CellKey clickedKey(clicked->BoardCol, clicked->BoardRow);
  _mergeFlowActive = true;
  _mergeFlowFrozen = ::CollectMergeFlowFrozenKeys(clickedKey, _topology, ReadPiles(), PuzzleTables::Obstacles());
  for (const CellKey& k : _mergeFlowFrozen) Freeze(k);
  PlatformUtil::GetInstance().Vibrate(kVibrateMs);

  struct Background {
    engine::RoutineHandle refill;
    bool started = false;
    bool finished = false;
  };
  auto background = std::make_shared<Background>();
  // Routines with arguments that own memory are made before they are
  // awaited: GCC 12 destroys such arguments twice inside a co_await.
  engine::Routine merge = CoMergeTopRun(clicked, [this, background] {
    if (background->started) return;
    background->started = true;
    background->refill = StartRoutine(CoRefillPlanned_Wrap([background] { background->finished = true; }));
  });
  co_await std::move(merge);

  co_await CoEliminateCascade(false);
  if (background->started) {
    auto ready = engine::WaitUntil([background] { return background->finished; });
    co_await ready;
  }

  for (const CellKey& k : _mergeFlowFrozen) Unfreeze(k);
  _mergeFlowFrozen.clear();
  _mergeFlowActive = false;
  co_await CoRefillPlanned();
  PlatformUtil::GetInstance().Vibrate(kVibrateMs);

  if (_lastEliminateResult) {
    HandleMoveEnd();
    _busy = false;
    co_return;
  }
  co_await CoRefillPlanned();
  co_await CoEliminateCascade(true);
  HandleMoveEnd();
  _busy = false;
}

engine::Routine GameManager::CoMergeTopRun(engine::Handle<BlockBaseScript> clicked, std::function<void()> onExtracted) {
  BlockBaseScript* target = clicked.Get();
  if (!target) co_return;
  const std::optional<MergePlan> plan = PlanMerge(CellKey(target->BoardCol, target->BoardRow), _topology, ReadPiles());
  if (!plan) co_return;

  _lastMergeTarget = clicked;
  engine::Node& root = target->EnsureBlocksRoot();
  const int n = plan->firstIndex;
  PieceList moving;
  for (const MergeSource& source : plan->sources) {
    BlockBaseScript* cell = CellOf(source.cell);
    if (!cell) continue;
    // Top piece first: each run arrives upside down.
    std::vector<engine::Node*> run = cell->ExtractTopRun(plan->color);
    for (auto it = run.rbegin(); it != run.rend(); ++it) moving.emplace_back(*it);
  }
  if (moving.empty()) co_return;

  auto inAir = std::make_shared<int>(static_cast<int>(moving.size()));
  engine::Handle<engine::Node> rootHandle(&root);
  for (size_t i = 0; i < moving.size(); ++i) {
    const int index = n + static_cast<int>(i);
    const glm::vec3 dst = root.TransformPoint({0, target->yStep * float(index + 1), 0});
    engine::Handle<engine::Node> piece = moving[i];
    StartRoutine(
        CoFlyFlipTo(piece, dst, mergeFlyDuration, mergeArcHeight, mergeFlipDegrees, [clicked, piece, index, inAir] {
          --*inAir;
          BlockBaseScript* cell = clicked.Get();
          engine::Node* block = piece.Get();
          // A piece that went back to the pool meanwhile stays there.
          if (cell && block && !BlockPrefabLibrary::IsPooled(block)) cell->PlaceBlockAt(block, index, false);
        }));
    if (mergeStagger > 0) co_await engine::WaitSeconds(mergeStagger);
  }
  auto ready = engine::WaitUntil([inAir] { return *inAir <= 0; });
  co_await ready;
  if (onExtracted) onExtracted();
}

engine::Routine GameManager::CoFlyFlipTo(engine::Handle<engine::Node> block, glm::vec3 dstWorld, float duration,
                                         float height, float flipDeg, std::function<void()> onArrive) {
  engine::Node* node = block.Get();
  if (!node) {
    if (onArrive) onArrive();
    co_return;
  }
  // The flight alone moves the piece, also when it was still settling.
  engine::KillTweensOf(*node);
  const glm::vec3 src = node->Position();
  const glm::quat q0 = node->Rotation();
  const glm::vec3 up(0, 1, 0);
  const glm::vec3 delta = dstWorld - src;
  const glm::vec3 dir = glm::length(delta) > 0.00001f ? glm::normalize(delta) : glm::vec3(0);
  glm::vec3 axis = glm::cross(dir, up);
  axis = glm::length(axis) > 0.00001f ? glm::normalize(axis) : glm::vec3(0);
  float t = 0, elapsed = 0, nextSound = kFirstFlipSound;
  int soundNumber = 1;
  engine::Clock& clock = engine::Context::Current().Time();
  while (t < 1) {
    const float dt = clock.DeltaTime();
    t += dt / std::max(duration, 0.0001f);
    elapsed += dt;
    node = block.Get();
    if (!node) break;
    const float s = SmoothStep(std::clamp(t, 0.0f, 1.0f));
    node->SetPosition(src + delta * s + up * (4 * height * s * (1 - s)));
    const float angle = s <= 0.5f ? flipDeg * std::min(1.0f, 2 * s) : flipDeg * (1 - std::min(1.0f, 2 * (s - 0.5f)));
    node->SetRotation(axis == glm::vec3(0) ? q0 : q0 * glm::angleAxis(glm::radians(angle), axis));
    if (elapsed >= nextSound && elapsed <= duration) {
      if (AudioScript::Exists())
        AudioScript::Instance()->playSound(fmt::format("block_fanzhuan_{0}", soundNumber), 1, false, false);
      soundNumber = std::min(soundNumber + 1, kLastFlipSoundNumber);
      nextSound += kFlipSoundSpacing;
    }
    co_await engine::NextFrame();
  }
  if ((node = block.Get())) {
    node->SetPosition(dstWorld);
    node->SetRotation(q0);
  }
  if (onArrive) onArrive();
}
