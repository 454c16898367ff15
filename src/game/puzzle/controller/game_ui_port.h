// What the level controller asks of the screens above it: the in-level HUD
// (GameUILayer), the level-1 guide's visuals and the result screens. The
// screens plug in here; while nothing is plugged in, the controller plays
// on and calls nothing.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "game/puzzle/rules/heap_types.h"
#include "game/puzzle/scene/game_guide_visual_controller.h"

class GameManager;

// The HUD while it is open.
class IGameUILayer {
 public:
  virtual ~IGameUILayer() = default;
  virtual void InitOnGameStart() = 0;
  virtual void RefreshMoveTextOnActionStart() = 0;
  virtual void RefreshProgress(bool hasAni) = 0;
  // A goal icon of that colour tag flies from the board to the goal display.
  virtual void PlayTargetIconFly(int color, glm::vec3 worldPosition) = 0;
  virtual void SetBoosterPanel(BoosterType type) = 0;
  virtual void RefreshPropBtnState() = 0;
  virtual void HideGuideFlag() = 0;
};

struct GameUiHooks {
  // The HUD when it is open; null otherwise.
  std::function<IGameUILayer*()> GetOpenHud;
  // Opens the level success screen (UIManager.Show(LevelSuccessLayer)).
  std::function<void()> ShowLevelSuccessLayer;
  // Opens the level fail screen (UIManager.Show(LevelFailLayer)).
  std::function<void()> ShowLevelFailLayer;
};

// The hooks of the current Context.
GameUiHooks& GetGameUiHooks();
// The open HUD, or null.
IGameUILayer* OpenHud();
