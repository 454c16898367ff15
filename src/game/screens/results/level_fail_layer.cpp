/*
 * Runs the dialog of a failed level, which offers a revive for an advertisement or for coins, a
 * replay and the way home. Initialize notes which attempt is on the board, and both revives
 * compare against it, so a late answer can't revive another attempt. Both end in Revive, which
 * plays the closing animation, checks once more and only then takes the price and gives the moves.
 * The flag closing_ goes up with the first choice that leaves the dialog and turns later taps
 * away.
 */
#include "game/screens/results/level_fail_layer.h"

#include "engine/core/log.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/number_text.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/progress/game_data.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/flow/level_manager.h"
#include "game/services/ad_android_util.h"
#include "game/services/analytics_events.h"
#include "game/services/service_hooks.h"

namespace {

// The streak window runs and some of its rewards are still to unlock.
bool IsStreakAtStake() {
  // The hooks may be unset; then no streak counts as at stake and the first close goes straight
  // through.
  const LiveFeatureHooks& hooks = GetLiveFeatureHooks();
  return hooks.IsHaveRemainingTime && hooks.IsAllRewardUnlcok && hooks.IsHaveRemainingTime(GameEventEnum::winStreak) &&
         !hooks.IsAllRewardUnlcok();
}

int CurrentLevel() { return GameDataManager::Instance().CurrentLevel; }

}  // namespace

// The level number alone can't tell two tries at the same level apart, so the controller's id and
// the start time are noted as well.
LevelFailLayer::Attempt LevelFailLayer::CurrentAttempt() {
  Attempt attempt;
  if (GameManager::Exists()) attempt.controller = GameManager::Instance()->Id();
  const GameDataManager& data = GameDataManager::Instance();
  attempt.level = data.CurrentLevel;
  attempt.startedAt = data.LevelStartRealtime;
  return attempt;
}

bool LevelFailLayer::IsOwnAttempt() const {
  if (!GameManager::Exists()) return false;
  // A won attempt has ended too: its coins are paid and its level counted.
  if (GameManager::IsWonLevelOnBoard()) return false;
  const Attempt now = CurrentAttempt();
  return now.controller == attempt_.controller && now.level == attempt_.level && now.startedAt == attempt_.startedAt;
}

engine::Node* LevelFailLayer::Panel() const { return GetNode().Find("bg"); }

void LevelFailLayer::Initialize() {
  attempt_ = CurrentAttempt();
  const engine::Handle<LevelFailLayer> self(this);
  auto bind = [&](engine::Handle<engine::Button>& button, void (LevelFailLayer::*handler)()) {
    // A button missing from the template is skipped, and the others still work.
    if (button)
      button->onClick.AddListener(Id(), [self, handler] {
        if (self) (self.Get()->*handler)();
      });
  };
  bind(btn_ad, &LevelFailLayer::OnClickAd);
  bind(btn_gold, &LevelFailLayer::OnClickGold);
  bind(btn_close, &LevelFailLayer::OnClickClose2);
  bind(btn_home, &LevelFailLayer::ToMain);
  LayerManager::LayerShowAni(Panel());
  if (failFlag) failFlag->SetActive(true);
  if (winStreakFlag) winStreakFlag->SetActive(false);
}

void LevelFailLayer::OnClickClose2() {
  if (closing_) return;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  if (!_winStreakFlagShown && IsStreakAtStake()) {
    // The first close only warns.
    _winStreakFlagShown = true;
    if (winStreakFlag) winStreakFlag->SetActive(true);
    if (failFlag) failFlag->SetActive(false);
    // closing_ stays down here, so the revive buttons keep working under the warning and the next
    // close goes through.
    return;
  }
  closing_ = true;
  AnalyticsEvents::GameFailClick(CurrentLevel(), "close");
  AnalyticsEvents::GameEnter(RecordDataManager::Instance()->CurPlayLevel(), "retry");
  if (GameManager::Exists()) GameManager::Instance()->ReplayGame();
  CloseWithDestory();
  GameManager::InteruptWinUnlessWon();
}

