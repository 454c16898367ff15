/*
 * Runs the leaderboard's join dialog, board screen and rules popup. Joining creates the board
 * through RankManager and opens the board screen, which updates the data, draws and grants tier
 * progress, and settles a board that has ended. The first opening for a running board also
 * schedules the rules popup. Progress is drawn at the old values first and then animated to the
 * new ones, by slider tweens and by a counter that Update advances. Work that finishes later holds
 * handles and checks them, because the screen may be gone by then.
 */
#include "game/screens/rank/rank_layers.h"

#include <fmt/format.h>
#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/motion/ease.h"
#include "engine/motion/node_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/language_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/layers/toast_script.h"
#include "game/layers/ui_manager.h"
#include "game/progress/event_entity.h"
#include "game/progress/game_data.h"
#include "game/screens/rank/festival_rank_ui.h"
#include "game/screens/rank/rank_art.h"
#include "game/screens/rank/rank_lists.h"
#include "game/screens/winstreak/win_streak_box_reward_layer.h"
#include "game/services/ad_android_util.h"
#include "game/services/analytics_events.h"
#include "game/services/device_util.h"

namespace {

RankManager& Rank() { return RankManager::Instance(); }

void ButtonSound() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
}

void Banner(bool visible) {
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->UpdateBannerVisiable(visible);
}

// The pattern is looked up at run time, so a faulty one shows up only here; it is then shown
// unfilled instead of letting the exception leave the screen half drawn.
std::string Format(std::string_view key, int a, int b) {
  const std::string pattern = LanguageManager::GetValueByKey(key);
  try {
    return fmt::format(fmt::runtime(pattern), a, b);
  } catch (const fmt::format_error&) {
    return pattern;
  }
}

// The listener holds a plain reference to the layer, so it must not outlive it; the layers bind in
// OnEnable and remove in OnDisable. A missing button gives id 0.
template <class Layer>
engine::SubscriptionId Bind(const engine::Handle<engine::Button>& button, Layer& layer, void (Layer::*fn)()) {
  engine::Button* b = button.Get();
  return b ? b->onClick.AddListener(layer.Id(), [&layer, fn] { (layer.*fn)(); }) : 0;
}

// The id is cleared even when the button has gone, so no old id is kept for the next enable.
void Unbind(const engine::Handle<engine::Button>& button, engine::SubscriptionId& id) {
  if (engine::Button* b = button.Get()) b->onClick.RemoveListener(id);
  id = 0;
}

}  // namespace

// The join dialog.

void RankEntranceLayer::Initialize() {
  if (!Rank().IsRankCanActive()) {
    CloseWithDestory();
    return;
  }
  LayerManager::LayerShowAni(BGRoot.Get());
}

void RankEntranceLayer::OnEnable() {
  LayerComponent::OnEnable();
  closeListener_ = Bind(closeBtn, *this, &RankEntranceLayer::OnCloseBtnClick);
  joinListener_ = Bind(joinBtn, *this, &RankEntranceLayer::OnJoinBtnClick);
}

void RankEntranceLayer::OnDisable() {
  LayerComponent::OnDisable();
  Unbind(closeBtn, closeListener_);
  Unbind(joinBtn, joinListener_);
}

void RankEntranceLayer::OnJoinBtnClick() {
  // An existing board or a dialog already closing makes the tap do nothing. closing_ is set only
  // after the board is created, so a tap that failed for lack of network can be repeated.
  if (Rank().rankData || closing_) return;
  ButtonSound();
  if (!DeviceUtil::IsNetworkReachable()) {
    ToastScript::show(LanguageManager::GetValueByKey("no_connection"));
    return;
  }
  EventEntity& events = EventEntity::Instance();
  AnalyticsEvents::LeaderboardEnter(events.IsCanActiveRankHalloween() || events.IsCanActiveRankChristmas());
  if (!Rank().CreateRankData()) {
    engine::LogError("数据异常，创建排行榜数据失败");
    return;
  }
  // Must be set before the board screen is shown: while it is true the rows print a score of 0.
  // The board screen clears it in OnDisable.
  Rank().isFirstInRank = true;
  closing_ = true;
  // The closing animation ends later, so the callback goes through a handle and does nothing if
  // the dialog has been destroyed meanwhile.
  engine::Handle<RankEntranceLayer> self(this);
  LayerManager::LayerCloseAni(&GetNode(), [self] {
    if (RankEntranceLayer* layer = self.Get()) layer->CloseWithDestory();
  });
  UIManager::Instance()->Show(Consts::Layer::RankMainLayer);
}

