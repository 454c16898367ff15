// The game scene: the board camera looks down at about 60° from in front
// of the board, the generator builds the board under its object, and the
// level controller sets the level up as soon as the scene wakes.
#include <fmt/format.h>

#include <cmath>

#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/record_data_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_move_ani.h"
#include "game/puzzle/scene/board_raycast.h"
#include "game/puzzle/scene/game_guide_visual_controller.h"
#include "game/puzzle/scene/hex_board_generator.h"
#include "game/puzzle/templates/puzzle_templates.h"

namespace {

constexpr float kCameraPitch = 60;     // degrees below the horizon
constexpr float kCameraDistance = 20;  // world units from the board's centre

engine::Camera& AddBoardCamera(engine::World& world) {
  engine::Node& node = world.CreateNode("BoardCamera");
  node.SetEulerAngles({kCameraPitch, 0, 0});
  node.SetPosition(-node.Forward() * kCameraDistance);
  auto& camera = node.Add<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5;
  camera.nearClip = 0.3f;
  camera.farClip = 100;
  camera.depth = 0;  // over the backdrop, under the UI
  camera.cullingMask = 1u << kBoardNodeLayer;
  return camera;
}

// The level-1 guide: a dark veil level with the board just above its
// shorter piles (five pieces, 0.5 world units), and the piles that the
// flagged tap merges lifted through it. The veil is wide enough to dim the
// whole view; it sits at the scene root so that the camera fit ignores it.
constexpr float kGuideMaskHeight = 0.55f;
constexpr float kGuideRaise = 0.62f;  // a lifted cell's socket clears the veil
constexpr float kGuideMaskSize = 80;

engine::MeshId GuideMaskMesh() {
  struct Registered {
    engine::MeshId mesh;
  };
  auto& ctx = engine::Context::Current();
  if (auto* found = ctx.FindService<Registered>()) return found->mesh;
  auto reg = std::make_unique<Registered>();
  reg->mesh = ctx.Service<engine::Graphics>().AddMesh(engine::BuildQuad({kGuideMaskSize, kGuideMaskSize}));
  const engine::MeshId mesh = reg->mesh;
  ctx.SetService(std::move(reg));
  return mesh;
}

GameGuideVisualController& AddGuideVisuals(engine::World& world) {
  engine::Node& node = world.CreateNode("GameGuideVisualController");
  auto& guide = node.Add<GameGuideVisualController>();
  engine::Node& mask = world.CreateNode("GuideMask");
  mask.SetLayer(kBoardNodeLayer);
  mask.SetPosition({0, kGuideMaskHeight, 0});
  mask.SetEulerAngles({90, 0, 0});  // the quad faces up
  auto& veil = mask.Add<engine::MeshRenderer>();
  veil.mesh = GuideMaskMesh();
  veil.material.lit = false;
  veil.material.baseColor = engine::ColorFromHex(0x120828);
  veil.material.alpha = 0.62f;
  mask.SetActive(false);
  guide.guideMask = &mask;
  // Level 1's flagged pile (row 2, column 2) and the two red piles that its
  // first tap gathers onto it: ten reds, a full run that clears at once.
  guide.raisedCells = {{.row = 2, .col = 2}, {.row = 1, .col = 2}, {.row = 1, .col = 3}};
  guide.raisedOffsetY = kGuideRaise;
  return guide;
}

}  // namespace

void RegisterPuzzleTemplates(engine::World& world) {
  world.RegisterTemplate(std::string(kCellTemplatePath), BuildCellTemplate);
  for (int color = 1; color <= 11; ++color)
    world.RegisterTemplate(fmt::format("block_/block_{}", color),
                           [color](engine::Node& root) { BuildPieceTemplate(root, color); });
  world.RegisterTemplate("block_/block_101", BuildWoodTemplate);
  world.RegisterTemplate("block_/block_102", [](engine::Node& root) { BuildRootsTemplate(root, 102); });
  world.RegisterTemplate("block_/block_103", [](engine::Node& root) { BuildRootsTemplate(root, 103); });
  world.RegisterTemplate("block_/block_108", BuildBottleTemplate);
  RegisterEffectTemplates(world);
}

void BuildPuzzleScene(engine::Scene&) {
  engine::World& world = engine::TheWorld();
  engine::Camera& camera = AddBoardCamera(world);

  engine::Node& board = world.CreateNode("HexShapeBoardGenerator");
  auto& generator = board.Add<HexShapeBoardGenerator>();
  generator.blockBasePrefab = Prefab{std::string(kCellTemplatePath)};
  generator.targetCamera = &camera;

  world.CreateNode("BlockMoveAniConfig").Add<BlockMoveAniConfig>();

  engine::Node& controller = world.CreateNode("GameManager");
  auto& manager = controller.Add<GameManager>();
  manager.generator = &generator;
  manager.guideVisualController = &AddGuideVisuals(world);
  // A quick swell, then a shrink that speeds up as it goes.
  manager.scaleUpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  manager.scaleDownCurve = engine::AnimationCurve({{0, 0, 0, 0.4f}, {1, 1, 2.2f, 0}});

  auto& raycast = world.CreateNode("BoardRaycast").Add<BoardRaycast>();
  raycast.cam = &camera;
  raycast.hitMask = 1u << kBoardNodeLayer;
}

void RegisterPuzzleOnlyScenes(engine::World& world, std::function<void()> alsoAtStart) {
  world.RegisterScene(0, "Start", [alsoAtStart = std::move(alsoAtStart)](engine::Scene&) {
    engine::TheWorld().CreateNode("RecordDataManager").Add<RecordDataManager>();
    engine::TheWorld().CreateNode("ObjectPool").Add<ObjectPool>();
    if (alsoAtStart) alsoAtStart();
  });
  world.RegisterScene(1, "Game", BuildPuzzleScene);
  RegisterPuzzleTemplates(world);
}
