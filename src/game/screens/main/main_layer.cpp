/*
 * Runs the main menu: it fills in level, gold and entry buttons, slides the edge groups in, and
 * turns taps into layers or a level start. Initialize sets the content, while OnEnable starts the
 * entrance and the subscriptions that OnDisable ends again. Input is locked during the entrance,
 * and lockBtnOpFlag lets ShowWinStreak hold that lock longer. Delayed work that may outlive the
 * menu goes through a handle, and optional features are reached through hooks that may be unset.
 */
#include "game/screens/main/main_layer.h"

#include <fmt/format.h>
#include <cstdint>

#include <string>

#include "engine/core/context.h"
#include "engine/motion/node_tweens.h"
#include "engine/scene/world.h"
#include "game/foundation/consts.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/progress/game_event_enum.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/puzzle/tables/level_entity.h"
#include "game/screens/flow/level_manager.h"
#include "game/screens/main/development_layer.h"
#include "game/screens/main/entry_button_helper.h"
#include "game/screens/main/show_common_reward_layer.h"
#include "game/services/ad_android_util.h"
#include "game/services/analytics_events.h"

namespace {

constexpr float kOffScreen = 1000;  // canvas units the edge groups start away
constexpr float kQiPaoStay = 2;     // seconds the popped bubble stays
constexpr float kQiPaoShrink = 0.3f;

// A language text with one value in its "{0}"; the text itself when it is malformed.
std::string FormatKey(std::string_view key, int value) {
  // The pattern comes from the language data, so it can only be checked while formatting: with
  // "Level {0}" and 7 the result is "Level 7".
  const std::string pattern = LanguageManager::GetValueByKey(key);
  try {
    return fmt::format(fmt::runtime(pattern), value);
  } catch (const fmt::format_error&) {
    return pattern;
  }
}

}  // namespace

bool MainLayer::HasCompletedAllLevels() {
  const auto& levels = LevelEntity::Instance().LevelList();
  // The last entry counts as the final level: if its id is 50, level 50 is still to play and 51
  // means all are done. An empty list counts as not completed.
  return !levels.empty() && RecordDataManager::Instance()->CurPlayLevel() > levels.back().id;
}

void MainLayer::Initialize() {
  // Fetched before RefreshUI, which sets whether the button can be pressed.
  if (engine::Node* start = btn_start.Get()) startButton = start->Get<engine::Button>();
  RefreshUI();
  const int level = RecordDataManager::Instance()->CurPlayLevel();
  EntryButtonHelper::SetSpinWheelVisible(btn_spinWheel.Get(), level);
  // The same threshold as the spin wheel's: both entries are there from level 3 on.
  if (level < 3) {
    if (engine::Node* button = btn_freeGold.Get()) button->SetActive(false);
  } else {
    RefreshDailyRedPoint();
  }
  RefreshSpinWheelProgress();
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->UpdateBannerVisiable(false);
  LayerManager::CheckMainLayerPopup();
}

void MainLayer::Start() {
  if (AudioScript::Exists()) AudioScript::Instance()->playMusic("Audios/song/bg_music", true);
}

void MainLayer::OnEnable() {
  BaseLayer::OnEnable();
  // Handles a bubble that is already active when the menu is enabled; its pop waits until the
  // entrance is over. A bubble shown later gets its pop from ShowSpinQiPao.
  if (engine::Node* bubble = obj_qipao.Get(); bubble && bubble->ActiveSelf())
    Invoke(GetShowTweenDuration(), [this] { PlayQiPaoPop(); });
  DoShowTweenAni();
  // Has to come before the subscriptions, because the daily reset callback uses the controller
  // without testing it.
  EnsureActivityEntryController();
  activityEntryController->Subscribe();
  activityEntryController->RefreshAll(true);
  // The returned ids are kept so that OnDisable can remove exactly these subscriptions; enabling
  // again makes new ones.
  dailyValueSubscription_ = GameData::OnDailyValueChanged().Subscribe(Id(), [this] { RefreshDailyRedPoint(); });
  dailyResetSubscription_ = GameData::OnDailyReset().Subscribe(Id(), [this] {
    activityEntryController->RefreshWinStreak(false);
    RefreshDailyRedPoint();
    activityEntryController->RefreshRank();
  });
  // The event brings the new amount, so the label follows it without a full RefreshUI.
  goldSubscription_ = RecordDataManager::OnGoldValueChanged().Subscribe(Id(), [this](int64_t, int gold) {
    if (engine::Text* text = text_gold.Get()) text->SetText(std::to_string(gold));
  });
}

