/*
 * Runs the won-level screen as a one-way path. Initialize takes over the settled win, fills the
 * texts and holds the won coins back from the counter. A collect or a paid advertisement then
 * sends coins through FlyGoldAni, whose end calls ToNextLevel, and the back key goes there
 * directly. flying_ bars a second flight or request, isClickClose a second closing and adRewarded_
 * a second offer. The first coin to land releases the held amount through PlayFlyTargetJumpAni.
 * Callbacks that may outlive the screen hold a handle to it and test that before use.
 */
#include "game/screens/results/level_success_layer.h"

#include <fmt/format.h>

#include "engine/motion/ease.h"
#include "engine/motion/node_tweens.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/timer_util.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/screens/activity/activity_entry_helper.h"
#include "game/screens/common/coin_flight.h"
#include "game/screens/flow/level_manager.h"
#include "game/screens/main/entry_button_helper.h"
#include "game/services/ad_android_util.h"
#include "game/services/analytics_events.h"
#include "game/services/remote_config_util.h"

namespace {

void PlaySound(std::string_view name) {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound(name);
}

// A handle the template has set wins; the path is searched only when it is empty. The result can
// still be empty, so callers test it.
engine::Handle<engine::Node> ChildOr(engine::Handle<engine::Node> given, engine::Node& root, std::string_view path) {
  if (given) return given;
  return root.Find(path);
}

}  // namespace

void LevelSuccessLayer::Initialize() {
  GameDataManager& data = GameDataManager::Instance();
  // Taken before anything else because AddedGold and PlayLevel read it. The layer keeps its own
  // result, so both still answer after ClearWinSettleResultLocal below.
  resultData = data.GameResult;
  PlaySound("level_end_enter");

  // The win is already in the record, so it is subtracted to get the amount before it: with 110
  // coins now and 10 won, this is 100.
  settleStartGold = RecordDataManager::Instance()->Gold() - AddedGold();
  if (text_getGold) text_getGold->SetText("+" + std::to_string(AddedGold()));
  FindRewardDisplay();
  RefreshAdTexts();
  EntryButtonHelper::SetSpinWheelVisible(btn_spinWheel.Get(), PlayLevel());
  EntryButtonHelper::RefreshSpinWheelProgress(btn_spinWheel.Get());
  EnsureActivityEntryController();

  // The win's coins stay off the counter until the first coin lands; any
  // other change of coins shows on it meanwhile.
  if (!goldItemView) goldItemView = GetNode().GetInChildren<GoldItemView>(true);
  if (goldItemView) {
    // The held amount goes in before the refresh hold, which the template switched on, is lifted;
    // the other way round the counter could show the full sum first.
    goldItemView->SetHeldBack(AddedGold());
    goldItemView->SetHoldRefresh(false);
  }
  ShowCounter();

  const engine::Handle<LevelSuccessLayer> self(this);
  if (btn_next)
    btn_next->onClick.AddListener(Id(), [self] {
      if (self) self->OnClickNext();
    });
  if (btn_ad)
    btn_ad->onClick.AddListener(Id(), [self] {
      if (self) self->OnClickAd();
    });
  // The entry buttons are kept as nodes, so the button is looked up on each. A missing node, or
  // one without a button, is passed over.
  const auto bind = [this, self](const engine::Handle<engine::Node>& node, void (LevelSuccessLayer::*handler)()) {
    if (engine::Button* button = node ? node->Get<engine::Button>() : nullptr)
      button->onClick.AddListener(Id(), [self, handler] {
        if (LevelSuccessLayer* layer = self.Get()) (layer->*handler)();
      });
  };
  bind(btn_daily, &LevelSuccessLayer::OnClickDaily);
  bind(btn_spinWheel, &LevelSuccessLayer::OnClickSpinWheel);
  bind(btn_win_streak, &LevelSuccessLayer::OnClickWinStreak);
  bind(btn_rank, &LevelSuccessLayer::OnClickRank);

  LayerManager::LayerShowAni(Panel());
  // No offer right after the first level.
  if (btn_ad) btn_ad->GetNode().SetActive(RecordDataManager::Instance()->CurPlayLevel() != 2);
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->TrackLevelCompleteEvent(PlayLevel());
  data.ClearWinSettleResultLocal();

  // Only the value 1 shows the side panels; with any other value both are switched off.
  const bool sidePanels = ABTestingMgr::Instance().GetLevelEnd() == 1;
  if (pivotLeft) pivotLeft->SetActive(sidePanels);
  if (pivotRight) pivotRight->SetActive(sidePanels);
}

void LevelSuccessLayer::OnEnable() {
  BaseLayer::OnEnable();
  // The counter shows the coins before this win's reward until the first coin lands.
  const engine::Handle<LevelSuccessLayer> self(this);
  // Skipped once the first coin has landed, since PlayFlyTargetJumpAni has then released the held
  // coins and started the counter's own animation.
  Invoke(0, [self] {
    if (self && !self->playonce) self->ShowCounter();
  });
  // Both Initialize and OnEnable ask for the controller, so it exists whichever needs it first;
  // the second call makes nothing new.
  EnsureActivityEntryController();
  activityEntryController->Subscribe();
  activityEntryController->RefreshAll(false);
}

