// The templates of the screens and dialogs, registered under their layer
// paths ("Prefabs/Layers/" + the layer's name), and the screens' plugs into
// the level controller and the foundation. Each screen folder registers its
// own.
#pragma once

namespace engine {
class World;
}

void RegisterScreenTemplates(engine::World& world);

// One a folder.
void RegisterGameUiScreens(engine::World& world);     // game_ui: the in-level HUD
void RegisterResultScreens(engine::World& world);     // results: success, fail, retry, common reward
void RegisterMenuScreens(engine::World& world);       // main: main menu, loading bar, rating prompt
void RegisterGuideScreens(engine::World& world);      // guides: the introductions of obstacles and boosters
void RegisterShopScreens(engine::World& world);       // shop: the free-coins page
void RegisterDeveloperScreens(engine::World& world);  // developer: the developer panel
void RegisterSettingsScreens(engine::World& world);   // settings: settings, language, rating, profile
void RegisterSpinWheelScreens(engine::World& world);  // spinwheel: the spin wheel
void RegisterRankScreens(engine::World& world);       // rank: the leaderboard's join dialog, board and rules
void RegisterWinStreakScreens(engine::World& world);  // winstreak: the ladder, its box popup and rules
