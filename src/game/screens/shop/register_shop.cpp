/*
 * Registers BuildShopLayer under the template path that ShopLayer's daily rebuild also
 * instantiates from.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/screens/screen_templates.h"
#include "game/screens/shop/shop_layer.h"

void RegisterShopScreens(engine::World& world) {
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::ShopLayer), BuildShopLayer);
}
