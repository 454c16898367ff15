// Set-up of the level controller: the board is built, its cells are keyed,
// the starting piles are drawn and shown, the board's shape is measured and
// the level's runtime data starts afresh. Replay restarts the level on the
// same board; a rebuild loads the current level's board again.
#include <fmt/format.h>

#include <exception>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/foundation/record_data_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/hex_board_generator.h"
#include "game/puzzle/scene/puzzle_tables.h"
#include "game/services/firebase_util.h"

namespace {

// Height between neighbouring pieces of a pile. StartSpawnStackPathTween reads it back from the
// entry cell, so the third piece of a new pile sits at 0.1 * 3 = 0.3 above its carrier.
constexpr float kYStep = 0.1f;
constexpr float kNeighbourTolerance = 0.02f;
constexpr const char* kMissingGenerator = "GameManager: HexShapeBoardGenerator reference is missing.";

}  // namespace

// Without a current context the seed is the fixed value 1, so such a controller draws the same
// sequence each time.
uint64_t NewControllerSeed() { return engine::Context::HasCurrent() ? engine::Context::Current().Rng().Next() : 1; }

GameUiHooks& GetGameUiHooks() { return engine::Context::Current().Service<GameUiHooks>(); }

// Null when there is no context, no hooks service or no GetOpenHud callback, as well as when the
// callback itself gives null, so callers test the result before use.
IGameUILayer* OpenHud() {
  if (!engine::Context::HasCurrent()) return nullptr;
  auto* hooks = engine::Context::Current().FindService<GameUiHooks>();
  return hooks && hooks->GetOpenHud ? hooks->GetOpenHud() : nullptr;
}

// The order matters: the cell map must exist before the starting piles are drawn and the topology
// is measured, since both walk it, and the piles must be drawn before they are shown. Without a
// generator it stops early, leaving the board and level data untouched.
void GameManager::Initialize() {
  _prefabLib = BlockPrefabLibrary();
  PuzzleTables::LoadHeapRules(_heapInitConfig);
  engine::World& world = engine::TheWorld();
  if (!guideVisualController) guideVisualController = world.FindObjectOfType<GameGuideVisualController>(true);
  if (!generator) generator = world.FindObjectOfType<HexShapeBoardGenerator>();
  if (!generator) {
    engine::LogError(kMissingGenerator);
    return;
  }
  generator->Init();
  BuildCellMap();
  InitializeBoardStacks();
  RefreshAllViewsOnce();
  BuildTopology();
  InitializeLevelRuntime();
  RefreshGuideVisualState();
}

// Gives null both for a key that is not on the board and for a cell that has since been destroyed.
BlockBaseScript* GameManager::CellOf(const CellKey& k) const {
  const engine::Handle<BlockBaseScript>* cell = _cellMap.Find(k);
  return cell ? cell->Get() : nullptr;
}

// Takes row first, while CellKey takes column first, hence the swap.
BlockBaseScript* GameManager::TryGetCell(int row, int col) const { return CellOf(CellKey(col, row)); }

engine::Node* GameManager::EffectParent() {
  if (HexShapeBoardGenerator* g = generator.Get()) return &g->GetNode();
  return &GetNode();
}

// Builds a fresh table on each call, so the rules can take pieces out of it without touching the
// board; ApplyObstacleHits relies on this and then repeats the hits on the real pieces.
PileMap GameManager::ReadPiles() const {
  PileMap piles;
  for (const auto& [key, cell] : _cellMap)
    if (BlockBaseScript* view = cell.Get()) piles[key] = view->ReadPile();
  return piles;
}

bool GameManager::BuildCellMap() {
  // Cleared before the generator is checked, so a false result leaves an empty map and no keys of
  // an earlier board.
  _cellMap.Clear();
  HexShapeBoardGenerator* g = generator.Get();
  if (!g) return false;
  for (const auto& column : g->Board)
    for (const auto& handle : column) {
      BlockBaseScript* cell = handle.Get();
      if (!cell) continue;
      cell->yStep = kYStep;
      cell->EnsureBlocksRoot();
      _cellMap[CellKey(cell->BoardCol, cell->BoardRow)] = handle;
    }
  return true;
}

void GameManager::BuildTopology() {
  const HexShapeBoardGenerator* g = generator.Get();
  const float hexDiameter = g ? g->hexDiameter : 0.85f;
  const float gap = g ? g->gap : 0.05f;
  const float r = hexDiameter / 2;
  // Centre spacing of hexagons standing on a point: sqrt(3) * r across and 1.5 * r between rows,
  // plus the gap. With the fallback sizes r is 0.425, so _dx is about 0.786 and _dz is 0.6875.
  _dx = gap + r * 1.7320508f;
  _dz = gap + r * 1.5f;
  CellPoints points;
  for (const auto& [key, cell] : _cellMap) {
    // The handle is used without a null test, so this has to run while the mapped cells are alive,
    // as it does after BuildCellMap.
    const glm::vec3 p = cell->GetNode().Position();
    points[key] = {p.x, p.z};
  }
  _topology = BoardTopology::Build(std::move(points), _dx, _dz, kNeighbourTolerance);
}

