/*
 * Registers BuildSpinWheelLayer under the wheel's template path, from which the world can
 * instantiate the screen.
 */
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/screens/screen_templates.h"
#include "game/screens/spinwheel/spin_wheel_layer.h"

void RegisterSpinWheelScreens(engine::World& world) {
  world.RegisterTemplate(Consts::LayerTemplatePath(Consts::Layer::SpinWheelLayer), BuildSpinWheelLayer);
}