void RankEntranceLayer::OnCloseBtnClick() {
  if (closing_) return;
  // Set before the animation starts, so neither a second tap on close nor a tap on join can act
  // while the dialog is going away.
  closing_ = true;
  ButtonSound();
  engine::Handle<RankEntranceLayer> self(this);
  LayerManager::LayerCloseAni(BGRoot.Get(), [self] {
    if (RankEntranceLayer* layer = self.Get()) layer->CloseWithDestory();
  });
  AnalyticsEvents::Send(AnalyticsEvents::Leaderboard_Close);
}

// The board screen.

void RankMainLayer::Initialize() {
  RankManager& rank = Rank();
  rank.UpdateData(false);
  // Needed before RefreshUI, which prints it as the total in the tier label.
  tierCount_ = RankRewardEntity::Instance().GetTotalOrderCount();
  RefreshUI();
  if (rank.IsOutTimeWaitResult()) {
    finalResult = rank.GetRankFinalResult();
    if (finalResult) {
      // With no rewards the popup is skipped, but the result stays in finalResult.
      if (!finalResult->rewards.empty()) {
        // The popup shows what the board has paid already; it claims nothing.
        WinStreakBoxRewardLayer::TitledRewards prizes{LanguageManager::GetValueByKey("leaderboard_rank_reward"),
                                                      finalResult->rewards};
        UIManager::Instance()->Show<WinStreakBoxRewardLayer>(Consts::Layer::WinStreakBoxRewardLayer, prizes);
      }
    }
  } else if (!GameData::IsShowRankGuide()) {
    // The layer manager's timer, not this screen's: the rules open also when
    // the board is closed before the delay, and the record is set with them,
    // once the popup is made, so that it reveals its items.
    UIManager::Instance()->Invoke(kGuideDelay, [] {
      // The delayed call can come after the UI manager has gone; then neither the popup nor the
      // record is made.
      if (!UIManager::Exists()) return;
      UIManager::Instance()->Show(Consts::Layer::RankGuideLayer);
      GameData::SetShowRankGuide(true);
    });
  }
  // The look first: the rows are copied from a row template that wears it.
  if (FestivalRankUI* looks = festival.Get()) looks->SwitchFestival(CurrentFestival(HeldRankType()));
  if (RankMainScrollView* list = ScrollView.Get()) list->LoadData();
  Banner(false);
}

void RankMainLayer::OnEnable() {
  LayerComponent::OnEnable();
  closeListener_ = Bind(closeBtn, *this, &RankMainLayer::OnCloseBtnClick);
  tipsListener_ = Bind(showClickTipsBtn, *this, &RankMainLayer::OnShowClickTipsBtnClick);
  desListener_ = Bind(desBtn, *this, &RankMainLayer::OnDesBtnClick);
}

void RankMainLayer::OnDisable() {
  LayerComponent::OnDisable();
  for (auto* button : {&closeBtn, &showClickTipsBtn, &desBtn})
    if (engine::Button* b = button->Get()) b->onClick.RemoveAllListeners();
  if (!RankManager::Exists()) return;
  RankManager& rank = Rank();
  // From the next time rows are filled, they show real scores instead of 0.
  rank.isFirstInRank = false;
  // Only a settled board goes; one that ended while the screen was open
  // waits, unpaid, for the next opening to settle it.
  if (rank.rankData && rank.rankData->isGetFinialReward) rank.ResetData();
  Banner(true);
}

void RankMainLayer::OnCloseBtnClick() {
  ButtonSound();
  CloseWithDestory();
}

void RankMainLayer::OnShowClickTipsBtnClick() {
  ButtonSound();
  if (engine::Node* mask = rankClickMask.Get()) mask->SetActive(true);
  if (engine::Node* tips = clickTipsRoot.Get()) tips->SetActive(true);
}

void RankMainLayer::OnDesBtnClick() {
  ButtonSound();
  UIManager::Instance()->Show(Consts::Layer::RankGuideLayer);
}

void RankMainLayer::ShowCount(int into, int need) {
  if (engine::Text* text = RankSliderProcessText.Get())
    text->SetText(std::to_string(into) + "/" + std::to_string(need));
}

void RankMainLayer::StartCount(int from, int to, int need, float duration) {
  // Overwrites a count still in progress, so two starts never run side by side. The first value is
  // drawn at once rather than at the next Update.
  count_ = {from, to, need, 0, duration, true};
  ShowCount(from, need);
}

