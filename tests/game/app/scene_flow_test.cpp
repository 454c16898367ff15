// The switch between the main menu and level play.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/foundation/object_pool.h"
#include "game/layers/base_layer.h"
#include "game/layers/kit/kit.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/screens/flow/level_manager.h"
#include "game_world.h"

namespace {

using game_test::GameWorld;
using L = Consts::Layer;

// The loading bar: full when the test says so.
class FakeLoadingBar : public BaseLayer<FakeLoadingBar>, public ILoadingBar {
  ENGINE_COMPONENT(FakeLoadingBar)
 public:
  // The test plays the part of loading progress: whoever subscribes through LoadCompleted() gets
  // this very list, so invoking it here is what reports the bar as full.
  engine::Listeners<> completed;
  engine::Listeners<>& LoadCompleted() override { return completed; }
};

// Counts its initialisations, so a test can tell a HUD that was opened and started once from one
// started twice or not at all.
class FakeHud : public BaseLayer<FakeHud>, public IGameStartLayer {
  ENGINE_COMPONENT(FakeHud)
 public:
  int starts = 0;
  void InitOnGameStart() override { ++starts; }
};

class FakeMenu : public BaseLayer<FakeMenu> {
  ENGINE_COMPONENT(FakeMenu)
};

class SceneFlowTest : public ::testing::Test {
 protected:
  SceneFlowTest() {
    // Set before the launch, so the check made by the first frame goes through this counter too
    // instead of the real event code.
    GameData::GetHooks().CheckEventState = [this](GameEventEnum) { ++windowChecks; };
    game.Launch();
    game.Frame();
    // The launch's own check has already counted its windows; from zero, the tests see only what a
    // scene switch adds.
    windowChecks = 0;
    // After the launch, so that the start scene shows no loading bar of its own.
    game.world.RegisterTemplate("Prefabs/Layers/GameLoadLayer", [](engine::Node& root) {
      kit::Stretch(root);
      root.Add<FakeLoadingBar>();
    });
    game.world.RegisterTemplate("Prefabs/Layers/GameUILayer", [](engine::Node& root) {
      kit::Stretch(root);
      root.Add<FakeHud>();
    });
    game.world.RegisterTemplate("Prefabs/Layers/MainLayer", [](engine::Node& root) {
      kit::Stretch(root);
      root.Add<FakeMenu>();
    });
    // An empty node is enough: the tests only look at whether the pool still holds it or has
    // destroyed it.
    game.world.RegisterTemplate("Effects/Spark", [](engine::Node&) {});
    LevelManager::Instance()->OnSceneChanged.AddListener([this](SceneType last, SceneType now) {
      changes.push_back({last, now});
    });
  }

  LevelManager& levels() { return *LevelManager::Instance(); }
  // The scene lookup can give null, which counts as not loaded, just like a scene that is there
  // but has not finished loading.
  bool GameSceneLoaded() {
    engine::Scene* scene = game.world.GetSceneByBuildIndex(LevelManager::GameSceneBuildIndex);
    return scene && scene->IsLoaded();
  }

  GameWorld game;
  int windowChecks = 0;
  std::vector<std::pair<SceneType, SceneType>> changes;
};

// The open menu and the pooled effect are witnesses: a real switch would close the one and clear
// the other, as the next test shows.
TEST_F(SceneFlowTest, ASwitchToTheCurrentSceneOnlyWarns) {
  UIManager::Instance()->Show(L::MainLayer);
  engine::Node* effect = ObjectPool::GetObject("Effects/Spark");
  levels().LoadScene(SceneType::Main, false);
  EXPECT_EQ(game.Logged(engine::LogLevel::Warning, "[LevelManager] 重复加载场景：Main"), 1u);
  EXPECT_TRUE(UIManager::Instance()->IsOpened(L::MainLayer));
  EXPECT_FALSE(effect->IsDestroying());  // the pool was not cleared
  EXPECT_EQ(windowChecks, 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(SceneFlowTest, LevelPlayLoadsOnlyOnceTheLoadingBarIsFullAndReturnsToTheMenu) {
  UIManager::Instance()->Show(L::MainLayer);
  engine::Node* effect = ObjectPool::GetObject("Effects/Spark");
  levels().LoadScene(SceneType::Game, false);
  EXPECT_EQ(levels().SceneType(), SceneType::Game);
  EXPECT_EQ(levels().LastSceneType(), SceneType::Main);
  EXPECT_FALSE(FakeMenu::Exist());
  EXPECT_TRUE(effect->IsDestroying());  // cleared before anything loads
  // One daily-reset check looks at four event windows, so 4 means the switch made exactly one
  // check.
  EXPECT_EQ(windowChecks, 4);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::pair(SceneType::Main, SceneType::Game));

  FakeLoadingBar* bar = FakeLoadingBar::Instance();
  ASSERT_NE(bar, nullptr);
  // Thirty frames pass without the bar's signal, so time alone must not start the load.
  game.Seconds(0.5);
  EXPECT_FALSE(GameSceneLoaded());
  bar->completed.Invoke();
  // The fake bar never closes itself, so the test does it after the signal.
  bar->CloseWithDestory();
  game.Frame();
  EXPECT_TRUE(GameSceneLoaded());
  ASSERT_TRUE(FakeHud::Exist());
  EXPECT_EQ(FakeHud::Instance()->starts, 1);

  levels().LoadScene(SceneType::Main, false);
  EXPECT_FALSE(FakeHud::Exist());
  // The HUD is gone within the call, but the scene's unload is only looked for after a frame.
  game.Frame();
  EXPECT_FALSE(GameSceneLoaded());
  EXPECT_TRUE(FakeMenu::Exist());
  EXPECT_EQ(changes.back(), std::pair(SceneType::Game, SceneType::Main));
}

TEST_F(SceneFlowTest, TheHudOpensAtOnceWhenTheGameSceneIsStillLoaded) {
  // Loaded beside the menu without a switch, so no unload was ever started.
  game.world.LoadScene(LevelManager::GameSceneBuildIndex);
  // Kept to compare after the switch: the same pointer shows that the loaded scene was reused, not
  // replaced.
  engine::Scene* scene = game.world.GetSceneByBuildIndex(LevelManager::GameSceneBuildIndex);
  levels().LoadScene(SceneType::Game, true);  // a brand-new player: no loading bar
  EXPECT_FALSE(FakeLoadingBar::Exist());
  ASSERT_TRUE(FakeHud::Exist());
  EXPECT_EQ(FakeHud::Instance()->starts, 1);
  game.Frame();
  EXPECT_EQ(game.world.GetSceneByBuildIndex(LevelManager::GameSceneBuildIndex), scene);
  EXPECT_EQ(game.Logged(engine::LogLevel::Error, "[LevelManager]"), 0u);
}

}  // namespace
