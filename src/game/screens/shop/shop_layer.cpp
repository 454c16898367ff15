/*
 * Runs the free-coins page from the counts and times kept in GameData; the nodes are redrawn from
 * those. Initialize looks up the named parts, connects the buttons and starts two one-second
 * timers, one for the chest and one for the day's remaining time. A claim or a paid gift changes
 * GameData first, then redraws the buttons and sends the coins flying. While they fly,
 * goldAniIsEnd is false and both kinds of reward button ignore presses. Timers, animations and
 * advertisements can outlast the page, so their callbacks go through a handle or look up the
 * current page.
 */
#include "game/screens/shop/shop_layer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/motion/node_tweens.h"
#include "game/foundation/common_util.h"
#include "game/foundation/consts.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/timer_util.h"
#include "game/layers/audio_script.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/layer_manager.h"
#include "game/layers/toast_script.h"
#include "game/layers/ui_manager.h"
#include "game/layers/widgets/mesh_effects.h"
#include "game/progress/game_data.h"
#include "game/screens/common/coin_flight.h"
#include "game/services/ad_android_util.h"
#include "game/services/analytics_events.h"

namespace {

// The page's class-wide state, in the Context.
struct ShopPageState {
  // Starts true, so the first page opens with its animation.
  bool isNeedShowAni = true;
};

void PlaySound(std::string_view name) {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound(name);
}

// Does nothing for a null text or one without the outline component, so callers can pass the
// result of a lookup directly.
void SetOutline(engine::Text* text, std::string_view colour) {
  if (!text) return;
  if (auto* outline = text->GetNode().Get<OutlineShadowLegacySafe>())
    outline->outlineColor = CommonUtil::stringToColor(colour);
}

// Switches three things together: whether the button takes presses, its sprite and its label's
// outline. A sprite that can't be found leaves the old one in place.
void SetButtonLook(engine::Button& button, bool ready, std::string_view outline) {
  button.SetInteractable(ready);
  if (auto* image = button.GetNode().Get<engine::UiImage>())
    if (const engine::Sprite* sprite = kit::UiSprite(ready ? ShopLayer::kReadySprite : ShopLayer::kWaitingSprite))
      image->SetSprite(sprite);
  if (engine::Node* text = button.GetNode().Find("Text")) SetOutline(text->Get<engine::Text>(), outline);
}

}  // namespace

// Returns a reference into the Context's state, so callers set the flag by assigning to the call.
bool& ShopLayer::isNeedShowAni() { return engine::Context::Current().Service<ShopPageState>().isNeedShowAni; }

void ShopLayer::Initialize() {
  // The order fixes the gift numbers: _items[0] is gift 1, the one worth 30 coins.
  _items = {item1, item2, item3};
  if (engine::Node* bar = progressTrans.Get()) {
    for (int i = 0; i < kAdGiftCount; ++i) _progressGou[i] = bar->Find("gou" + std::to_string(i + 1));
    _progressDot = bar->Find("xiaoyuan");
    if (engine::Node* front = bar->Find("front")) _progressFront = front->Get<engine::UiImage>();
  }
  if (!goldItem) goldItem = GetNode().GetInChildren<GoldItemView>(true);
  // The page rolls the counter itself when coins come in.
  if (GoldItemView* counter = goldItem.Get()) {
    counter->RefreshGold();
    counter->SetHoldRefresh(true);
  }

  // Listeners are added under this component's Id().
  if (engine::Button* button = btn_collect.Get()) button->onClick.AddListener(Id(), [this] { OnClickCollect(); });
  // The loop counts from 0 but the handlers take 1 to 3, so each lambda captures i + 1 by value.
  for (int i = 0; i < kAdGiftCount; ++i)
    if (engine::Node* item = _items[i].Get())
      if (engine::Node* ad = item->Find("btn_ad"))
        if (auto* button = ad->Get<engine::Button>())
          button->onClick.AddListener(Id(), [this, index = i + 1] { OnClickAd(index); });
  if (engine::Button* button = btn_close.Get()) button->onClick.AddListener(Id(), [this] { OnClickClose(); });
  if (engine::Button* button = btn_set.Get()) button->onClick.AddListener(Id(), [this] { OnClickSet(); });

  SetGetGoldAdState();
  // A wait of exactly collectTime isn't ready here, but the other branch settles it: the
  // countdown's immediate refresh finds 0 seconds left and enables the button.
  const bool ready = GameData::GetCollectGoldWaited() > GameData::collectTime;
  beforeCollectGoldTime = GameData::GetBeforeCollectGoldTime();
  if (ready) {
    SetCollectBtn(false);
  } else {
    // Grey comes before the countdown, because StartCollectCountdown may turn the button ready at
    // once and a later call would undo that.
    SetCollectBtn(true);
    StartCollectCountdown();
  }
  InvokeRepeating(0, 1, [this] { RefreshAdTime(); });
  RefreshAdTime();

  if (isNeedShowAni()) LayerManager::LayerShowAni(GetNode().Find("bg"));
  // The flag holds for one page: a rebuild sets it to false, the new page reads it just above, and
  // the next ordinary opening animates again.
  isNeedShowAni() = true;
}

