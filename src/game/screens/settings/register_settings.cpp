/*
 * Ties the layer paths of the settings, language, review and user head dialogs to their builder
 * functions, which are handed to the world here rather than called.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/screens/screen_templates.h"
#include "game/screens/settings/settings_templates.h"

void RegisterSettingsScreens(engine::World& world) {
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::SetLayer), BuildSetLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::LanguageLayer), BuildLanguageLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::ReviewLayer), BuildReviewLayer);
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::UserHeadLayer), BuildUserHeadLayer);
}
