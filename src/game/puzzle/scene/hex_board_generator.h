// The board generator: turns the current level's board preset into cell
// objects on a hex lattice under its own object, records each preset
// cell's starting pile, centres the board over the world origin and fits
// the orthographic board camera to it with room for the HUD above and
// below. It refits when the screen or camera size changes and plays the
// board's closing effect when the level is won.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/motion/tween.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "game/foundation/object_pool.h"
#include "game/puzzle/rules/cell_key.h"
#include "game/puzzle/rules/heap_types.h"
#include "game/puzzle/tables/board_preset.h"

class BlockBaseScript;

class HexShapeBoardGenerator : public engine::Component {
  ENGINE_COMPONENT(HexShapeBoardGenerator)
 public:
  using StackMap = engine::OrderedMap<CellKey, std::vector<HeapStack>>;

  std::optional<BoardCellPresetTable> presetTable;  // none: Init loads the current level's
  float hexDiameter = 0.85f;
  float gap = 0.05f;
  std::optional<Prefab> blockBasePrefab;        // the cell template
  engine::Handle<engine::Camera> targetCamera;  // none: the main camera
  bool autoFitCameraOnInit = true;
  bool autoFitOnResolutionChange = true;
  float cameraPadding = 1.08f;
  float resolutionCheckInterval = 0.2f;  // seconds
  bool logCameraFit = false;
  bool useUiPixelPadding = true;
  float uiTopPaddingPx = 210;
  float uiBottomPaddingPx = 270;
  bool scaleUiPaddingWithResolution = true;
  float uiPaddingReferenceHeight = 1280;
  bool useBoardOffsetPx = true;
  float boardOffsetUpPx = 0;
  float levelSuccessRotateDuration = 10;  // seconds of the closing spin
  float levelSuccessPileClearInterval = 0.2f;
  int levelSuccessPileClearBatchSize = 5;

  // The built cells by column (columns ascending), each top row first.
  std::vector<std::vector<engine::Handle<BlockBaseScript>>> Board;
  const StackMap& InitialStacks() const { return _initialStacks; }

  // Builds the board, recentres it, notes the screen and fits the camera.
  void Init();
  // cam, else targetCamera, else the main camera. False when nothing was
  // fitted (no camera, a perspective one, or no board).
  bool FitOrthoCameraToBoard(engine::Camera* cam);
  void CheckResolutionAndRefit();
  // The closing effect: a full turn of the board in 10 s while the piles
  // shrink away one after another.
  void PlayLevelSuccessBoardFx();

  // The box around the board's active renderers (else its cells); none for
  // an empty board. The camera frames it as it is at each fit: at set-up the
  // cells alone, at a refit the piles standing on them too.
  std::optional<engine::Bounds> BoardBounds() const;
  float Radius() const { return _radius; }
  float Dx() const { return _dx; }
  float Dz() const { return _dz; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void GenerateFromPreset();
  void Recentre();
  void CacheResolutionState(engine::Camera* cam);
  static float GetCameraAspect(const engine::Camera* cam);
  engine::Camera* ResolveCamera(engine::Camera* cam) const;
  void BindLevelSuccess();

  StackMap _initialStacks;
  float _radius = 0, _dx = 0, _dz = 0;
  engine::Sequence _levelSuccessSequence;
  int _lastScreenW = 0, _lastScreenH = 0;
  float _lastCamAspect = 0, _lastCamPixelW = 0, _lastCamPixelH = 0;
  uint64_t levelSuccessSubscription_ = 0;
};