void ShopLayer::OnEnable() {
  BaseLayer::OnEnable();
  dailyResetSubscription_ = GameData::OnDailyReset().Subscribe(Id(), [this] { RebuildForNewDay(); });
}

void ShopLayer::OnDisable() {
  BaseLayer::OnDisable();
  GameData::OnDailyReset().Unsubscribe(dailyResetSubscription_);
  // Zero stands for no subscription; the next OnEnable stores a new id.
  dailyResetSubscription_ = 0;
}

void ShopLayer::RebuildForNewDay() {
  // Set before the new page is instantiated, since that page's Initialize reads it.
  isNeedShowAni() = false;
  // Taken first, so that the new page goes under the same parent as the old one.
  engine::Node* parent = GetNode().Parent();
  CloseWithDestory();
  GetNode().SetActive(false);  // gone from the screen now; destroyed at the end of the frame
  const std::string path = Consts::LayerTemplatePath(Consts::Layer::ShopLayer);
  if (engine::Node* page = engine::TheWorld().Instantiate(path, parent))
    LayerManager::NoteLayer(Consts::Layer::ShopLayer, *page);
}

// Redraws the ladder from the saved count n: gifts below n show their badge, gift n can be
// pressed, later ones stay locked. With n = 1, gift 1 is taken, gift 2 is ready and gift 3 waits.
void ShopLayer::SetGetGoldAdState() {
  // The clamp also guards the lookup in _progressFill, which has entries for 0 to 3.
  const int n = std::clamp(GameData::GetCurShopGoldAdCount(), 0, kAdGiftCount);
  for (int i = 0; i < kAdGiftCount; ++i) {
    engine::Node* item = _items[i].Get();
    if (!item) continue;
    engine::Node* ad = item->Find("btn_ad");
    engine::Node* geted = item->Find("geted");
    if (geted) geted->SetActive(false);
    if (ad) {
      ad->SetActive(true);
      // Every button is disabled first and the next one enabled below. Later gifts get no new
      // sprite or lock here: they keep the grey look the template gave them, and the daily reset
      // builds fresh tiles.
      if (auto* button = ad->Get<engine::Button>()) button->SetInteractable(false);
    }
    if (i < n) {
      if (ad) ad->SetActive(false);
      if (geted) geted->SetActive(true);
    } else if (i == n && ad) {
      if (auto* button = ad->Get<engine::Button>()) SetButtonLook(*button, true, "#6D22BA");
      CommonUtil::SetObjValue({ad->Find("lock")}, false);
      CommonUtil::SetObjValue({ad->Find("ad")}, true);
    }
    if (engine::Node* mark = _progressGou[i].Get()) mark->SetActive(i < n);
  }
  if (engine::Node* dot = _progressDot.Get()) {
    dot->SetActive(n < kAdGiftCount);
    // With all three taken there is no next mark, and _progressGou[3] would be past the end of the
    // array.
    if (n < kAdGiftCount)
      if (engine::Node* mark = _progressGou[n].Get()) dot->SetLocalPosition(mark->LocalPosition());
  }
  if (engine::UiImage* front = _progressFront.Get()) {
    engine::Node& node = front->GetNode();
    // The right anchor is the fill's share of the bar's width: 0.435 of a 520 wide bar is about
    // 226.
    node.SetAnchors({0, 0}, {_progressFill[n], 1});
    node.SetActive(n > 0);
  }
  if (engine::Text* count = text_count.Get()) count->SetText(std::to_string(n) + "/" + std::to_string(kAdGiftCount));
}

