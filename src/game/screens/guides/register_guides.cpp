/*
 * Ties two layers' template paths to their build functions, so that the world can build either
 * guide by path once RegisterGuideScreens has run.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/screens/guides/special_block_guide_layer.h"
#include "game/screens/guides/unlock_prop_layer.h"
#include "game/screens/screen_templates.h"

void RegisterGuideScreens(engine::World& world) {
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::SpecialBlockGuideLayer), BuildSpecialBlockGuideLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::UnlockPropLayer), BuildUnlockPropLayer);
}
