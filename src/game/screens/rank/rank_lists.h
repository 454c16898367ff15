// The board screen's two lists on the recycling list view: the board list
// (the 20 entries by points, the top three with a prize box and its tip,
// a pinned copy of the player's row while the real one lies below the
// view) and the tier list (every tier, highest first, reached or showing
// its reward). A tap on the player's row opens the profile dialog.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recycle_list.h"
#include "engine/ui/text.h"
#include "game/progress/rank_manager.h"
#include "game/screens/winstreak/common_box_tip.h"

// The prize of a top-3 row index (gold, hammers, bombs, light balls); all 0 below.
std::array<int, 4> TopBoxPrize(int index);

class RankMainCellView : public engine::ListCellView {
  ENGINE_COMPONENT(RankMainCellView)

 public:
  engine::Handle<engine::Node> bg1, bg2;  // other players' rows, the player's row
  std::array<engine::Handle<engine::Node>, 3> rankIcons;
  engine::Handle<engine::Text> rankNum, rankScore, userName;
  engine::Handle<engine::UiImage> userHead, rankBox;
  engine::Handle<engine::Button> boxTipsBtn, clickBtn;
  engine::Handle<CommonBoxTip> boxTip;  // kept: shown and hidden, filled once

  int mIndex = -1;
  RankSaveItemData mData;

  void SetData(const RankSaveItemData& data, int index);
  void OnClickBtnClick();
  void OnBoxBtnClick();
  // The player's row takes the saved name and avatar again.
  void OnNameHeadUpdate();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::SubscriptionId boxListener_ = 0, clickListener_ = 0, updateListener_ = 0;
  bool tipOpenedThisFrame_ = false;
};

class RankMainScrollView : public engine::Component, public engine::RecycleListSource {
  ENGINE_COMPONENT(RankMainScrollView)

 public:
  static constexpr float kRowHeight = 130;

  engine::Handle<engine::RecycleList> scroller;
  engine::Handle<RankMainCellView> itemPrefab;
  engine::Handle<RankMainCellView> userCellView;  // the pinned own row
  engine::Handle<engine::Button> userCellViewBtn;

  std::vector<RankSaveItemData> _data;  // in display order
  std::optional<RankSaveItemData> _userData;
  int _lastKnownUserIndex = -1;

  // The held board's rows, highest score first.
  void LoadData();
  void OnScrollerScrolled();

  int GetNumberOfCells(engine::RecycleList&) override { return static_cast<int>(_data.size()); }
  float GetCellViewSize(engine::RecycleList&, int) override { return kRowHeight; }
  engine::ListCellView* GetCellView(engine::RecycleList& list, int dataIndex) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool loaded_ = false;
  engine::SubscriptionId scrolled_ = 0, userListener_ = 0;
};

class RankRewardCellView : public engine::ListCellView {
  ENGINE_COMPONENT(RankRewardCellView)

 public:
  engine::Handle<engine::UiImage> resIcon;
  engine::Handle<engine::Text> resCount;
  std::vector<engine::Handle<engine::Text>> orderNum;
  engine::Handle<engine::Node> getRoot, noteGetRoot;

  void SetData(const RankRewardConfigData& tier, bool reached);
};

class RankRewardScrollView : public engine::Component, public engine::RecycleListSource {
  ENGINE_COMPONENT(RankRewardScrollView)

 public:
  static constexpr float kRowHeight = 173.5f;

  engine::Handle<engine::RecycleList> scroller;
  engine::Handle<RankRewardCellView> itemPrefab;
  std::vector<RankRewardConfigData> _data;  // highest order first
  int score = 0;                            // the held board's points the rows are marked by, taken at load

  // The tiers, highest first, and the jump to the row the list opens at.
  void LoadData();
  // The row just above the highest tier whose total lies below the points
  // (a tier met exactly is still in view); the top row when that tier is
  // the top one, the last row (tier 1) when none lies below.
  static int OpeningRow(const std::vector<RankRewardConfigData>& rows, int points);

  int GetNumberOfCells(engine::RecycleList&) override { return static_cast<int>(_data.size()); }
  float GetCellViewSize(engine::RecycleList&, int) override { return kRowHeight; }
  engine::ListCellView* GetCellView(engine::RecycleList& list, int dataIndex) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool loaded_ = false;
};

// The tier panel: its backdrop and close button; shown and hidden, not rebuilt.
class RankRewardTips : public engine::Component {
  ENGINE_COMPONENT(RankRewardTips)

 public:
  engine::Handle<engine::Node> mask;
  engine::Handle<engine::Button> closeBtn;
  void OnCloseBtnClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SubscriptionId closeListener_ = 0;
};
