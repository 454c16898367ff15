// The in-level HUD: moves left, the level number and the goals with their
// remaining counts, the start banner, the goal icons that fly from the board
// to their slots, the booster bar with its in-use panel, the drop-down menu
// (music, vibration, replay, home) and the level-1 guide flag. It owns no
// game state: every number is read at once from GameDataManager and the
// records. Missing template parts make the steps that need them do nothing.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/routine.h"
#include "engine/motion/curve.h"
#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"
#include "game/layers/widgets/item_type.h"
#include "game/puzzle/controller/game_ui_port.h"
#include "game/puzzle/data/game_data_manager.h"
#include "game/screens/flow/level_manager.h"

class GameUILayer : public BaseLayer<GameUILayer>, public IGameUILayer, public IGameStartLayer {
  ENGINE_COMPONENT(GameUILayer)

 public:
  template <class T>
  using H = engine::Handle<T>;

  // Count rolls: seconds per unit of change, clamped.
  static constexpr float TargetScoreRollDurationPerUnit = 0.02f;
  static constexpr float TargetScoreRollMinDuration = 0.15f;
  static constexpr float TargetScoreRollMaxDuration = 1.2f;
  static constexpr float TargetScoreRootAutoHideDelay = 1.8f;  // seconds the start banner stays
  static constexpr std::string_view TargetCollectEffectName = "EF_collect";
  static constexpr float MaskFadeDuration = 0.2f;
  static constexpr float BoosterUiMoveOffsetY = 400;  // units the bars slide while a booster is armed
  static constexpr float BoosterUiTweenDuration = 0.25f;
  static constexpr float UseItemBgTweenDuration = 0.4f;
  static constexpr glm::vec3 UseItemBgStartScale{0.5f, 0.5f, 1};
  static constexpr glm::vec3 UseItemBgNormalScale{1, 1, 1};

  // One booster button and what tells the three apart.
  struct PropUiEntry {
    ::ItemType ItemType = ::ItemType::Hammer;
    H<engine::Node> Button;
    H<engine::Text> CountText;
    int UnlockLevel = 0;
    int CoinCost = 0;
    std::string_view UnlockShownKey;  // the record that marks its unlock dialog as shown
  };

  // Progress display.
  H<engine::Text> text_moves;
  H<engine::Text> levelText;
  H<engine::UiImage> targetIcon;  // copied for every flying icon
  std::vector<H<engine::UiImage>> targetList;
  std::vector<H<engine::Text>> targetScoreList;
  std::vector<H<engine::Node>> targetFinishList;
  H<engine::Node> targetScoreRoot;
  std::vector<H<engine::UiImage>> targetScoreTargetList;
  std::vector<H<engine::Text>> targetScoreTargetScoreList;
  std::vector<int> targetScoreDisplayValues;
  std::vector<engine::Tween> targetScoreTweens;
  std::vector<int> targetScoreTargetDisplayValues;
  std::vector<engine::Tween> targetScoreTargetTweens;
  float targetIconFlyDuration = 0.5f;  // seconds
  engine::AnimationCurve curve;
  H<engine::Node> targetFlyRoot;  // none: the canvas's rectangle
  H<engine::Node> successEffect;
  int previewMoves = -1;  // -1: no preview
  bool hasTriggeredTargetScoreRollThisMove = false;

  // Booster bar and menu.
  H<engine::Node> btn_prop_hammer, btn_prop_bomb, btn_prop_lightBall;
  H<engine::Text> hammerCountText, bombCountText, lightBallText;
  int hammerUnlockLevel = 0, bombUnlockLevel = 0, lightBallUnlockLevel = 0;
  int hammerCoinCost = 0, bombCoinCost = 0, lightBallCoinCost = 0;
  H<engine::Node> boosterBtnRoot;
  H<engine::Node> useItemPanel, useItemBg;
  H<engine::UiImage> itemImage;
  H<engine::Text> itemText;
  H<engine::Button> itemCloseBtn;
  H<engine::Node> obj_top, obj_bottom;
  H<engine::Button> btn_set;
  H<engine::Node> btnRoot;
  H<engine::Button> btn_music, btn_vibrate, btn_replay, btn_home;
  H<engine::UiImage> btnMusicImage, btnVibrateImage;
  H<engine::Node> mask;
  H<engine::CanvasGroup> maskCanvasGroup;
  std::vector<H<engine::Node>> settingButtons;
  std::vector<glm::vec2> settingButtonTargetPositions;
  bool isBtnRootOpen = false;
  H<engine::Node> btnSetRect;
  glm::vec2 boosterBtnRootOriginPos{0}, btnSetOriginPos{0};
  bool boosterUiPositionCached = false;
  engine::Tween btnRootSequence;  // the menu's animation, active until its last button rests
  engine::Tween maskTween, boosterBtnRootTween, btnSetTween, useItemBgTween;

