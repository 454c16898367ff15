/*
 * Registers the builders of the five result screens under their layers' template paths and fills
 * the two hooks through which the puzzle side opens the win and fail screens.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/layers/ui_manager.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/screens/results/result_templates.h"
#include "game/screens/screen_templates.h"

void RegisterResultScreens(engine::World& world) {
  using Consts::Layer;
  world.RegisterTemplate(Consts::LayerTemplatePath(Layer::LevelSuccessLayer), BuildLevelSuccessLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Layer::LevelFailLayer), BuildLevelFailLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Layer::RetryConfirmLayer), BuildRetryConfirmLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Layer::GameLoadLayer), BuildGameLoadLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Layer::RatingLayer), BuildRatingLayer);

  // Taken by reference: the assignments must reach the shared hooks, and a copy would lose them.
  GameUiHooks& hooks = GetGameUiHooks();
  hooks.ShowLevelSuccessLayer = [] { UIManager::Instance()->Show(Layer::LevelSuccessLayer, false); };
  hooks.ShowLevelFailLayer = [] { UIManager::Instance()->Show(Layer::LevelFailLayer, false); };
}