void LevelFailLayer::OnClickAd() {
  if (closing_) return;
  AdAndroidUtil* ads = AdAndroidUtil::s_instance();
  if (!ads) return;
  const engine::Handle<LevelFailLayer> self(this);
  const bool asked = ads->RequestRewarded(
      RewardPlacement::Revive, "revive", AdAndroidUtil::RevenueTag(CurrentLevel()),
      [self] { return self && !self->closing_ && self->IsOwnAttempt(); },
      [self](RewardedOutcome outcome) {
        // The flag drops on every outcome, so after a failed or skipped advertisement the coins
        // can be used again.
        if (self) self->adReviveUnderWay_ = false;
        if (outcome != RewardedOutcome::Rewarded) return;
        if (!self) {
          engine::LogInfo("LevelFailLayer: the revive's attempt has ended");
          return;
        }
        self->OnAdRewarded();
      });
  if (asked) adReviveUnderWay_ = true;
}

void LevelFailLayer::OnAdRewarded() {
  if (closing_ || !IsOwnAttempt()) {
    engine::LogInfo("LevelFailLayer: the revive's attempt has ended");
    return;
  }
  AnalyticsEvents::GameFailClick(CurrentLevel(), "ads");
  RecordDataManager& records = *RecordDataManager::Instance();
  // The count is reported as it was before this revive: with 4 stored, 5 is written and 4 is sent.
  // The sum stops at the largest int and doesn't wrap round.
  const int before = records.GetInt(RecordDataManager::Keys::AdsReviveSuccessCount, 0);
  records.SetInt(RecordDataManager::Keys::AdsReviveSuccessCount, SaturatingAdd(before, 1));
  AnalyticsEvents::AdsReviveSum(before);
  Revive();
}

void LevelFailLayer::OnClickGold() {
  if (closing_) return;
  if (adReviveUnderWay_) {
    // The advertisement's revive comes first; it takes no coins.
    engine::LogInfo("LevelFailLayer: an advertisement's revive is under way");
    return;
  }
  if (!IsOwnAttempt()) {
    // No failed level under the dialog: nothing to revive, nothing to pay.
    engine::LogInfo("LevelFailLayer: no failed level to revive");
    return;
  }
  if (RecordDataManager::Instance()->Gold() < ReviveGoldCost) {
    ServiceHooks::ShowToast(LanguageManager::GetValueByKey("tips_not_enough_coins"));
    return;
  }
  // The payment is handed over as a function, because the attempt can still end during the closing
  // animation; no coins are taken then.
  Revive([] {
    AnalyticsEvents::GameFailClick(CurrentLevel(), "coins");
    GameData::ChangeMyGold(-ReviveGoldCost, "Revive", true);
  });
}

void LevelFailLayer::Revive(std::function<void()> pay) {
  // Raised before the animation starts, so a second tap during it can't start another revive or a
  // replay.
  closing_ = true;
  const engine::Handle<LevelFailLayer> self(this);
  LayerManager::LayerCloseAni(Panel(), [self, pay = std::move(pay)] {
    if (!self) return;
    // Read before the dialog closes, as the layer may not outlive CloseWithDestory.
    const bool own = self->IsOwnAttempt();
    self->CloseWithDestory();
    if (AudioScript::Exists()) AudioScript::Instance()->playSound("Revive-2");
    if (!own) {
      engine::LogInfo("LevelFailLayer: the revive's attempt has ended");
      return;
    }
    // The price is taken with the moves it buys, or not at all.
    if (pay) pay();
    // IsOwnAttempt is false without a GameManager, so one was there when `own` was read.
    GameManager::Instance()->Revive(ReviveExtraMoves);
  });
}

void LevelFailLayer::ToMain() {
  if (closing_) return;
  closing_ = true;
  const engine::Handle<LevelFailLayer> self(this);
  // Going home doesn't depend on the dialog: if it is gone when the animation ends, the main scene
  // is loaded all the same.
  LayerManager::LayerCloseAni(Panel(), [self] {
    GameManager::InteruptWinUnlessWon();
    LevelManager::Instance()->LoadScene(SceneType::Main, false);
    if (self) self->CloseWithDestory();
  });
}
