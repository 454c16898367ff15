/*
 * Calls each screen folder's registration function in turn with the same world, leaving the actual
 * template paths to those folders.
 */
#include "game/screens/screen_templates.h"

void RegisterScreenTemplates(engine::World& world) {
  RegisterMenuScreens(world);
  RegisterGameUiScreens(world);
  RegisterResultScreens(world);
  RegisterGuideScreens(world);
  RegisterShopScreens(world);
  RegisterDeveloperScreens(world);
  RegisterSettingsScreens(world);
  RegisterSpinWheelScreens(world);
  RegisterRankScreens(world);
  RegisterWinStreakScreens(world);
}
