// The puzzle's templates and its scene. Templates are registered under
// their resource paths: the cell "Prefabs/Board/Block_base", the pieces
// "block_/block_1" to "block_/block_11", the obstacles "block_/block_101",
// 102, 103 and 108, and the effects under "Prefabs/Effects/". The game
// scene holds the board camera, the board generator, the stack path
// animation config, the level controller and the tap ray-caster.
#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Node;
class Scene;
class World;
}  // namespace engine

inline constexpr std::string_view kCellTemplatePath = "Prefabs/Board/Block_base";
// Node layer of the board: the board camera draws only this one.
inline constexpr int kBoardNodeLayer = 0;

void RegisterPuzzleTemplates(engine::World& world);
// The game scene's contents, built into the scene being loaded.
void BuildPuzzleScene(engine::Scene& scene);
// A world that plays levels without the screens (the level bot, the
// benchmarks, the board tests): start scene 0 with the records and the
// object pool, then `alsoAtStart`; game scene 1; the templates.
void RegisterPuzzleOnlyScenes(engine::World& world, std::function<void()> alsoAtStart = {});

// Templates, each building its object under `root`.
void BuildCellTemplate(engine::Node& root);
void BuildPieceTemplate(engine::Node& root, int color);
void BuildWoodTemplate(engine::Node& root);
void BuildRootsTemplate(engine::Node& root, int obstacleId);
void BuildBottleTemplate(engine::Node& root);
void RegisterEffectTemplates(engine::World& world);
