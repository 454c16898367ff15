// The automatic pop-ups over the main menu, declared on LayerManager. The
// live features answer through their hooks; unplugged, no event is active
// and nothing of theirs opens.
#include "game/foundation/common_util.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/progress/game_event_enum.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/main/entry_button_helper.h"
#include "game/screens/main/main_layer.h"

namespace {

bool Ask(const std::function<bool()>& query) { return query && query(); }
bool Ask(const std::function<bool(GameEventEnum)>& query) { return query && query(GameEventEnum::winStreak); }

// Once an install, from level 5 on.
bool TryShowRatingPopup() {
  RecordDataManager& records = *RecordDataManager::Instance();
  if (records.GetInt(RecordDataManager::Keys::RatingLayer, 0) != 0 || records.CurPlayLevel() < 5) return false;
  LayerManager::ShowLayer(Consts::Layer::RatingLayer, false);
  records.SetInt(RecordDataManager::Keys::RatingLayer, 1);
  return true;
}

// The event is over with a reward still to claim.
bool IsWinStreakOverWithReward(const LiveFeatureHooks& live) {
  return !Ask(live.IsHaveRemainingTime) && Ask(live.IsHaveEventRewardToClaim);
}

// Once a local day, when a free spin is due.
bool TryShowSpinWheelPopup() {
  RecordDataManager& records = *RecordDataManager::Instance();
  const std::string today = CommonUtil::getCurYearMonthDay();
  if (records.GetString(RecordDataManager::Keys::BeforeAutoShowSpinTime) == today || !LayerManager::CheckSpinWheel())
    return false;
  records.SetString(RecordDataManager::Keys::BeforeAutoShowSpinTime, today);
  if (UIManager::Exists()) UIManager::Instance()->ShowDelayed(Consts::Layer::SpinWheelLayer, 0.2f, false);
  return true;
}

}  // namespace

void LayerManager::CheckMainLayerPopup() {
  if (TryShowRatingPopup()) return;
  if (CheckActivityPopup(0.2f)) return;
  TryShowSpinWheelPopup();
}

bool LayerManager::CheckSpinWheel() {
  return GameData::GetPassLevelCount() >= EntryButtonHelper::GetSpinWheelTargetCount();
}

bool LayerManager::CheckActivityPopup(float delayTime) {
  const LiveFeatureHooks& live = GetLiveFeatureHooks();
  MainLayer* menu = MainLayer::Instance();
  if (!menu || !Ask(live.IsEventActived)) return false;
  bool open = false;
  if (IsWinStreakOverWithReward(live) || Ask(live.IsFirstShow)) {
    open = true;
  } else if (!Ask(live.IsPupupded)) {
    if (live.SetWinStreakAutoPopup) live.SetWinStreakAutoPopup(true);
    open = true;
  } else {
    open = Ask(live.CanClaimFinalPrize);
  }
  if (open) menu->ShowWinStreak(delayTime);
  return open;
}

void LayerManager::CheckUnClaimRewardPopup(float delayTime) {
  MainLayer* menu = MainLayer::Instance();
  if (!menu || !IsWinStreakOverWithReward(GetLiveFeatureHooks())) return;
  menu->ShowWinStreakUnClaimedRewards(delayTime);
}