void RankMainLayer::Update() {
  if (!count_.running) return;
  count_.elapsed += engine::Context::Current().Time().DeltaTime();
  // Capped at 1 so that a long frame can't run past the target; a duration of 0 goes straight to
  // the end.
  const float t = count_.duration > 0 ? std::min(count_.elapsed / count_.duration, 1.0f) : 1.0f;
  // Counting from 10 to 15 over one second, half a second gives 12.5, which becomes 12 in the
  // default rounding mode (halves go to the even number). At t = 1 the value is exactly `to`.
  const int value = static_cast<int>(std::nearbyint(count_.from + (count_.to - count_.from) * t));
  ShowCount(value, count_.need);
  if (t >= 1) count_.running = false;
}

// Draws the old progress without animation, then moves to the new one in one of two ways: within a
// tier the bar and the counter run together for a second, while a higher tier goes through
// CoIntoHigherTier. The grant comes last.
void RankMainLayer::RefreshUI() {
  RankManager& rank = Rank();
  const RankRewardInfo info = rank.GetRankProcessInfo(true);
  const RankRewardEntity& tiers = RankRewardEntity::Instance();
  const auto oldTier = tiers.GetRankRewardConfigData(info.oldOrder);
  const auto newTier = tiers.GetRankRewardConfigData(info.nowOrder);
  // Without a config row for the old tier the method ends here, before both the drawing and the
  // grant.
  if (!oldTier) return;
  const float oldFill = rank.GetNowOrderProcess(info.oldProcess);
  const auto [oldInto, oldNeed] = rank.GetOrderProgressValues(info.oldProcess);
  const float newFill = rank.GetNowOrderProcess(info.newProcess);
  const auto [newInto, newNeed] = rank.GetOrderProgressValues(info.newProcess);

  if (engine::Text* text = RankRewardText.Get()) text->SetText(Format("reward_phase", info.oldOrder, tierCount_));
  ShowCount(oldInto, oldNeed);
  if (engine::Slider* slider = rankProcessSlider.Get()) slider->SetValueWithoutNotify(oldFill);
  ShowRewardRes(*oldTier, false);

  // With no gain in points, or no row for the new tier, the old values stay on screen and nothing
  // animates.
  if (info.oldProcess < info.newProcess && newTier) {
    engine::Handle<RankMainLayer> self(this);
    const int nowOrder = info.nowOrder, total = tierCount_;
    // Runs when the slider tween completes, possibly after the screen was closed, hence the handle
    // and the copied numbers.
    auto showOrder = [self, nowOrder, total] {
      if (RankMainLayer* layer = self.Get())
        if (engine::Text* text = layer->RankRewardText.Get()) text->SetText(Format("reward_phase", nowOrder, total));
    };
    if (info.oldOrder < info.nowOrder) {
      engine::Routines().Start(Id(), CoIntoHigherTier(info, *newTier, newFill, newInto, newNeed));
    } else {
      if (engine::Slider* slider = rankProcessSlider.Get())
        engine::ValueTo(*slider, newFill, 1.0f).SetLink(*this).OnComplete(showOrder);
      // Old and new points lie in the same tier here, so the old `need` serves for the whole
      // count.
      StartCount(oldInto, newInto, oldNeed, 1.0f);
    }
  }
  // Doesn't wait for the animations, so closing the screen while they play doesn't hold back the
  // grant.
  rank.GetRankReward(info.oldOrder, info.nowOrder, info.oldProcess, info.newProcess);
}

// Takes its arguments by value because it runs on after RefreshUI has returned; references to that
// method's locals would dangle. The timeline: the bar fills until 0.5 s, the reward icon pops, the
// bar restarts from empty at 1.5 s, and the label changes at 2 s. A gain of several tiers plays as
// one step, straight to the new tier.
engine::Routine RankMainLayer::CoIntoHigherTier(RankRewardInfo info, RankRewardConfigData next, float newFill,
                                                int newInto, int newNeed) {
  const auto [oldInto, oldNeed] = Rank().GetOrderProgressValues(info.oldProcess);
  if (engine::Slider* slider = rankProcessSlider.Get()) engine::ValueTo(*slider, 1.0f, 0.5f).SetLink(*this);
  // Counts to the full need of the old tier, in step with the bar: with 30 of 50 points it runs
  // from 30 to 50.
  StartCount(oldInto, oldNeed, oldNeed, 0.5f);
  co_await engine::WaitSeconds(0.5f);
  // The pop takes two tweens of 0.25 s, so the one-second wait leaves the new reward on view for
  // about half a second before the bar restarts.
  ShowRewardRes(next, true);
  co_await engine::WaitSeconds(1.0f);
  if (engine::Slider* slider = rankProcessSlider.Get()) {
    // The bar must be emptied first, or the tween would start from the full bar and run backwards
    // to the new fill.
    slider->SetValueWithoutNotify(0);
    engine::ValueTo(*slider, newFill, 0.5f).SetLink(*this);
  }
  StartCount(0, newInto, newNeed, 0.5f);
  co_await engine::WaitSeconds(0.5f);
  if (engine::Text* text = RankRewardText.Get()) text->SetText(Format("reward_phase", info.nowOrder, tierCount_));
}

