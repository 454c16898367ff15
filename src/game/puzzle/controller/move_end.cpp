// The end of every merge and booster use: one move is spent, then the goals
// are checked before the move budget, so the move that meets the last goal
// wins even when it was the last move. A win settles the reward, zooms the
// board out and opens the success screen; a fail breaks the win streak and
// opens the fail screen, which may revive the level with more moves.
#include <fmt/format.h>

#include <algorithm>

#include "engine/motion/tween_values.h"
#include "engine/scene/camera.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/puzzle/scene/hex_board_generator.h"
#include "game/services/analytics_events.h"

namespace {

constexpr std::string_view kLevelEndUploadedKey = RecordDataManager::Keys::NewUserLevelEndUploaded;

}  // namespace

void GameManager::HandleMoveEnd() {
  if (_isGameOver || !GameDataManager::Exists()) return;
  GameDataManager& data = Data();
  data.ConsumeMove();
  if (IGameUILayer* hud = OpenHud()) hud->RefreshProgress(true);
  if (data.IsGoalCompleted()) HandleLevelWin();
  else if (data.RemainingMoves <= 0) HandleLevelFail();
}

void GameManager::HandleLevelWin() {
  if (_isGameOver) return;
  _isGameOver = true;
  _isLevelWon = true;
  AnalyticsEvents::GameSuccess(Data().CurrentLevel, Data().GetLevelElapsedSeconds());
  TrackNewUserLevelEndOnce("success");
  _busy = true;
  Data().SettleLevelWin();
  StartRoutine(CoPlayWinAnimationAndShowResult());
}

engine::Routine GameManager::CoPlayWinAnimationAndShowResult() {
  // The board's camera: the main camera of the whole game is the UI's.
  engine::Handle<engine::Camera> camera(engine::Camera::Main());
  if (HexShapeBoardGenerator* g = generator.Get(); g && g->targetCamera) camera = g->targetCamera;
  const float d = std::max(winAnimationDuration, 0.1f);
  if (AudioScript::Exists()) AudioScript::Instance()->playSound("com_game-2", 1, false, false);
  if (camera && camera->orthographic) {
    OnLevelSuccess.Invoke();
    const float from = camera->orthographicSize;
    engine::Tween zoom = engine::TweenFromTo(from, from + std::max(winCameraOrthoSizeAdd, 0.0f), d,
                                             [camera](float size) {
                                               if (engine::Camera* c = camera.Get()) c->orthographicSize = size;
                                             })
                             .SetEase(engine::Ease::Linear)
                             .SetLink(camera->GetNode());
    co_await engine::WaitForTween(zoom);
  } else {
    co_await engine::WaitSeconds(d);
  }
  if (const GameUiHooks* hooks = engine::Context::Current().FindService<GameUiHooks>();
      hooks && hooks->ShowLevelSuccessLayer)
    hooks->ShowLevelSuccessLayer();
  _busy = false;
}

void GameManager::HandleLevelFail() {
  if (_isGameOver) return;
  _isGameOver = true;
  AnalyticsEvents::GameFail(Data().CurrentLevel, Data().GetLevelElapsedSeconds());
  TrackNewUserLevelEndOnce("fail");
  if (const LiveFeatureHooks& hooks = GetLiveFeatureHooks(); hooks.InteruptWin) hooks.InteruptWin();
  if (const GameUiHooks* hooks = engine::Context::Current().FindService<GameUiHooks>();
      hooks && hooks->ShowLevelFailLayer)
    hooks->ShowLevelFailLayer();
}

void GameManager::InteruptWinUnlessWon() {
  if (IsWonLevelOnBoard()) return;
  if (const LiveFeatureHooks& hooks = GetLiveFeatureHooks(); hooks.InteruptWin) hooks.InteruptWin();
}

void GameManager::Revive(int extraMoves) {
  if (!GameDataManager::Exists()) return;
  _isGameOver = false;
  GameDataManager& data = Data();
  if (extraMoves > 0) {
    data.RemainingMoves = std::max(0, data.RemainingMoves + extraMoves);
    data.TotalMoves = std::max(data.TotalMoves, data.RemainingMoves);
  }
  if (IGameUILayer* hud = OpenHud()) hud->RefreshProgress(true);
}

void GameManager::TrackNewUserLevelEndOnce(std::string_view method) {
  if (!RecordDataManager::Exists()) return;
  RecordDataManager* records = RecordDataManager::Instance();
  if (records->GetInt(kLevelEndUploadedKey, 0) == 1) return;
  AnalyticsEvents::NewUserLevelEnd(method);
  records->SetInt(kLevelEndUploadedKey, 1);
}
