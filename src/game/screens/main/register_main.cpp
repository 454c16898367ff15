/*
 * Registers the builders of the main menu, the common reward display and the development layer
 * with the world, each under its template path, so the world can build them by path.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/screens/main/development_layer.h"
#include "game/screens/main/main_layer.h"
#include "game/screens/main/show_common_reward_layer.h"
#include "game/screens/screen_templates.h"

void RegisterMenuScreens(engine::World& world) {
  using L = Consts::Layer;
  world.RegisterTemplate(Consts::LayerTemplatePath(L::MainLayer), BuildMainLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(L::ShowCommonRewardLayer), BuildShowCommonRewardLayer);
  world.RegisterTemplate(std::string(DevelopmentLayer::kTemplatePath), BuildDevelopmentLayer);
}
