// The main menu, between levels: the coins, the level to play with the next
// level numbers above it, the start button and the tab bar; the entry
// buttons of settings, free coins, spin wheel, win streak and leaderboard
// hang on its four edge groups. Each time it is enabled the edge groups
// gather in from off screen while input is off; everything that opens over
// it waits for that (GetShowTweenDuration()).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/signal.h"
#include "engine/motion/curve.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"
#include "game/layers/widgets/tabs.h"
#include "game/screens/activity/activity_entry_controller.h"
#include "game/screens/winstreak/text_event_timer.h"

class MainLayer : public BaseLayer<MainLayer> {
  ENGINE_COMPONENT(MainLayer)

 public:
  // The template's references; any of them may be absent, which does nothing.
  engine::Handle<engine::Node> trans_top, trans_bottom, trans_right, trans_left;
  engine::Handle<engine::Text> text_gold;
  engine::Handle<engine::Text> text_curLevel;  // on the start button: "Level N" or "coming_soon"
  engine::Handle<TabManager> tabManager;
  engine::Handle<engine::Node> btn_start;
  engine::Handle<engine::Node> btn_spinWheel;
  engine::Handle<engine::Node> btn_freeGold;
  std::vector<engine::Handle<engine::Text>> nextLevelList;  // the i-th (from 1) shows the level + i
  engine::Handle<engine::Node> obj_qipao;                   // the spin-wheel hint bubble
  engine::Handle<engine::Node> dailyRedPoint;
  engine::Handle<engine::Text> txt_win_streak_progress;
  engine::Handle<engine::UiImage> img_win_streak_progress;
  engine::Handle<engine::Node> btn_win_streak, btn_win_streak_add1, winStreakRedPoint;
  engine::Handle<engine::UiImage> img_rank_progress;
  engine::Handle<engine::Node> btn_rank, rankRedPoint;
  engine::Handle<TextEventTimer> rank_Timer;
  // The big hex of the level to play: its number, and the sign shown once every level is done.
  engine::Handle<engine::Text> text_curLevelHex;
  engine::Handle<engine::Node> obj_allDone;

  // Tuning.
  float ui_gather_duraion = 0.5f;  // seconds
  float ui_gather_Scale = 0.8f;
  float ui_gather_leftright_delay = 0.1f;  // seconds
  engine::AnimationCurve ui_gather_animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  glm::vec2 win_streak_progress_offest{0.14f, 0.95f};
  float win_streak_progress_ani_time = 1.0f;  // seconds

  // Set only while ShowWinStreak waits: the buttons do nothing.
  bool lockBtnOpFlag = false;
  engine::Handle<engine::Button> startButton;
  // The win-streak and leaderboard entries; made on the first enable.
  ActivityEntryHolder activityEntryController;

  // The gather time: duration plus the side groups' delay (0.6 s by default).
  float GetShowTweenDuration() const { return ui_gather_duraion + ui_gather_leftright_delay; }

  // Starts the next level from outside the menu; `from` is the analytics
  // method ("wheel" from the spin wheel). Past the last level nothing starts.
  void ToGame(std::string_view from);
  // The hint bubble; with isSelfPlayScale it pops in and shrinks away 2 s later.
  void ShowSpinQiPao(bool isSelfPlayScale);
  // Input off and the buttons locked, then after G + DelayTime the win-streak ladder.
  void ShowWinStreak(float DelayTime);
  // After DelayTime, the win-streak rewards left unclaimed, on the common reward display.
  void ShowWinStreakUnClaimedRewards(float DelayTime);

  // Handlers: each does nothing while lockBtnOpFlag is set (the tab bar
  // aside) and plays the click sound before acting.
  void OnClickStartGame();
  void OnClickSet();
  void OnClickDaily();
  void OnClickSpinWheel();
  void OnClickWinStreak();
  void OnClickRank();
  void OnClickAddHeart();
  void OnClickAddGold();
  // 1: home; 2: the placeholder page.
  void OnClickTab(int index);

  // Every level of the table is done: CurPlayLevel is past the last row's id.
  static bool HasCompletedAllLevels();
  // The coins, the level display and the start button's state.
  void RefreshUI();

  void OnLanguageChanged() override;

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EnsureActivityEntryController();
  void UpdateLv();
  void RefreshDailyRedPoint();
  // The wheel button's progress and the bubble's text; may schedule the
  // one-time hint bubble.
  void RefreshSpinWheelProgress();
  void DoShowTweenAni();
  void PlayQiPaoPop();
  bool Locked() const { return lockBtnOpFlag; }
  static void ClickSound();
  static void BeginLevel(std::string_view method);

  // Where each edge group rests, taken the first time it gathers in.
  std::array<std::optional<glm::vec2>, 4> restPositions_;
  engine::SubscriptionId dailyValueSubscription_ = 0, dailyResetSubscription_ = 0, goldSubscription_ = 0;
};

// The menu's template, "Prefabs/Layers/MainLayer".
void BuildMainLayer(engine::Node& root);