void MainLayer::OnDisable() {
  BaseLayer::OnDisable();
  GameData::OnDailyValueChanged().Unsubscribe(dailyValueSubscription_);
  GameData::OnDailyReset().Unsubscribe(dailyResetSubscription_);
  RecordDataManager::OnGoldValueChanged().Unsubscribe(goldSubscription_);
  // Cleared so that no id of an ended subscription is left over.
  dailyValueSubscription_ = dailyResetSubscription_ = goldSubscription_ = 0;
  // The controller is made in OnEnable, so there may be none yet.
  if (activityEntryController) activityEntryController->Unsubscribe();
}

void MainLayer::EnsureActivityEntryController() {
  if (activityEntryController) return;
  // The controller keeps the callback, so it captures a handle instead of `this`; with the menu
  // gone the duration is 0.
  const engine::Handle<MainLayer> self(this);
  activityEntryController.Make(HostEntryConfig(*this, [self] { return self ? self->GetShowTweenDuration() : 0.0f; }));
}

void MainLayer::OnDestroy() {
  // A menu closed while ShowWinStreak waited gives input back.
  if (lockBtnOpFlag) LayerManager::SetInteactionByEsy(true);
}

void MainLayer::OnLanguageChanged() {
  RefreshUI();
  RefreshSpinWheelProgress();
}

void MainLayer::RefreshUI() {
  if (engine::Text* text = text_gold.Get()) text->SetText(std::to_string(RecordDataManager::Instance()->Gold()));
  UpdateLv();
  if (engine::Node* start = btn_start.Get()) start->SetActive(true);
  // After the last level the button stays visible but can't be pressed.
  if (engine::Button* button = startButton.Get()) button->SetInteractable(!HasCompletedAllLevels());
}

void MainLayer::UpdateLv() {
  const int level = RecordDataManager::Instance()->CurPlayLevel();
  const bool allDone = HasCompletedAllLevels();
  if (engine::Text* text = text_curLevel.Get())
    text->SetText(allDone ? LanguageManager::GetValueByKey("coming_soon") : FormatKey("level_num", level));
  // Entry i shows the level i + 1 steps ahead: at level 7 the list reads 8, 9, 10 and so on.
  for (size_t i = 0; i < nextLevelList.size(); ++i)
    if (engine::Text* text = nextLevelList[i].Get())
      text->SetText(std::to_string(int64_t{level} + static_cast<int64_t>(i) + 1));  // no overflow past the largest int
  // The big hex: the level to play, or a star once there is none left.
  if (engine::Text* text = text_curLevelHex.Get()) {
    text->SetText(std::to_string(level));
    text->GetNode().SetActive(!allDone);
  }
  // The star and the number above use opposite conditions, so the two are never switched on
  // together here.
  if (engine::Node* sign = obj_allDone.Get()) sign->SetActive(allDone);
}

void MainLayer::RefreshDailyRedPoint() {
  if (engine::Node* dot = dailyRedPoint.Get()) dot->SetActive(GameData::IsHaveDailyRedPoint());
}