void LevelSuccessLayer::OnDisable() {
  BaseLayer::OnDisable();
  if (activityEntryController) activityEntryController->Unsubscribe();
}

void LevelSuccessLayer::EnsureActivityEntryController() {
  if (!activityEntryController) activityEntryController.Make(HostEntryConfig(*this, [] { return 0.0f; }));
}

void LevelSuccessLayer::OnLanguageChanged() { RefreshAdTexts(); }

void LevelSuccessLayer::ShowCounter() {
  // Without a counter view the bare text gets settleStartGold, a fixed number that leaves out the
  // win.
  if (GoldItemView* view = goldItemView.Get()) {
    view->RefreshGold();
  } else if (text_curGold) {
    text_curGold->SetText(std::to_string(settleStartGold));
  }
}

engine::Node* LevelSuccessLayer::Panel() const { return GetNode().Find("bg"); }

int LevelSuccessLayer::PlayLevel() const {
  return resultData ? resultData->PlayLevel : RecordDataManager::Instance()->CurPlayLevel();
}

void LevelSuccessLayer::FindRewardDisplay() {
  adRewardRoot = ChildOr(adRewardRoot, GetNode(), "showReward");
  adRewardIcon = ChildOr(adRewardIcon, GetNode(), "showReward/icon");
  if (!adRewardText)
    if (engine::Node* text = GetNode().Find("showReward/icon/Text")) adRewardText = text->Get<engine::Text>();
}

void LevelSuccessLayer::RefreshAdTexts() {
  // The offer names the total, not the extra: a win of 10 reads 30 here, while OnClickAd pays the
  // missing 20.
  const int tripled = 3 * AddedGold();
  if (adRewardText) adRewardText->SetText(fmt::format("x{0}", tripled));
  // The pattern comes from the language table at run time, so fmt cannot check it while compiling
  // and needs fmt::runtime.
  if (adOfferText)
    adOfferText->SetText(fmt::format(fmt::runtime(LanguageManager::GetValueByKey("level_success_ad")), tripled));
}

void LevelSuccessLayer::OnClickNext() {
  if (isClickClose || flying_) return;
  AnalyticsEvents::GameSuccessClick(PlayLevel(), "coins");
  goldsTrans = ChildOr(goldsTrans, GetNode(), "bg/golds");
  flyGoldFrom = ChildOr(flyGoldFrom, GetNode(), "bg/daily/gold");
  if (!goldsTrans || !flyGoldFrom || !flyGoldTarget) return;
  // Set only after the holder, the start and the target are known, so a press that returns early
  // does not block later ones.
  flying_ = true;
  const engine::Handle<LevelSuccessLayer> self(this);
  FlyGoldAni(flyGoldFrom.Get(), [self] {
    if (self) self->ToNextLevel();
  });
}

void LevelSuccessLayer::OnClickAd() {
  if (isClickClose || flying_ || adRewarded_ || !btn_ad) return;
  AdAndroidUtil* ads = AdAndroidUtil::s_instance();
  if (!ads) return;
  AnalyticsEvents::GameSuccessClick(PlayLevel(), "ads");

  // The extra coins are paid by the answer itself, so they arrive even when
  // the screen has gone meanwhile; one still waiting to load is withdrawn
  // as the screen is left (the collect's flight or the close).
  const engine::Handle<LevelSuccessLayer> self(this);
  // Worked out now and captured by value, because the answer may come when the layer and its
  // resultData are gone.
  const int extra = 2 * AddedGold();
  ads->RequestRewarded(
      RewardPlacement::CoinTriple, "coin_triple", AdAndroidUtil::RevenueTag(GameDataManager::Instance().CurrentLevel),
      [self] { return self && !self->isClickClose && !self->flying_; },
      [self, extra](RewardedOutcome outcome) {
        // Any other outcome pays nothing and leaves adRewarded_ false, so the offer can be pressed
        // again.
        if (outcome != RewardedOutcome::Rewarded) return;
        // Paid before the screen is looked at; only the display below depends on it still being
        // there.
        GameData::ChangeMyGold(extra, "广告x3", false);
        if (self) self->OnAdRewarded();
      });
}

