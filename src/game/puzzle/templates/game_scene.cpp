// The game scene: the board camera looks down at about 60° from in front
// of the board, the generator builds the board under its object, and the
// level controller sets the level up as soon as the scene wakes.
#include <fmt/format.h>

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/world.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_move_ani.h"
#include "game/puzzle/scene/board_raycast.h"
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
  // A quick swell, then a shrink that speeds up as it goes.
  manager.scaleUpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  manager.scaleDownCurve = engine::AnimationCurve({{0, 0, 0, 0.4f}, {1, 1, 2.2f, 0}});

  auto& raycast = world.CreateNode("BoardRaycast").Add<BoardRaycast>();
  raycast.cam = &camera;
  raycast.hitMask = 1u << kBoardNodeLayer;
}
