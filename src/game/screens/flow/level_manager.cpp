/*
 * Moves the player between the start scene and the game scene. LoadScene records the new scene,
 * closes layers and passes on to EnterGame or ReturnToMain. Entering may wait for the loading bar
 * and then for the scene load before ShowGameUI runs; returning may wait for the unload before
 * ShowMainLayer runs. These waits end in callbacks, so LoadScene can return before the new screen
 * is visible.
 */
#include "game/screens/flow/level_manager.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/type_name.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"

std::string_view SceneTypeName(SceneType sceneType) {
  switch (sceneType) {
    case SceneType::Main: return "Main";
    case SceneType::Game: return "Game";
  }
  return {};
}

void LevelManager::LoadScene(::SceneType sceneType, bool skipGameLoadLayer) {
  if (sceneType == sceneType_) {
    engine::LogWarning("[LevelManager] 重复加载场景：" + std::string(SceneTypeName(sceneType)));
    return;
  }
  lastSceneType_ = sceneType_;
  // Changed before any layer closes, so code run by the later steps already sees the new scene.
  sceneType_ = sceneType;
  // A failure while closing layers is logged and the switch goes on.
  try {
    CloseSceneLayers(sceneType);
  } catch (const std::exception& e) {
    engine::LogError(std::string("[LevelManager] 关闭游戏层级时出错: ") + e.what() + "\n" +
                     DemangledTypeName(typeid(e)));
  }
  bool known = true;
  switch (sceneType) {
    case ::SceneType::Game: EnterGame(skipGameLoadLayer); break;
    case ::SceneType::Main: ReturnToMain(); break;
    default:
      engine::LogError("[LevelManager] 未知的场景类型：" + std::to_string(static_cast<int>(sceneType)));
      known = false;
  }
  // As soon as the load or unload has been started, before it completes.
  if (known) ObjectPool::ClearPool();
  GameData::CheckEventsState();
  // Listeners must not count on the game scene being loaded, as its load may still be waiting for
  // the bar.
  OnSceneChanged.Invoke(lastSceneType_, sceneType_);
}

void LevelManager::CloseSceneLayers(::SceneType towards) {
  using L = Consts::Layer;
  UIManager& ui = *UIManager::Instance();
  if (towards == ::SceneType::Game) {
    ui.CloseLayersForSceneSwitch({L::MainLayer, L::GameUILayer});
  } else {
    ui.CloseLayersForSceneSwitch({L::GameUILayer});
  }
}

void LevelManager::EnterGame(bool skipGameLoadLayer) {
  if (skipGameLoadLayer) {
    BeginLoadGameScene();
    return;
  }
  // An open loading bar is reused; its callback is replaced.
  engine::Node* bar = UIManager::Instance()->Show(Consts::Layer::GameLoadLayer, false);
  if (!bar) return;
  if (auto* loading = bar->Get<ILoadingBar>()) {
    // The callbacks hold a handle and test it, because this object may be gone by the time they
    // run.
    const engine::Handle<LevelManager> self(this);
    loading->LoadCompleted().RemoveAllListeners();
    loading->LoadCompleted().AddListener([self] {
      if (self) self->BeginLoadGameScene();
    });
  }
}

void LevelManager::BeginLoadGameScene() {
  engine::World& world = engine::TheWorld();
  if (engine::Scene* scene = world.GetSceneByBuildIndex(GameSceneBuildIndex); scene && scene->IsLoaded()) {
    ShowGameUI();
    return;
  }
  // Memory is freed as objects go, so there is nothing to collect or unload first.
  const engine::Handle<LevelManager> self(this);
  if (!world.LoadSceneAdditiveAsync(GameSceneBuildIndex, [self] {
        if (self) self->ShowGameUI();
      }))
    engine::LogError("[LevelManager] 加载游戏场景失败。");
}

void LevelManager::ShowGameUI() {
  engine::Node* hud = UIManager::Instance()->Show(Consts::Layer::GameUILayer, false);
  if (!hud) return;
  if (auto* game = hud->Get<IGameStartLayer>()) game->InitOnGameStart();
}

void LevelManager::ReturnToMain() {
  engine::World& world = engine::TheWorld();
  const engine::Handle<LevelManager> self(this);
  // Once an unload has started, its callback shows the menu. If the scene is not loaded or the
  // unload cannot start, the menu is shown directly.
  if (engine::Scene* scene = world.GetSceneByBuildIndex(GameSceneBuildIndex); scene && scene->IsLoaded())
    if (world.UnloadSceneAsync(GameSceneBuildIndex, [self] {
          if (self) self->ShowMainLayer();
        }))
      return;
  ShowMainLayer();
}

void LevelManager::ShowMainLayer() { UIManager::Instance()->Show(Consts::Layer::MainLayer, false); }
