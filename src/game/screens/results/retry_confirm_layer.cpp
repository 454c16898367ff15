/*
 * Runs the confirmation dialog from its opening to the action it guards. Initialize wires the
 * buttons and calls Refresh, which works out what is at stake and so how many presses are needed;
 * RefreshWithParms can then switch between the two panels. Both press handlers count in
 * cur_close_count, redraw the tips while more presses are needed, and hand the final action to
 * Confirm, which plays the closing animation first. The handlers share isClickClose, which is set
 * here and not cleared again.
 */
#include "game/screens/results/retry_confirm_layer.h"

#include "engine/core/log.h"
#include "engine/graphics/sprite.h"
#include "game/foundation/atlas_util.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/flow/level_manager.h"
#include "game/services/analytics_events.h"

namespace {

// An unset hook counts as an event that is not running.
bool IsEventActived(GameEventEnum event) {
  const auto& hook = GetLiveFeatureHooks().IsEventActived;
  return hook && hook(event);
}

bool HookSays(const std::function<bool()>& hook) { return hook && hook(); }

// The leaderboard warning's icon: the seasonal board's own piece while one runs.
const engine::Sprite* RankTipSprite() {
  // Halloween is tested first, so it wins if both seasons are active. A missing atlas or sprite
  // falls through to the common coin.
  std::string_view name = "Quon_Coin";
  if (IsEventActived(GameEventEnum::rank_halloween)) name = "Quon_HalloweenCoin";
  else if (IsEventActived(GameEventEnum::rank_Christmas)) name = "Quon_SantaRedPiece";
  if (const engine::SpriteAtlas* atlas = AtlasUtil::GetAtlas_game())
    if (const engine::Sprite* sprite = atlas->Find(name)) return sprite;
  return kit::CommonSprite(kit::sprite::Coin);
}

}  // namespace

void InteruptWinStreak() {
  if (GameManager::IsWonLevelOnBoard()) return;
  engine::LogInfo("战斗失败，累计连胜清0");
  GameManager::InteruptWinUnlessWon();
}

void RetryConfirmLayer::Initialize() {
  // The listeners hold a handle and test it at each press instead of relying on a raw this.
  const engine::Handle<RetryConfirmLayer> self(this);
  auto bind = [&](engine::Handle<engine::Button>& button, void (RetryConfirmLayer::*handler)()) {
    if (button)
      button->onClick.AddListener(Id(), [self, handler] {
        if (self) (self.Get()->*handler)();
      });
  };
  bind(btn_retry, &RetryConfirmLayer::OnClickRetry);
  bind(btn_main, &RetryConfirmLayer::OnClickToMain);
  for (auto& close : closeButtons) bind(close, &RetryConfirmLayer::OnClickClose);
  Refresh();
  ShowModePanel();
}

void RetryConfirmLayer::RefreshWithParms(const std::any& parms) {
  // The pointer form of any_cast gives null for an empty or non-bool value, so isToMain then keeps
  // its current mode.
  if (const bool* toMain = std::any_cast<bool>(&parms)) isToMain = *toMain;
  ShowModePanel();
}

void RetryConfirmLayer::ShowModePanel() {
  engine::Node* retry = GetNode().Find("bg");
  engine::Node* toMain = GetNode().Find("bg_main");
  if (retry) retry->SetActive(!isToMain);
  if (toMain) toMain->SetActive(isToMain);
  LayerManager::LayerShowAni(isToMain ? toMain : retry);
}

void RetryConfirmLayer::Refresh() {
  if (text_heart) text_heart->SetText("∞");
  if (text_heartTime) {
    text_heartTime->SetText("");
    text_heartTime->GetNode().SetLocalPosition(fullHeartPos);
  }
  RefreshStakes();
  RefreshTips();
}

