// The screen of a won level, over the HUD. The win is settled before it
// opens; it shows the coins won, offers to triple them for a rewarded
// advertisement, flies coins into its coin counter and returns to the main
// menu. Coins an advertisement earned are paid even when the screen has gone
// by the time it ends, and never twice.
#pragma once

#include <optional>

#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"
#include "game/puzzle/data/game_data_manager.h"
#include "game/screens/activity/activity_entry_controller.h"
#include "game/screens/common/gold_item_view.h"
#include "game/screens/winstreak/text_event_timer.h"

class LevelSuccessLayer : public BaseLayer<LevelSuccessLayer>, public IBackKeyHandler {
  ENGINE_COMPONENT(LevelSuccessLayer)

 public:
  // Set by the template.
  engine::Handle<engine::Text> text_curGold;              // the coin counter's amount
  engine::Handle<engine::Text> text_getGold;              // "+10"
  engine::Handle<engine::Button> btn_ad;                  // the triple-coins offer
  engine::Handle<engine::Button> btn_next;                // collect and leave
  engine::Handle<engine::Text> adOfferText;               // "Get x30" on btn_ad
  engine::Handle<engine::Node> goldsTrans;                // the flying coins' holder; else "bg/golds"
  engine::Handle<engine::Node> flyGoldFrom;               // where they start; else "bg/daily/gold"
  engine::Handle<engine::Node> flyGoldTarget;             // where they land: the coin counter's icon
  engine::Handle<GoldItemView> goldItemView;              // else the first among the layer's children
  engine::Handle<engine::Node> pivotLeft, pivotRight;     // the side panels of the level-end experiment
  engine::Handle<engine::Node> btn_spinWheel, btn_daily;  // on the side panels
  engine::Handle<engine::UiImage> img_win_streak_progress;
  engine::Handle<engine::Node> btn_win_streak, btn_win_streak_add1, winStreakRedPoint;
  engine::Handle<engine::UiImage> img_rank_progress;
  engine::Handle<engine::Node> btn_rank, rankRedPoint;
  engine::Handle<TextEventTimer> rank_Timer;
  glm::vec2 win_streak_progress_offest{0.14f, 0.85f};
  float win_streak_progress_ani_time = 1.0f;  // seconds
  ActivityEntryHolder activityEntryController;
  engine::Handle<engine::Node> adRewardRoot;  // else "showReward"
  engine::Handle<engine::Text> adRewardText;  // else "showReward/icon/Text"
  engine::Handle<engine::Node> adRewardIcon;  // else "showReward/icon"

  std::optional<GameDataManager::WinSettleResult> resultData;
  engine::Tween flyGoldTargetJumpTween;
  int settleStartGold = 0;
  bool isClickClose = false;
  bool playonce = false;

  // Collect: the coins fly to the counter, then the screen leaves.
  void OnClickNext();
  // Triple the coins for a rewarded advertisement.
  void OnClickAd();
  // The entry buttons: the free-coins page, the spin wheel, the win-streak
  // ladder and the leaderboard; each plays the button sound first.
  void OnClickDaily();
  void OnClickSpinWheel();
  void OnClickWinStreak();
  void OnClickRank();
  // Closes the screen with the button sound and returns to the main menu;
  // once. Collect, the tripled reward and the back key all end here.
  void ToNextLevel();
  // The coins fly from `from` to flyGoldTarget; onFinished runs 0.9 s after
  // the start (later coins may still fly), or at once without `from`.
  void FlyGoldAni(engine::Node* from, std::function<void()> onFinished);

  void OnBackKey() override;

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLanguageChanged() override;

 private:
  void EnsureActivityEntryController();
  void FindRewardDisplay();
  void RefreshAdTexts();
  void ShowCounter();
  void OnAdRewarded();
  void PlayFlyTargetJumpAni();
  int AddedGold() const { return resultData ? resultData->AddedGold : 0; }
  int PlayLevel() const;
  engine::Node* Panel() const;

  bool adRewarded_ = false;
  bool flying_ = false;
};