  // Guide.
  H<engine::Node> guideFlag;
  H<engine::Node> guideTips;
  engine::Tween guideTipsTween;

  GameDataManager& Data() const { return GameDataManager::Instance(); }

  // Progress display.
  void InitOnGameStart() override;
  void RefreshMoveTextOnActionStart() override;
  void RefreshProgress(bool hasAni) override;
  void PlayTargetIconFly(int color, glm::vec3 worldPosition) override;
  // The slot of the first unfinished goal of that colour, else of the first
  // unfinished any-piece goal; -1 when none.
  int GetTargetIndex(int color) const;
  void SetTargetScoreRootVisible();
  void OnLayerToResult();
  // From the win until the next level start the HUD takes no presses.
  bool IsLockedAfterWin() const { return lockedAfterWin_; }

  // Booster bar and menu.
  void InitializeSettingButtons();
  void CacheBoosterUiOriginPosition();
  void InitializePropConfigs();
  void RefreshPropBtnState() override;
  void SetBoosterPanel(BoosterType booster) override;
  void OnClickHammer(int isPlaySound);
  void OnClickBomb(int isPlaySound);
  void OnClickLightBall(int isPlaySound);
  void OnClickClose_UseHammerPanel();
  void OnClickSet();
  void OnClickMusic();
  void OnClickVibrate();
  void OnClickReplay();
  void OnClickHome();
  void SetBtnRootVisible(bool isShow);
  void RefreshMusicButton();
  void RefreshVibrateButton();
  static int GetPropCount(ItemType itemType);
  std::vector<PropUiEntry> BuildPropUiEntries() const;

  // Guide and level-start notices.
  void PrepareGuideFlagAfterTargetScoreRoot();
  void RefreshGuideFlagPosition();
  bool HasGuideFlag() const;
  void HideGuideFlag() override;
  void PlayGuideTipsTween(bool show);
  bool TryShowSpecialBlockGuideLayerOnGameStart();
  void TryShowUnlockPropLayerOnGameStart();
  // The first obstacle goal not introduced yet; 0 when none.
  int GetUnshownObstacleIdInCurrentLevel() const;
  bool TryShowUnlockPropLayer(int nowLevel, int unlockLevel, std::string_view recordKey, ItemType itemType);

  // The goal sprite "Block_coin{type}" of the game atlas; null for a
  // negative type or one the atlas lacks.
  static const engine::Sprite* GoalSprite(int goalType);

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshTargetSet(std::vector<H<engine::UiImage>>& slots, std::vector<H<engine::Text>>& counts,
                        std::vector<int>& shown, std::vector<engine::Tween>& tweens,
                        std::vector<H<engine::Node>>* marks, bool hasAni);
  void SetTargetScore(std::vector<H<engine::Text>>& counts, std::vector<int>& shown, std::vector<engine::Tween>& tweens,
                      size_t i, int remaining, bool hasAni);
  void PlayCollectEffect(engine::Node& slot);
  void TriggerTargetScoreRoll();
  engine::Routine CoHideTargetScoreRoot();
  void FindSettingReferences();
  void CacheSettingButtonPositions();
  void BindButton(engine::Button* button, void (GameUILayer::*handler)());
  void UpdateMaskState(bool isActive);
  void FadeMaskTo(float alpha, std::function<void()> onComplete);
  void OnClickProp(BoosterType booster, int isPlaySound);
  void SlideBoosterUi(bool inUse);
  void SetHudInputLocked(bool locked);
  static void PlayButtonSound();

  engine::RoutineHandle targetScoreRootRoutine_;
  engine::SubscriptionId levelSuccessSubscription_ = 0;
  engine::Handle<engine::Component> levelSuccessSource_;
  bool lockedAfterWin_ = false;
};

// The HUD template, under "Prefabs/Layers/GameUILayer".
void BuildGameUILayer(engine::Node& root);
