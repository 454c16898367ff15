// What the player sees first: a brand-new player goes straight into level 1
// once the loading bar is full, everybody else to the main menu, and the
// decision is made once a launch.
#include <gtest/gtest.h>

#include "../main/menu_world.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/kit/kit.h"
#include "game/layers/ui_manager.h"
#include "game/screens/flow/entry_flow_controller.h"
#include "game/screens/flow/level_manager.h"
#include "game/screens/main/main_layer.h"

namespace {

using game_test::GameWorld;

// The start-up loading bar: full when the test says so.
class StandInLoadingBar : public BaseLayer<StandInLoadingBar>, public ILoadingBar {
  ENGINE_COMPONENT(StandInLoadingBar)
 public:
  engine::Listeners<> completed;
  engine::Listeners<>& LoadCompleted() override { return completed; }
};

struct EntryWorld {
  // With `loadingBar`, the start scene shows one at launch.
  explicit EntryWorld(bool loadingBar, std::optional<int> isFirstOpen = std::nullopt)
      : game(std::string(TUMBLECOMB_SOURCE_DIR) + "/assets") {
    const std::string path = Consts::LayerTemplatePath(Consts::Layer::GameLoadLayer);
    if (loadingBar) {
      game.world.RegisterTemplate(path, [](engine::Node& root) {
        kit::Stretch(root);
        root.Add<StandInLoadingBar>();
      });
    } else {
      game.world.RegisterTemplate(path, [](engine::Node& root) { kit::Stretch(root); });  // no bar in it
    }
    if (isFirstOpen) RecordDataManager::Instance()->SetInt(RecordDataManager::Keys::IsFirstOpen, *isFirstOpen);
    game.Launch(true);
    game.Frame();
  }
  int IsFirstOpen() { return RecordDataManager::Instance()->GetInt(RecordDataManager::Keys::IsFirstOpen, 1); }
  SceneType Scene() { return LevelManager::Instance()->SceneType(); }
  size_t Sent(std::string_view name) {
    size_t n = 0;
    for (auto& call : game.host->TakeCalls())
      n += (call.method == "trackEvent" || call.method == "trackBundleEvent") && menu_test::FirstArgIs(call, name);
    return n;
  }
  GameWorld game;
};

TEST(EntryFlow, ABrandNewPlayerGoesStraightIntoLevelOneOnceTheBarIsFull) {
  EntryWorld world(true);
  StandInLoadingBar* bar = StandInLoadingBar::Instance();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(EntryFlowController::HasHandledEntry());
  EXPECT_EQ(world.IsFirstOpen(), 1);
  bar->completed.Invoke();
  EXPECT_EQ(world.IsFirstOpen(), 0);
  EXPECT_EQ(world.Scene(), SceneType::Game);
  EXPECT_FALSE(MainLayer::Exist());  // so no pop-up check ran
  EXPECT_EQ(world.Sent("NewUserFirstOpen"), 1u);

  // Attached again or fired again, nothing more happens.
  EntryFlowController::AttachToGameLoadLayer();
  bar->completed.Invoke();
  EntryFlowController::HandleEntry();
  EXPECT_EQ(world.Sent("NewUserFirstOpen"), 0u);
  EXPECT_EQ(world.Scene(), SceneType::Game);
}

TEST(EntryFlow, AReturningPlayerGetsTheMenuAtOnceWithoutALoadingBar) {
  EntryWorld world(false, 0);
  EXPECT_TRUE(EntryFlowController::HasHandledEntry());
  EXPECT_EQ(world.Scene(), SceneType::Main);
  ASSERT_TRUE(MainLayer::Exist());
  engine::Node* menu = &MainLayer::Instance()->GetNode();
  EXPECT_EQ(world.Sent("NewUserFirstOpen"), 0u);
  EntryFlowController::AttachToGameLoadLayer();
  EntryFlowController::HandleEntry();
  world.game.Frame();
  EXPECT_EQ(&MainLayer::Instance()->GetNode(), menu);
  EXPECT_EQ(world.IsFirstOpen(), 0);
}

}  // namespace