// The parameter is the reverse of SetButtonLook's: true means waiting, false means ready to claim.
void ShopLayer::SetCollectBtn(bool toGrey) {
  engine::Button* button = btn_collect.Get();
  if (!button) return;
  SetButtonLook(*button, !toGrey, toGrey ? "#545454" : "#0A9806");
}

void ShopLayer::StartCollectCountdown() {
  // Each claim starts a countdown, so the earlier timer is dropped first; otherwise two would tick
  // at once.
  collectTimer_.Cancel();
  // The handle is stored before the refresh below, which cancels it when no time is left.
  collectTimer_ = InvokeRepeating(1, 1, [this] { RefreshCollectGoldTime(); });
  RefreshCollectGoldTime();
}

void ShopLayer::RefreshCollectGoldTime() {
  // From 0 to collectTime, however the clock has moved since the claim.
  const int left = GameData::collectTime -
                   static_cast<int>(std::min<int64_t>(GameData::GetCollectGoldWaited(), GameData::collectTime));
  engine::Text* text = text_collect.Get();
  if (left > 0) {
    if (text) text->SetText(CommonUtil::TimeToStrHMS(left));
    return;
  }
  // The wait is over: the ticking stops, and the next claim starts it again.
  collectTimer_.Cancel();
  if (text) text->SetText("Claim");
  SetCollectBtn(false);
}

void ShopLayer::RefreshAdTime() {
  // Seconds left until midnight on the clock CommonUtil reads. At 21:30:15 that is 86400 - 75600 -
  // 1800 - 15 = 8985; at midnight exactly it is the full 86400.
  const int rest =
      86400 - CommonUtil::getCurHour() * 3600 - CommonUtil::getCurMinute() * 60 - CommonUtil::getCurSecond();
  if (engine::Text* text = text_time.Get()) text->SetText(CommonUtil::TimeToStrHMS(rest));
}

// Pays the chest and starts the next wait. A press during a coin flight is dropped before any
// sound or payment.
void ShopLayer::OnClickCollect() {
  if (!goldAniIsEnd) return;
  AnalyticsEvents::Send(AnalyticsEvents::Chest_Click_Free);
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  GameData::ChangeMyGold(kCollectGold, "collect", true);
  if (GoldItemView* counter = goldItem.Get()) counter->PlayChangeAnimation(1);
  beforeCollectGoldTime = CommonUtil::GetTimeStamp_Second();
  // Saved before the countdown starts, because the countdown asks GameData for the time waited;
  // with the old claim time it would enable the button again at once.
  GameData::SetBeforeCollectGoldTime(beforeCollectGoldTime);
  SetCollectBtn(true);
  StartCollectCountdown();
  // The chest picture is a sibling of the button, hence the step up to the parent.
  engine::Node* chest = btn_collect ? btn_collect->GetNode().Parent()->Find("Image") : nullptr;
  FlyGoldAni(chest, true);
}

void ShopLayer::OnClickAd(int index) {
  if (!goldAniIsEnd) return;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  AdAndroidUtil* ads = AdAndroidUtil::s_instance();
  if (!ads) {
    ToastScript::show(LanguageManager::GetValueByKey("ads_not_ready"));
    return;
  }
  // The reward is paid by a free function, not by this page, which a daily
  // reset may have rebuilt before the advertisement ends.
  ads->RequestRewarded(
      RewardPlacement::CoinFree, RewardPlacement::CoinFree, std::nullopt, [] { return ShopLayer::Exist(); },
      [index, day = GameData::GetLastResetDate()](RewardedOutcome outcome) {
        // Any other outcome pays nothing and leaves the gift ready for another try.
        if (outcome == RewardedOutcome::Rewarded) PayShopAdGift(index, day);
      });
}

