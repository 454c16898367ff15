// The start scene with the shipped tables and texts (no atlases), for the
// main menu and its pop-ups: records set before the launch, the live
// features' hooks as a test plugs them, and a stand-in rating prompt.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../app/game_world.h"
#include "engine/ui/event_system.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/kit/kit.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/main/main_layer.h"

namespace menu_test {

// The rating prompt, as far as the menu sees it: a layer that opens.
class StandInRating : public BaseLayer<StandInRating> {
  ENGINE_COMPONENT(StandInRating)
};

// Whether a host call's first argument is that text (an event's name).
inline bool FirstArgIs(const desktop::HostCall& call, std::string_view text) {
  if (call.args.empty()) return false;
  const auto* name = std::get_if<std::string>(&call.args[0].value);
  return name && *name == text;
}

class MenuWorld {
 public:
  using Records = std::vector<std::pair<std::string_view, int>>;

  explicit MenuWorld(Records records = {}) : game(std::string(TUMBLECOMB_SOURCE_DIR) + "/assets") {
    game.world.RegisterTemplate("Prefabs/Layers/RatingLayer", [](engine::Node& root) {
      kit::Stretch(root);
      root.Add<StandInRating>();
    });
    RecordDataManager& store = *RecordDataManager::Instance();
    store.SetInt(RecordDataManager::Keys::IsFirstOpen, 0);
    for (const auto& [key, value] : records) store.SetInt(key, value);
    game.Launch();
    game.Frame();
  }

  // The menu, made as the entry flow makes it.
  MainLayer& OpenMenu() {
    UIManager::Instance()->Show(Consts::Layer::MainLayer);
    MainLayer* menu = MainLayer::Instance();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  LiveFeatureHooks& live() { return GetLiveFeatureHooks(); }
  RecordDataManager& records() { return *RecordDataManager::Instance(); }
  // The analytics events of that name since the last look.
  size_t Events(std::string_view name) {
    size_t n = 0;
    for (auto& call : game.host->TakeCalls())
      n += (call.method == "trackBundleEvent" || call.method == "trackEvent") && FirstArgIs(call, name);
    return n;
  }

  game_test::GameWorld game;
};

}  // namespace menu_test
