// The level controller: one component of the game scene, living exactly as
// long as it. It owns the board tables every flow works on (the cell views
// by key, the starting piles, the board's shape with its neighbours and row
// ids), the level's flags and the tuning of the merge, pop, refill and win
// animations, and runs the flows as routines on itself: tap and merge,
// clearing, gravity and refill, obstacles, boosters, move end. Stopping its
// routines cancels any flow in progress. Each flow lives in the file named
// for it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/motion/curve.h"
#include "engine/ui/listeners.h"
#include "game/foundation/singleton.h"
#include "game/puzzle/data/game_data_manager.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/clear_rules.h"
#include "game/puzzle/rules/obstacle_rules.h"
#include "game/puzzle/rules/refill_planner.h"
#include "game/puzzle/scene/block_prefab_library.h"
#include "game/puzzle/tables/heap_init_config.h"

class BlockBaseScript;
class HexShapeBoardGenerator;
class GameGuideVisualController;

// The controller's generator is seeded from the Context's, so a seed gives
// the same level everywhere.
uint64_t NewControllerSeed();

class GameManager : public SingletonMono<GameManager> {
  ENGINE_COMPONENT(GameManager)

 public:
  using DirNbs = ::DirNbs;
  using PieceList = std::vector<engine::Handle<engine::Node>>;
  // One planned move of a refill wave, with the pieces it carries.
  struct MovePlan : ::MovePlan {
    PieceList blocks;  // a moved pile's pieces, bottom first
  };
  struct EliminateOptions {
    bool playMergeEffects = false;
    bool applyObstacleSplash = false;
    bool instantRemoveWoodObstacle = false;
  };

  static constexpr std::string_view fallEffectPath = "Prefabs/Effects/EF_xiaochu1";
  static constexpr std::string_view burstEffectPath = "Prefabs/Effects/EF_xiaochu2";

  // Scene values, in declared order.
  engine::Handle<HexShapeBoardGenerator> generator;
  int TargetLevel = 1;
  float mergeFlyDuration = 0.25f;  // seconds
  float mergeStagger = 0.03f;      // seconds between two flights' starts
  float mergeArcHeight = 0.25f;    // world units
  float mergeFlipDegrees = 180;
  float refillMoveDuration = 0.25f;    // seconds, shortest refill path
  float refillMoveSpeed = 4;           // world units per second
  float refillMaxMoveDuration = 0.6f;  // seconds; 0 or less: no limit
  float spawnExtraRows = 1;            // row steps above the board new piles start
  int eliminateThreshold = kEliminateThreshold;
  float endSclae = 0.1f;
  float eliminateScaleUpDuration = 0.08f;
  float eliminateScaleDownDuration = 0.12f;
  float eliminateScaleUpMultiplier = 1.2f;
  float startScaleDowneMultiplier = 1.1f;
  float blockGap = 0.1f;
  float scaleDownGap = 0.01f;
  int fastEliminateThreshold = 30;
  float fastEliminateSpeedMultiplier = 1.6f;
  engine::AnimationCurve scaleUpCurve;
  engine::AnimationCurve scaleDownCurve;
  float eliminateEffectDuration = 0.6f;
  float winAnimationDuration = 3;
  float winCameraOrthoSizeAdd = 1;
  engine::Handle<GameGuideVisualController> guideVisualController;
  // Raised when the win animation starts.
  engine::Listeners<> OnLevelSuccess;

  // Entry points.
  GameDataManager& Data() const { return GameDataManager::Instance(); }
  bool IsBusy() const { return _busy; }
  bool IsGameOver() const { return _isGameOver; }
  // A level controller exists and its level has been won (from the win
  // until it starts again).
  static bool IsWonLevelOnBoard() { return Exists() && Instance()->_isLevelWon; }
  // Ends the win streak for a level the player leaves or starts over; a
  // level already won keeps its streak, since its win has counted.
  static void InteruptWinUnlessWon();
  BoosterType ArmedBooster() const { return _armedBooster; }
  bool IsGuideRunning() const { return _isGuideRunning; }
  // The cell at (col, row); note the argument order, row first. Null when
  // there is none.
  BlockBaseScript* TryGetCell(int row, int col) const;
  void ReplayGame();
  void ReloadBoardForCurrentLevel();
  void OnClickBlock(BlockBaseScript* block);
  void ArmBooster(BoosterType type);
  void CancelBooster();
  void HandleLevelWin();
  void Revive(int extraMoves);

  // What the board holds, for the HUD, the guide and the tools.
  const engine::OrderedMap<CellKey, engine::Handle<BlockBaseScript>>& CellMap() const { return _cellMap; }
  const BoardTopology& Board() const { return _topology; }
  PileMap ReadPiles() const;
  bool IsFrozen(const CellKey& k) const { return _refillFrozen.count(k) != 0; }
  size_t FrozenCount() const { return _refillFrozen.size(); }

  static void TrackNewUserLevelEndOnce(std::string_view method);
  // Seconds an effect runs: particles (duration, start delay, lifetime),
  // animator clips, animation clip.
  static float GetEffectDuration(const engine::Node* effect);

 protected:
  void Initialize() override;

 private:
  // setup.cpp
  bool BuildCellMap();
  void BuildTopology();
  void InitializeBoardStacks();
  void RefreshAllViewsOnce();
  void InitializeLevelRuntime();
  static bool EvaluateShouldRunGuide();
  void RefreshGuideVisualState();
  void TryCompleteGuideOnFirstInteraction();
  void ResetFlowState();
  void Freeze(const CellKey& k) { _refillFrozen.insert(k); }
  void Unfreeze(const CellKey& k) { _refillFrozen.erase(k); }
  BlockBaseScript* CellOf(const CellKey& k) const;
  engine::Node* EffectParent();