void PayShopAdGift(int index, const std::string& pressedDay) {
  if (index < 1 || index > ShopLayer::kAdGiftCount) return;
  AnalyticsEvents::ChestClickAds(index);
  // Paid whether or not the day has changed. Gift 2 pressed before a reset and rewarded after it
  // still brings 50 coins, while the new ladder stays at 0.
  GameData::ChangeMyGold(ShopLayer::GiftGold(index), "shopAD", true);
  // A daily reset since the press has started a new ladder at its first
  // gift: the old day's count stays out of it.
  if (GameData::GetLastResetDate() == pressedDay) GameData::SetCurShopGoldAdCount(index);
  // Looked up now, so a page rebuilt during the advertisement gets the refresh; with no page open
  // the coins are paid all the same.
  if (ShopLayer* page = ShopLayer::Instance()) page->OnWatchADComplete(index);
}

void ShopLayer::OnWatchADComplete(int index) {
  if (GoldItemView* counter = goldItem.Get()) counter->PlayChangeAnimation(1);
  SetGetGoldAdState();
  if (index >= 1 && index <= kAdGiftCount)
    FlyGoldAni(GetNode().Find("bg/gold" + std::to_string(index) + "/Image"), false);
}

void ShopLayer::OnClickSet() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  if (UIManager::Exists()) UIManager::Instance()->Show(Consts::Layer::SetLayer);
}

void ShopLayer::OnClickClose() {
  if (closing_) return;
  // Set before the animation starts, so that a second press during it can't start another close.
  closing_ = true;
  PlaySound("close");
  engine::Handle<ShopLayer> self = this;
  LayerManager::LayerCloseAni(GetNode().Find("bg"), [self] {
    if (ShopLayer* page = self.Get()) page->CloseWithDestory();
  });
}

// Sends the coins from a picture up to the counter. The chest's flight takes 0.5 seconds, a gift's
// 0.6, and each coin leaves 0.1 seconds after the one before.
void ShopLayer::FlyGoldAni(engine::Node* from, bool isCollect) {
  engine::Node* coins = goldsTrans.Get();
  engine::Node* target = topGoldIcon.Get();
  // Returns before goldAniIsEnd is cleared, so a missing node skips the flight without locking the
  // reward buttons.
  if (!coins || !target || !from) return;
  goldAniIsEnd = false;
  coins->SetPosition(from->Position());
  const float duration = isCollect ? 0.5f : 0.6f;
  const glm::vec3 offset = CoinFlightOffset(GetNode(), isCollect ? glm::vec3(0.3f, 2, 0) : glm::vec3(-1, 2, 0));
  for (size_t j = 0; j < coins->ChildCount(); ++j) {
    engine::Node& coin = *coins->Child(j);
    // A coin may still have a tween from an earlier flight; its end would shrink the coin in the
    // middle of this one.
    engine::KillTweensOf(coin);
    coin.SetActive(true);
    coin.SetLocalPosition({0, 0, 0});
    coin.SetLocalScale(1);
    // Read after the coin is put back to the centre, so the bend is measured from the new starting
    // point.
    std::vector<glm::vec3> path = {coin.Position() + offset, target->Position()};
    engine::Handle<engine::Node> handle = &coin;
    engine::MovePath(coin, std::move(path), duration)
        .SetDelay(0.1f * static_cast<float>(j))
        .SetLink(coin)
        .OnComplete([handle] {
          if (engine::Node* c = handle.Get()) c->SetLocalScale(0);
        });
  }
  // On the shared timers; a page closed or rebuilt meanwhile is left alone.
  TimerUtil& timers = TimerUtil::GetInstance();
  engine::Handle<ShopLayer> self = this;
  // The first coin has no delay, so the sound comes as it lands.
  timers.DelayTime(duration, [self] {
    if (self) PlaySound("coin-2");
  });
  // The last of six coins starts at 0.5 and lands at duration + 0.5, so the buttons are freed half
  // a second after it.
  timers.DelayTime(duration + 1, [self] {
    if (ShopLayer* page = self.Get()) page->goldAniIsEnd = true;
  });
}
