// The game's two scenes and its templates. The start scene (build index 0)
// stays loaded for the whole run: the UI camera over the backdrop, the
// three canvases, the event system, the service objects, the managers and
// LaunchScript. The game scene (build index 1) is loaded beside it for each
// stay in level play.
#pragma once

namespace engine {
class Scene;
class World;
}  // namespace engine

inline constexpr int kStartSceneBuildIndex = 0;
inline constexpr int kGameSceneBuildIndex = 1;
// The node layer of the backdrop: only the UI camera draws it.
inline constexpr int kBackdropNodeLayer = 30;
// Draw order of the three canvases.
inline constexpr int kNormalCanvasOrder = 0;
inline constexpr int kScreenWidthCanvasOrder = 10;
inline constexpr int kTopCanvasOrder = 20;

void BuildStartScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);
// Both scenes under their build indices.
void RegisterScenes(engine::World& world);
// Every template, under its resource path.
void RegisterTemplates(engine::World& world);