void MainLayer::DoShowTweenAni() {
  // Taps are blocked while the buttons move; the delayed call below gives input back when the
  // entrance time is over.
  LayerManager::SetInteactionByEsy(false);
  // Not owned by the menu: input comes back even if it closes meanwhile,
  // unless the menu is holding it for ShowWinStreak.
  engine::DelayedCall(GetShowTweenDuration(), [self = engine::Handle<MainLayer>(this)] {
    // ShowWinStreak gives input back itself, at a later time; doing it here would open a gap in
    // which the menu takes taps.
    if (MainLayer* menu = self.Get(); menu && menu->lockBtnOpFlag) return;
    LayerManager::SetInteactionByEsy(true);
  });
  // The order matters: the index picks the start side below and the slot in restPositions_. 0 is
  // top, 1 bottom, 2 right and 3 left.
  const std::array<engine::Node*, 4> groups = {trans_top.Get(), trans_bottom.Get(), trans_right.Get(),
                                               trans_left.Get()};
  for (size_t i = 0; i < groups.size(); ++i) {
    engine::Node* group = groups[i];
    if (!group) continue;
    // Tweens of an earlier entrance would go on moving the group against the new ones.
    engine::KillTweensOf(*group);
    // Recorded only the first time. If the menu is enabled again in the middle of a slide, the
    // current position is somewhere on the way and would become a wrong resting place.
    if (!restPositions_[i]) restPositions_[i] = group->AnchoredPosition();
    const glm::vec2 rest = *restPositions_[i];
    // Top and bottom start 1000 units from their resting height: a top group resting at y -60
    // starts at 940. The side groups start at x 1000 or -1000, whatever their resting x is.
    const glm::vec2 from = i == 0   ? glm::vec2(rest.x, rest.y + kOffScreen)
                           : i == 1 ? glm::vec2(rest.x, rest.y - kOffScreen)
                           : i == 2 ? glm::vec2(kOffScreen, rest.y)
                                    : glm::vec2(-kOffScreen, rest.y);
    // Top and bottom move at once, the two sides after the configured delay.
    const float delay = i < 2 ? 0 : ui_gather_leftright_delay;
    // Placed at the start before the tweens are made, so a group with a delay waits off screen and
    // not at its resting place.
    group->SetAnchoredPosition(from);
    group->SetLocalScale({ui_gather_Scale, ui_gather_Scale, 1});
    engine::MoveAnchored(*group, rest, ui_gather_duraion).SetEase(ui_gather_animationCurve).SetDelay(delay);
    engine::Scale(*group, glm::vec3(1), ui_gather_duraion).SetEase(ui_gather_animationCurve).SetDelay(delay);
  }
}

void MainLayer::ClickSound() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
}

void MainLayer::BeginLevel(std::string_view method) {
  // Past the last level there is no board to enter.
  if (HasCompletedAllLevels()) return;
  // Reported only after the check above, so a refused start isn't counted.
  AnalyticsEvents::GameEnter(RecordDataManager::Instance()->CurPlayLevel(), method);
  LevelManager::Instance()->LoadScene(SceneType::Game, false);
  if (AudioScript::Exists()) AudioScript::Instance()->stopMusic();
}

void MainLayer::OnClickStartGame() {
  // Tested before the sound, so a tap on a locked menu has no effect at all. The other entry
  // buttons keep the same order.
  if (Locked()) return;
  ClickSound();
  BeginLevel("main");
}

// Starts the level without the lock test and the click sound, which belong to the button. The
// check for a next level still applies, as it sits in BeginLevel.
void MainLayer::ToGame(std::string_view from) { BeginLevel(from); }

void MainLayer::OnClickSet() {
  if (Locked()) return;
  ClickSound();
  UIManager::Instance()->Show(Consts::Layer::SetLayer);
}

void MainLayer::OnClickDaily() {
  if (Locked()) return;
  ClickSound();
  UIManager::Instance()->Show(Consts::Layer::ShopLayer);
}

void MainLayer::OnClickSpinWheel() {
  if (Locked()) return;
  ClickSound();
  UIManager::Instance()->Show(Consts::Layer::SpinWheelLayer);
}

void MainLayer::OnClickWinStreak() {
  if (Locked()) return;
  const LiveFeatureHooks& live = GetLiveFeatureHooks();
  // An unset hook counts as "not shown". Both cases return before the sound, so the tap stays
  // silent.
  if (!live.IsNeedShowEventEnter || !live.IsNeedShowEventEnter(GameEventEnum::winStreak)) return;
  ClickSound();
  if (live.OpenWinStreakLayer) live.OpenWinStreakLayer();
}

void MainLayer::OnClickRank() {
  if (Locked()) return;
  ClickSound();
  // The hook is tested after the sound, so here the tap is heard even when no rank layer can open.
  if (const auto& open = GetLiveFeatureHooks().OpenRankLayer) open();
}

void MainLayer::OnClickAddHeart() {
  if (!Locked()) ClickSound();
}

void MainLayer::OnClickAddGold() {
  if (!Locked()) ClickSound();
}

void MainLayer::OnClickTab(int index) {
  ClickSound();
  if (TabManager* tabs = tabManager.Get()) tabs->SetTabIndex(index);
  // Tab 2 creates the development page and tab 1 removes it; any other index just switches the
  // tab.
  if (index == 2) {
    // Tapping tab 2 again while its page is open must not create a second one on top.
    if (!DevelopmentLayer::Exist()) {
      engine::Node* point = GetNode().Find("tabLayerPoint");
      engine::TheWorld().Instantiate(std::string(DevelopmentLayer::kTemplatePath), point);
    }
  } else if (index == 1) {
    AnalyticsEvents::Send(AnalyticsEvents::Main);
    // There is no page when tab 1 is tapped without a visit to tab 2, hence the test.
    if (DevelopmentLayer* page = DevelopmentLayer::Instance()) page->CloseWithDestory();
  }
}