  // merge.cpp
  engine::Routine CoClickFlow(engine::Handle<BlockBaseScript> clicked);
  bool CanMergeTopRun(BlockBaseScript* clicked);
  static bool IsTopBlockObstacle(BlockBaseScript* cell);
  engine::Routine CoMergeTopRun(engine::Handle<BlockBaseScript> clicked, std::function<void()> onExtracted);
  engine::Routine CoFlyFlipTo(engine::Handle<engine::Node> block, glm::vec3 dstWorld, float duration, float height,
                              float flipDeg, std::function<void()> onArrive);
  static float SmoothStep(float x) { return x * x * (3 - 2 * x); }

  // clear.cpp
  engine::Routine CoEliminateCascade(bool reFill);
  engine::Routine CoPlayScaleEliminate(std::vector<PieceList> groups, EliminateOptions options);
  struct PopBatch;
  engine::Routine CoPopQueue(std::shared_ptr<PopBatch> batch, PieceList group, float speed);
  void ApplyEliminationProgress(const engine::OrderedMap<int, int>& eliminatedCounts);
  float ResolveEliminateSpeedMultiplier(int blockCount) const;
  float GetEliminateQueueTotalDuration(int blockCount, float speedMultiplier) const;
  engine::Node* PlayMergeEliminateEffects_ReturnFalling(const PieceList& run, float totalEliminateDuration);
  bool TryGetEliminateEffectPositions(const PieceList& run, glm::vec3& start, glm::vec3& end) const;
  void SpawnBurstAt(glm::vec3 pos);

  // refill.cpp
  engine::Routine CoRefillPlanned();
  engine::Routine CoRefillPlanned_Wrap(std::function<void()> onDone);
  engine::Routine CoRefillIfBoardNeeds();
  bool HasAnyEmptyCellsOnBoard();
  bool HasTopRowEmptyCellsOnBoard();

  // path_animation.cpp
  void StartMoveStackPathTween(const CellKey& startKey, const std::vector<CellKey>& pathKeys, const PieceList& blocks,
                               float baseDuration, std::function<void()> onDone);
  void StartSpawnStackPathTween(const std::vector<CellKey>& pathKeys, const std::vector<HeapStack>& stacks,
                                int deferredTopObstacleId, float spawnZ, float baseDuration,
                                std::function<void()> onDone);
  float ResolvePathDuration(float length, float baseDuration) const;
  static float ResolveBlockMoveResetDuration();

  // obstacles.cpp
  HitMap CollectObstacleHits(const std::vector<PieceList>& groups);
  void ApplyObstacleHits(const HitMap& hitsByCell);
  void ApplyObstacleHitGoalProgress(const ObstacleCounts& hitGoalCounts);
  static void PlayObstacleEliminateSound(const ObstacleConfigData* obstacleConfig);
  static bool IsWoodObstacleBlock(const engine::Node* tr);
  void TryReduceSpawnObstacleGoalProgress(int obstacleId, const ObstacleConfigData* obstacleConfig);
  void SpawnTopObstacleBlock(BlockBaseScript* cell, int obstacleId);
  engine::Routine CoCollectBottomDropObstacle108();
  engine::Routine CoRecycleBottomBottleAfterDelay(engine::Handle<engine::Node> bottle, float iconFlyDelay,
                                                  std::function<void()> onFinish);

  // boosters.cpp
  engine::Routine CoUseBooster(BoosterType booster, engine::Handle<BlockBaseScript> clicked);
  bool TryConsumeBooster(BoosterType booster);
  // The pieces of the rules' groups on the views, each top piece first.
  std::vector<PieceList> PiecesOf(const std::vector<ClearGroup>& groups);
  engine::Routine CoPlayBoosterEffect(BoosterType booster, engine::Handle<BlockBaseScript> clicked);
  static engine::Routine CoPlayDelayedEffect(std::string effectPath, glm::vec3 effectPosition,
                                             engine::Handle<engine::Node> parent, float delay);

  // move_end.cpp
  void HandleMoveEnd();
  void HandleLevelFail();
  engine::Routine CoPlayWinAnimationAndShowResult();

  HeapInitConfig _heapInitConfig;
  BlockPrefabLibrary _prefabLib;
  engine::OrderedMap<CellKey, engine::Handle<BlockBaseScript>> _cellMap;
  engine::OrderedMap<CellKey, std::vector<HeapStack>> _initialStacks;
  BoardTopology _topology;  // the neighbour table and the row ids
  float _dx = 0;
  float _dz = 0;
  engine::Random _rng{NewControllerSeed()};
  int _spawnedHeapsSinceLastObstacle = 0;
  bool _busy = false;
  bool _lastEliminateResult = false;
  bool _isGameOver = false;
  bool _isLevelWon = false;
  BoosterType _armedBooster = BoosterType::None;
  engine::Handle<BlockBaseScript> _lastMergeTarget;
  std::unordered_set<CellKey> _refillFrozen;
  bool _isGuideRunning = false;
  // A merge runs: the cells frozen for it, cleared cells included, which
  // it unfreezes once its background refill is over.
  bool _mergeFlowActive = false;
  std::vector<CellKey> _mergeFlowFrozen;
};
