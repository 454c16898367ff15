// The scene switch: the start scene (the main menu) and the game scene
// (level play, build index 1, loaded beside it). LoadScene is the only way
// from one to the other; each switch closes the layers of the scene left
// (and any dialog still open, the loading bar aside), clears the object
// pool, re-checks the event windows and raises OnSceneChanged.
#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/listeners.h"
#include "game/foundation/singleton.h"

enum class SceneType { Main = 0, Game = 1 };

// "Main", "Game"; "" for another value.
std::string_view SceneTypeName(SceneType sceneType);

// The loading bar, as the switch and the entry flow see it: it runs
// LoadCompleted when its bar is full. A switch replaces every earlier
// callback; the entry flow adds its own.
class ILoadingBar {
 public:
  virtual ~ILoadingBar() = default;
  virtual engine::Listeners<>& LoadCompleted() = 0;
};

// The HUD, as the switch sees it: told when a level starts.
class IGameStartLayer {
 public:
  virtual ~IGameStartLayer() = default;
  virtual void InitOnGameStart() = 0;
};

class LevelManager : public SingletonMono<LevelManager> {
  ENGINE_COMPONENT(LevelManager)

 public:
  static constexpr int GameSceneBuildIndex = 1;

  // The scene the player is in; Main at launch, although the main menu
  // opens only after the entry flow.
  ::SceneType SceneType() const { return sceneType_; }
  // The scene before the last switch.
  ::SceneType LastSceneType() const { return lastSceneType_; }
  // (last, new), after each switch.
  engine::Listeners<::SceneType, ::SceneType> OnSceneChanged;

  // A switch to the current scene only warns. Towards Game without
  // skipGameLoadLayer, the game scene loads once the loading bar is full.
  void LoadScene(::SceneType sceneType, bool skipGameLoadLayer);

 protected:
  bool DontDestroyOnLoadEnabled() const override { return true; }

 private:
  void CloseSceneLayers(::SceneType towards);
  void EnterGame(bool skipGameLoadLayer);
  void BeginLoadGameScene();
  void ShowGameUI();
  void ReturnToMain();
  void ShowMainLayer();

  ::SceneType sceneType_ = ::SceneType::Main;
  ::SceneType lastSceneType_ = ::SceneType::Main;
};