void MainLayer::RefreshSpinWheelProgress() {
  // The one-time hint pops in and shrinks away as after a spin: shown at
  // scale 0 without its pop-in it would be spent unseen.
  EntryButtonHelper::RefreshSpinWheelProgress(btn_spinWheel.Get(), obj_qipao.Get(), GetShowTweenDuration(),
                                              [self = engine::Handle<MainLayer>(this)](bool) {
                                                // The helper runs this after a delay, when the menu
                                                // may be gone, so it goes through a handle. The
                                                // helper's false is ignored: true makes the bubble
                                                // play its own pop, without which it would stay at
                                                // scale 0.
                                                if (MainLayer* menu = self.Get()) menu->ShowSpinQiPao(true);
                                              });
}

void MainLayer::ShowSpinQiPao(bool isSelfPlayScale) {
  engine::Node* bubble = obj_qipao.Get();
  // The short overload only updates the button, so showing the bubble from here doesn't touch the
  // saved one-time mark.
  const EntryButtonHelper::SpinWheelProgressInfo info =
      EntryButtonHelper::RefreshSpinWheelProgress(btn_spinWheel.Get());
  EntryButtonHelper::RefreshSpinWheelQiPaoText(bubble, info.CurCount, info.TargetCount);
  if (!bubble) return;
  // Scaled to 0 before it is activated, so the bubble can't flash at full size ahead of its pop.
  bubble->SetLocalScale(0);
  bubble->SetActive(true);
  // With false the bubble is left active at scale 0, and the caller has to play the pop.
  if (isSelfPlayScale) PlayQiPaoPop();
}

void MainLayer::PlayQiPaoPop() {
  engine::Node* bubble = obj_qipao.Get();
  if (!bubble) return;
  LayerManager::LayerShowAni(bubble);
  // The stay is counted from now and so includes the pop: shrinking starts after 2 seconds and
  // ends at 2.3. The bubble stays active at scale 0 afterwards.
  engine::Scale(*bubble, 0, kQiPaoShrink).SetDelay(kQiPaoStay).SetLink(*bubble);
}

void MainLayer::ShowWinStreak(float DelayTime) {
  LayerManager::SetInteactionByEsy(false);
  // Tells the entrance's delayed call to leave input locked, and OnDestroy to unlock it if the
  // menu closes first.
  lockBtnOpFlag = true;
  // Waits for the entrance and the extra time together: an entrance of 0.5 and a DelayTime of 1
  // open the layer after 1.5 seconds.
  Invoke(GetShowTweenDuration() + DelayTime, [this] {
    // The hold ends before the layer opens, so input is back on by then even when no hook is set.
    lockBtnOpFlag = false;
    LayerManager::SetInteactionByEsy(true);
    if (const auto& open = GetLiveFeatureHooks().OpenWinStreakLayer) open();
  });
}

void MainLayer::ShowWinStreakUnClaimedRewards(float DelayTime) {
  // Captures nothing, so the steps below don't depend on the menu's members.
  Invoke(DelayTime, [] {
    const LiveFeatureHooks& live = GetLiveFeatureHooks();
    if (!live.GetAllUnClaimedRewards) return;
    std::optional<std::vector<std::pair<int, int>>> rewards = live.GetAllUnClaimedRewards();
    // No value means there is nothing to show, and the shared reward fields keep what they held.
    if (!rewards) return;
    // The reward layer takes its content from static fields, so they are filled before Show is
    // called.
    ShowCommonRewardLayer::keyValuePairs() = std::move(*rewards);
    ShowCommonRewardLayer::Tip() = LanguageManager::GetValueByKey("unclaimed_rewards_desc");
    ShowCommonRewardLayer::TitleSprite() = kit::ImageSprite("Images/Tessolan_LOGO");
    // The rewards are given when the dialog closes, not when it opens. The hooks are looked up
    // again then, since they may have changed meanwhile.
    ShowCommonRewardLayer::OnCloseCallBack() = [] {
      if (const auto& give = GetLiveFeatureHooks().GiveUnClaimedReward) give();
    };
    UIManager::Instance()->Show(Consts::Layer::ShowCommonRewardLayer);
  });
}