void LevelSuccessLayer::OnAdRewarded() {
  // The offer is spent: it stays greyed and takes no more presses.
  adRewarded_ = true;
  if (btn_ad) btn_ad->SetInteractable(false);
  // Already on its way out (a "1" that came after a skip): paid, not shown.
  if (isClickClose || flying_) return;
  FindRewardDisplay();
  RefreshAdTexts();
  if (adRewardRoot) adRewardRoot->SetActive(true);
  // The extra coins come in with the same flight as the win's.
  if (GoldItemView* view = goldItemView.Get(); view && !playonce) {
    // The extra coins are already in the record, so the held amount must grow with them or the
    // counter would jump early. For a win of 10 it goes from 10 to 30, and the shown sum stays the
    // same.
    view->SetHeldBack(view->HeldBack() + 2 * AddedGold());
    view->RefreshGold();
  }
  // Set before the pop, not at the flight, so that collect cannot start a second flight during the
  // 0.8 seconds until the coins set off.
  flying_ = true;

  const engine::Handle<LevelSuccessLayer> self(this);
  auto fly = [self] {
    if (!self) return;
    engine::Node* from = self->adRewardIcon ? self->adRewardIcon.Get() : self->flyGoldFrom.Get();
    self->FlyGoldAni(from, [self] {
      if (!self) return;
      if (self->adRewardRoot) self->adRewardRoot->SetActive(false);
      self->ToNextLevel();
    });
  };
  engine::Sequence pop = engine::NewSequence();
  if (engine::Node* icon = adRewardIcon.Get()) {
    // Shrunk to nothing first, so the tween has the whole way from 0 to 1 to grow.
    icon->SetLocalScale(0.0f);
    pop.Append(engine::Scale(*icon, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
  }
  pop.AppendInterval(0.5f).AppendCallback(fly).SetLink(GetNode());
}

void LevelSuccessLayer::OnClickDaily() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  UIManager::Instance()->Show(Consts::Layer::ShopLayer, false);
}

void LevelSuccessLayer::OnClickSpinWheel() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  UIManager::Instance()->Show(Consts::Layer::SpinWheelLayer, false);
}

void LevelSuccessLayer::OnClickWinStreak() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  ActivityEntryHelper::OpenWinStreakLayer();
}

void LevelSuccessLayer::OnClickRank() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  ActivityEntryHelper::OpenRankLayer();
}

void LevelSuccessLayer::OnBackKey() { ToNextLevel(); }

// The flag is set before the closing animation starts, so a back key pressed meanwhile, or a
// flight ending after it, returns at the top.
void LevelSuccessLayer::ToNextLevel() {
  if (isClickClose) return;
  isClickClose = true;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  const engine::Handle<LevelSuccessLayer> self(this);
  LayerManager::LayerCloseAni(Panel(), [self] {
    if (!self) return;
    self->CloseWithDestory();
    LevelManager::Instance()->LoadScene(SceneType::Main, false);
  });
}

void LevelSuccessLayer::FlyGoldAni(engine::Node* from, std::function<void()> onFinished) {
  // With nothing to fly, the callback still runs, so the screen leaves instead of waiting for a
  // flight that never starts.
  if (!from || !goldsTrans) {
    if (onFinished) onFinished();
    return;
  }
  engine::Node& holder = *goldsTrans;
  // The holder moves to the source, and each coin is put back to its zero point, so all start from
  // there. The world position is read only after both moves.
  holder.SetPosition(from->Position());
  const glm::vec3 bend = CoinFlightOffset(GetNode(), {-2, 2, 0});
  const engine::Handle<LevelSuccessLayer> self(this);
  for (size_t i = 0; i < holder.ChildCount(); ++i) {
    engine::Node& coin = *holder.Child(i);
    coin.SetActive(true);
    coin.SetLocalPosition({0, 0, 0});
    coin.SetLocalScale(1.0f);
    const glm::vec3 start = coin.Position();
    const glm::vec3 target = flyGoldTarget ? flyGoldTarget->Position() : start;
    const engine::Handle<engine::Node> flying(&coin);
    // Coin i sets off after 0.1 * i seconds and flies for 0.5, so the first lands at 0.5 s and the
    // fifth at 0.9 s, just when onFinished runs.
    engine::MovePath(coin, {start + bend, target}, 0.5f, {.resolution = 10})
        .SetDelay(0.1f * static_cast<float>(i))
        .OnComplete([self, flying] {
          if (self) self->PlayFlyTargetJumpAni();
          // Landed coins vanish by scale and stay active; the next flight sets the scale back to
          // 1.
          if (flying) flying->SetLocalScale(0.0f);
        });
  }
  // On the shared timers; the screen may have gone by then (the back key
  // during the flight), and then they do nothing.
  TimerUtil& timers = TimerUtil::GetInstance();
  // Timed to the landing of the first coin, and played once for the whole flight.
  timers.DelayTime(0.5f, [self] {
    if (self) PlaySound("coin-2");
  });
  timers.DelayTime(0.9f, [self, onFinished = std::move(onFinished)] {
    if (self && onFinished) onFinished();
  });
}

void LevelSuccessLayer::PlayFlyTargetJumpAni() {
  if (engine::Node* target = flyGoldTarget.Get()) {
    // Coins land 0.1 s apart but a punch lasts 0.25 s, so punches overlap. The running one is
    // stopped and the scale reset, or the next would start from a half-punched size.
    flyGoldTargetJumpTween.Kill();
    target->SetLocalScale(1.0f);
    flyGoldTargetJumpTween = engine::PunchScale(*target, {0.2f, 0.2f, 0}, 0.25f, 1, 0).SetUpdate(true);
  }
  // Every landing punches the icon, but only the first goes on to release the held coins.
  if (playonce) return;
  playonce = true;
  if (GoldItemView* view = goldItemView.Get()) {
    view->SetHeldBack(0);
    view->PlayChangeAnimation(0.5f);
  }
}