void RankMainLayer::ShowRes(const RankRewardConfigData& data) {
  const engine::Sprite* icon = rank_art::RewardIcon(data.reward_type);
  // For an unknown reward type both the icon and the number stay, so a new number never appears
  // beside an old icon.
  if (!icon) return;
  if (engine::UiImage* image = RewardIconImage.Get()) image->SetSprite(icon);
  if (engine::Text* text = RewardNumText.Get()) text->SetText("x" + std::to_string(data.reward_value));
}

void RankMainLayer::ShowRewardRes(const RankRewardConfigData& data, bool showAni) {
  engine::UiImage* image = RewardIconImage.Get();
  // Also taken when the image is missing: there is nothing to pop, but the number still has to
  // change.
  if (!showAni || !image) {
    ShowRes(data);
    return;
  }
  engine::Node& node = image->GetNode();
  // An earlier pop may have left the icon enlarged; each pop starts from normal size.
  node.SetLocalScale(1.0f);
  engine::Handle<RankMainLayer> self(this);
  engine::Handle<engine::Node> icon(&node);
  // The content switches once the pop has shrunk back.
  engine::Scale(node, 1.5f, 0.25f).SetLink(node).OnComplete([self, icon, data] {
    engine::Node* n = icon.Get();
    if (!n) return;
    engine::Scale(*n, 1.0f, 0.25f).SetLink(*n).OnComplete([self, data] {
      if (RankMainLayer* layer = self.Get()) layer->ShowRes(data);
    });
  });
}

// The rules popup.

float RankGuideLayer::PopScale(float elapsed) {
  // x runs from -1 to 0 as time passes, and the clamp holds late frames at the end. At 0.1 s x is
  // -0.8 and the scale about 0.71; at 0.25 s the curve gives about 1.09, which is cut to 1. The
  // item therefore reaches full size after about 0.19 s and stays there.
  const float x = std::clamp(elapsed / kPopTime, 0.0f, 1.0f) - 1;
  const float p = 1 + 2.70158f * x * x * x + 1.70158f * x * x;
  return std::clamp(p, 0.0f, 1.0f);
}

void RankGuideLayer::Initialize() {
  LayerManager::LayerShowAni(WinGuideRoot.Get());
  // The board screen records the guide as shown after this popup has been made, so the first
  // automatic opening still reads false here and reveals its items one by one. Once recorded, they
  // are all visible from the start.
  const bool reveal = !GameData::IsShowRankGuide();
  for (const auto& item : guideItems)
    if (engine::Node* node = item.Get()) node->SetActive(!reveal);
  if (reveal) engine::Routines().Start(Id(), CoReveal());
}

void RankGuideLayer::OnEnable() {
  LayerComponent::OnEnable();
  if (engine::Button* close = closeBtn.Get()) close->onClick.AddListener(Id(), [this] { OnClickCloseBtn(); });
}

void RankGuideLayer::OnDisable() {
  LayerComponent::OnDisable();
  if (engine::Button* close = closeBtn.Get()) close->onClick.RemoveAllListeners();
}

engine::Routine RankGuideLayer::CoReveal() {
  for (size_t i = 0; i < guideItems.size(); ++i) {
    if (engine::Node* node = guideItems[i].Get()) {
      // Shrunk before being activated, so that the item can't appear at full size for a frame.
      node->SetLocalScale(0.0f);
      node->SetActive(true);
      // Runs as a routine of its own, so pops overlap: the next item starts after 0.4 s, while
      // this one takes 0.5 s.
      engine::Routines().Start(Id(), CoPop(guideItems[i]));
    }
    // A missing item still uses up its interval, which keeps the others on their schedule.
    co_await engine::WaitSeconds(kItemInterval);
  }
}

engine::Routine RankGuideLayer::CoPop(engine::Handle<engine::Node> item) {
  float elapsed = 0;
  while (elapsed < kPopTime) {
    // Looked up again after every wait, since the item can be destroyed between frames.
    engine::Node* node = item.Get();
    if (!node) co_return;
    node->SetLocalScale(PopScale(elapsed));
    co_await engine::NextFrame();
    elapsed += engine::Context::Current().Time().DeltaTime();
  }
  // The loop stops once the time is used up, without drawing that last moment; this sets the exact
  // final size.
  if (engine::Node* node = item.Get()) node->SetLocalScale(1.0f);
}