void RetryConfirmLayer::RefreshStakes() {
  const LiveFeatureHooks& hooks = GetLiveFeatureHooks();
  // Starts from scratch, so presses counted before a refresh are forgotten. Each stake assigns 2
  // rather than adding one: with both at stake the flags are 1 | 2 = 3, yet two presses still
  // suffice.
  need_close_count = 1;
  cur_close_count = 0;
  retryInActivity = RetryInActivity::none;
  // Over a level already won no streak is at stake: its win has counted.
  if (IsEventActived(GameEventEnum::winStreak) && hooks.IsAllRewardUnlcok && !hooks.IsAllRewardUnlcok() &&
      !GameManager::IsWonLevelOnBoard()) {
    need_close_count = 2;
    retryInActivity = retryInActivity | RetryInActivity::winstreak;
  }
  const bool rankRuns = IsEventActived(GameEventEnum::rank) || IsEventActived(GameEventEnum::rank_halloween) ||
                        IsEventActived(GameEventEnum::rank_Christmas);
  if (rankRuns && HookSays(hooks.IsInActiveRank)) {
    need_close_count = 2;
    retryInActivity = retryInActivity | RetryInActivity::rank;
  }
}

void RetryConfirmLayer::RefreshTips() {
  for (auto& tip : tip_heart)
    if (tip) tip->SetActive(false);
  // These show only until the first press is counted; tips1 and tips2 follow the stake flags
  // whatever the count.
  for (auto& tip : tip_winstreak)
    if (tip) tip->SetActive(cur_close_count == 0);
  const bool streak = HasFlag(retryInActivity, RetryInActivity::winstreak);
  for (auto& tip : tips1)
    if (tip) tip->SetActive(streak);
  const bool rank = HasFlag(retryInActivity, RetryInActivity::rank);
  // Without a rank stake the icon stays null, and the images keep their sprite while hidden.
  const engine::Sprite* icon = rank ? RankTipSprite() : nullptr;
  for (auto& image : tips2) {
    if (!image) continue;
    image->GetNode().SetActive(rank);
    if (icon) image->SetSprite(icon);
  }
  for (auto& row : tips2Rows)
    if (row) row->SetActive(rank);
}

void RetryConfirmLayer::OnClickRetry() {
  if (isClickClose) return;
  // With two presses needed, the first makes the count 1, and 1 < 2 only redraws the tips; the
  // second makes it 2 and goes on. With one needed, the first press confirms.
  if (++cur_close_count < need_close_count) {
    RefreshTips();
    return;
  }
  AnalyticsEvents::GameEnter(RecordDataManager::Instance()->CurPlayLevel(), "retry");
  // A retry while a level is being played starts that level over from its
  // first move; a level already won or lost is not started again.
  Confirm(GetNode().Find("bg"), [] {
    // Comes before the replay because it asks whether the level now on the board has been won.
    InteruptWinStreak();
    if (GameManager::Exists() && !GameManager::Instance()->IsGameOver()) GameManager::Instance()->ReplayGame();
  });
}

void RetryConfirmLayer::OnClickToMain() {
  if (isClickClose) return;
  if (++cur_close_count < need_close_count) {
    RefreshTips();
    return;
  }
  Confirm(GetNode().Find("bg_main"), [] {
    InteruptWinStreak();
    LevelManager::Instance()->LoadScene(SceneType::Main, false);
  });
}

void RetryConfirmLayer::Confirm(engine::Node* panel, std::function<void()> after) {
  // Set before the animation starts, so presses made while it plays are dropped.
  isClickClose = true;
  const engine::Handle<RetryConfirmLayer> self(this);
  LayerManager::LayerCloseAni(panel, [self, after = std::move(after)] {
    // The layer may be gone when the animation ends, hence the test; `after` runs either way, so
    // it must not rely on the layer.
    if (self) self->CloseWithDestory();
    after();
  });
}

void RetryConfirmLayer::OnClickClose() {
  if (isClickClose) return;
  // Shares the flag with Confirm, so closing and confirming exclude each other.
  isClickClose = true;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound("close");
  CloseWithDestory();
  UIManager::Instance()->Show(Consts::Layer::SetLayer, false);
}
