/*
 * Registers the HUD's builder under its layer's template path and sets the hook that looks up the
 * open HUD at each call.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/screens/game_ui/game_ui_layer.h"
#include "game/screens/screen_templates.h"

void RegisterGameUiScreens(engine::World& world) {
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::GameUILayer), BuildGameUILayer);
  GetGameUiHooks().GetOpenHud = []() -> IGameUILayer* { return GameUILayer::Instance(); };
}
