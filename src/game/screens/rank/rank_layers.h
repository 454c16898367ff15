// The leaderboard's screens: the join dialog (shown while a board can be
// joined), the board screen (the tier progress and its reward, the board
// list, the tier panel, the rules button; it brings the robots up to date,
// grants reached tiers and settles an ended board) and the rules popup.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"
#include "game/progress/rank_manager.h"

class FestivalRankUI;
class RankMainScrollView;

class RankEntranceLayer : public BaseLayer<RankEntranceLayer> {
  ENGINE_COMPONENT(RankEntranceLayer)

 public:
  engine::Handle<engine::Button> closeBtn, joinBtn;
  engine::Handle<engine::Node> BGRoot;

  // Joins a board and opens the board screen; with no network a toast.
  void OnJoinBtnClick();
  void OnCloseBtnClick();

 protected:
  // Closes at once while no board can be joined.
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool closing_ = false;
  engine::SubscriptionId closeListener_ = 0, joinListener_ = 0;
};

class RankMainLayer : public BaseLayer<RankMainLayer> {
  ENGINE_COMPONENT(RankMainLayer)

 public:
  static constexpr float kGuideDelay = 0.7f;  // seconds before the rules open by themselves

  engine::Handle<engine::Button> desBtn, closeBtn, showClickTipsBtn;
  engine::Handle<engine::Slider> rankProcessSlider;
  engine::Handle<engine::Text> RankSliderProcessText, RankRewardText, RewardNumText;
  engine::Handle<engine::UiImage> RewardIconImage;
  engine::Handle<RankMainScrollView> ScrollView;
  engine::Handle<engine::Node> clickTipsRoot, rankClickMask;
  engine::Handle<FestivalRankUI> festival;

  // An ended board's ranking, settled by this opening.
  std::optional<RankFinalResult> finalResult;

  void OnCloseBtnClick();
  void OnShowClickTipsBtnClick();
  void OnDesBtnClick();

  void RefreshUI();
  void ShowRewardRes(const RankRewardConfigData& data, bool showAni);
  void ShowRes(const RankRewardConfigData& data);

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The points counter: counts whole numbers from `from` to `to` over
  // `duration` seconds against `need`.
  struct Count {
    int from = 0, to = 0, need = 0;
    float elapsed = 0, duration = 0;
    bool running = false;
  };
  void StartCount(int from, int to, int need, float duration);
  void ShowCount(int into, int need);
  engine::Routine CoIntoHigherTier(RankRewardInfo info, RankRewardConfigData next, float newFill, int newInto,
                                   int newNeed);

  Count count_;
  int tierCount_ = 0;
  engine::SubscriptionId closeListener_ = 0, tipsListener_ = 0, desListener_ = 0;
};

class RankGuideLayer : public BaseLayer<RankGuideLayer> {
  ENGINE_COMPONENT(RankGuideLayer)

 public:
  static constexpr float kItemInterval = 0.4f;  // seconds between two items' pops
  static constexpr float kPopTime = 0.5f;

  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Node> WinGuideRoot;
  std::vector<engine::Handle<engine::Node>> guideItems;  // in display order

  void OnClickCloseBtn() { CloseWithDestory(); }
  // The pop's scale at `elapsed` seconds: the back-out ease, cut at 1.
  static float PopScale(float elapsed);

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CoReveal();
  engine::Routine CoPop(engine::Handle<engine::Node> item);
};