// A preset pile wins for its own cell; a cell without one is drawn from the heap rules, or stays
// empty when there are none. If the draw fails at the third cell, the first two keep their piles
// and later cells get only their presets.
void GameManager::InitializeBoardStacks() {
  const HexShapeBoardGenerator* g = generator.Get();
  const bool hasPreset = g && !g->InitialStacks().Empty();
  const bool hasRules = _heapInitConfig.HasRules();
  _initialStacks.Clear();
  bool sampleFailed = false;
  for (const auto& [key, cell] : _cellMap) {
    const std::vector<HeapStack>* preset = hasPreset ? g->InitialStacks().Find(key) : nullptr;
    if (preset) {
      _initialStacks[key] = *preset;
    } else if (hasRules && !sampleFailed) {
      // A sampler that fails fails for every cell: it is reported once.
      try {
        _initialStacks[key] = SampleStacksSafe(_rng, _heapInitConfig, PuzzleTables::CurrentLevelRow());
      } catch (const HeapSampleError& e) {
        engine::LogError(fmt::format("[GameManager] 抽取堆失败：{}", e.what()));
        sampleFailed = true;
        // Indexing alone inserts an empty pile, so the cell still has an entry.
        _initialStacks[key];
      }
    } else {
      _initialStacks[key];
    }
  }
}

void GameManager::RefreshAllViewsOnce() {
  HexShapeBoardGenerator* g = generator.Get();
  if (!g) return;
  for (const auto& column : g->Board)
    for (const auto& handle : column) {
      BlockBaseScript* cell = handle.Get();
      if (!cell) continue;
      cell->yStep = kYStep;
      const std::vector<HeapStack>* stacks = _initialStacks.Find(CellKey(cell->BoardCol, cell->BoardRow));
      cell->RenderStacks(stacks ? std::span<const HeapStack>(*stacks) : std::span<const HeapStack>(), _prefabLib);
    }
}

void GameManager::InitializeLevelRuntime() {
  TargetLevel = PuzzleTables::CurrentLevelNumber();
  if (TargetLevel == 2)
    if (FirebaseUtil* analytics = FirebaseUtil::s_instance()) analytics->LogEventNoParam("NewUser_Level_2", true);
  Data().ResetRuntimeData(TargetLevel, PuzzleTables::LevelRow(TargetLevel));
  // CoRefillPlanned hands this count to its PileSpawner, so it must not carry over from the
  // previous attempt.
  _spawnedHeapsSinceLastObstacle = 0;
}

// The guide runs on the first level only.
bool GameManager::EvaluateShouldRunGuide() { return PuzzleTables::CurrentLevelNumber() == 1; }

void GameManager::RefreshGuideVisualState() {
  _isGuideRunning = EvaluateShouldRunGuide();
  if (GameGuideVisualController* guide = guideVisualController.Get()) guide->SetGuideActive(_isGuideRunning, *this);
}

void GameManager::TryCompleteGuideOnFirstInteraction() {
  // The flag is cleared on the first interaction, so later calls, and calls on levels without a
  // guide, do nothing.
  if (!_isGuideRunning) return;
  _isGuideRunning = false;
  if (IGameUILayer* hud = OpenHud()) hud->HideGuideFlag();
  if (GameGuideVisualController* guide = guideVisualController.Get()) guide->SetGuideActive(false, *this);
}

// What a replay and a rebuild both drop: running flows, the armed booster,
// the level-over and won flags and every frozen cell.
void GameManager::ResetFlowState() {
  // Flows stop before the flags are reset, so none can resume against the new state. _busy is left
  // alone here because both callers hold it.
  StopAllRoutines();
  CancelBooster();
  _lastEliminateResult = false;
  _isGameOver = false;
  _isLevelWon = false;
  _refillFrozen.clear();
  _mergeFlowActive = false;
  _mergeFlowFrozen.clear();
}

void GameManager::ReplayGame() {
  // HandleLevelWin keeps _busy set until the success screen is requested, so a replay asked for
  // during the win zoom is ignored.
  if (_busy) return;
  _busy = true;
  ResetFlowState();
  // Cells without a preset are drawn again from the running generator, so a replay need not repeat
  // the earlier piles. The cells themselves stay, so map and topology are kept.
  InitializeBoardStacks();
  RefreshAllViewsOnce();
  InitializeLevelRuntime();
  if (IGameUILayer* hud = OpenHud()) hud->InitOnGameStart();
  RefreshGuideVisualState();
  _busy = false;
}

void GameManager::ReloadBoardForCurrentLevel() {
  if (_busy) return;
  _busy = true;
  ResetFlowState();
  if (!generator) generator = engine::TheWorld().FindObjectOfType<HexShapeBoardGenerator>();
  if (HexShapeBoardGenerator* g = generator.Get()) {
    // The old board's pieces go back to the pool before its cells go.
    for (const auto& [key, cell] : _cellMap)
      if (BlockBaseScript* view = cell.Get()) view->RenderStacks({}, _prefabLib);
    g->presetTable.reset();
    g->Init();
    g->FitOrthoCameraToBoard(nullptr);
    // The map still holds handles to the old cells, so it is keyed again before anything that
    // walks it.
    BuildCellMap();
    BuildTopology();
    InitializeBoardStacks();
    RefreshAllViewsOnce();
    InitializeLevelRuntime();
    if (IGameUILayer* hud = OpenHud()) hud->InitOnGameStart();
    RefreshGuideVisualState();
  } else {
    engine::LogError(kMissingGenerator);
  }
  _busy = false;
}
