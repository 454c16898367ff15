/*
 * Gives the world the builder of the developer panel under its template path.
 */
#include <string>

#include "engine/scene/world.h"
#include "game/screens/developer/gm_layer.h"
#include "game/screens/screen_templates.h"

void RegisterDeveloperScreens(engine::World& world) {
  world.RegisterTemplate(std::string(kGMLayerTemplatePath), BuildGMLayer);
}
