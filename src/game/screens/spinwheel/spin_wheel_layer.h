// The spin wheel: levels won fill its progress; at the target the player
// spins once for free, then once more for a rewarded advertisement. The
// disc turns six full turns and stops with the won segment under the
// pointer; coins fly into the counter, boosters are added at once.
//
// A prize is paid in full the moment it is picked, before the disc turns,
// so that leaving the wheel by any way (back key, scene switch, quit) never
// loses it; the counter holds the old amount and counts up as the coins land.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "engine/scene/physics2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"
#include "game/progress/spin_wheel_entity.h"
#include "game/screens/common/gold_item_view.h"

class SpinWheelLayer : public BaseLayer<SpinWheelLayer>, public IBackKeyHandler {
  ENGINE_COMPONENT(SpinWheelLayer)

 public:
  static constexpr float ProgressMinX = -255;
  static constexpr float ProgressMaxX = 255;
  static constexpr float kTurnSeconds = 6;
  static constexpr float kFullTurns = 2160;  // degrees: six turns before the won segment's own angle
  static constexpr glm::vec3 kPointerColliderPosition{0, 270.48f, 0};
  // Between two looks, while an advertisement's spin waits for the last
  // prize's coins.
  static constexpr double kOwedSpinPollSeconds = 0.1;

  // Template references; any may be missing, which skips what needs it.
  engine::Handle<GoldItemView> goldItem;  // found among the children when not set
  engine::Handle<engine::Node> progressTrans;
  engine::Handle<engine::Node> goldsTrans;
  engine::Handle<engine::Node> topGoldIcon;
  engine::Handle<engine::Node> circleTrans;
  engine::Handle<engine::Node> rewardTrans;
  engine::Handle<engine::Button> btn_rotate;
  engine::Handle<engine::Button> btn_rotateAd;
  engine::Handle<engine::Button> btn_go;
  engine::Handle<engine::Button> btn_close;
  engine::Handle<engine::Node> showRewardPanel;
  engine::Handle<engine::Node> blockTouch;
  engine::Handle<engine::UiImage> img_harmmerIcon, img_swapIcon, img_refreshIcon;
  engine::Handle<engine::BoxCollider2D> zhizhen_boxCollider;
  std::vector<engine::Handle<engine::UiImage>> rewardImageList;
  std::vector<engine::Handle<engine::Text>> rewardCountsList;
  engine::Handle<engine::Node> progressBG;
  engine::Handle<engine::Node> ProgressBar;

  // Handlers. The spins do nothing while the disc turns, while coins fly
  // or once the layer is closing; close does nothing while a prize is on
  // its way (turning or flying).
  void OnClickRotate();
  void OnClickAdRotate();
  void OnClickGo();
  void OnClickClose();
  void OnBackKey() override { OnClickClose(); }

  void RefreshProgress();
  void OnLanguageChanged() override { RefreshProgress(); }

  bool IsRotating() const { return isRotating; }
  bool GoldAniIsEnd() const { return goldAniIsEnd; }
  bool IsClosing() const { return closing_; }
  // The segment index of the last spin; -1 before any.
  int LastPickIndex() const { return lastPick_; }

  // Sprite of a prize: "HO_gold1/2/3" for coins by amount, the boosters'
  // icons; null for other types or when no atlas has it.
  static const engine::Sprite* GetRewardSprite(std::string_view type, int num);

 protected:
  void Initialize() override;
  void OnDestroy() override;

 private:
  // A completed advertisement's spin: at once, or as soon as the last
  // prize's coins have landed.
  void SpinForAdvertisement();
  void InitRewardConfig();
  void RefreshProgressBGLayout(int target);
  void StartRotate(bool isAd);
  void OnRotateEnd(int index, bool isAd);
  void ShowRewardResult(int index, engine::Node* segment);
  void FlyGoldAni(engine::Node* from, int amount);
  void LandCoins(int amount);
  static int CoinPrize(int index);  // the coins segment `index` pays
  bool SpinLocked() const { return !goldAniIsEnd || isRotating || closing_; }

  bool goldAniIsEnd = true;
  bool isRotating = false;
  bool isSpined = false;
  bool closing_ = false;
  bool adSpinOwed_ = false;  // an advertisement's spin waits for the wheel
  int lastPick_ = -1;
  std::vector<int> weightArray;
  std::vector<engine::Handle<engine::Node>> _progressBGList;
  engine::Handle<engine::Node> _bgTrans;
  engine::Handle<engine::Text> _progressText;
  engine::Handle<engine::UiImage> _progressFront;
  engine::Handle<engine::UiImage> _showRewardIcon;
  engine::Handle<engine::Text> _showRewardIconText;
  engine::Tween turn_;
};

// Pays the prize of segment `index` (0-based, the table's row order): coins
// or boosters (bombs and light balls as hammers below their unlock level).
// Nothing for an index out of range. Owned by no screen.
void PaySpinWheelPrize(int index);
// The prize of an advertisement's spin whose wheel has gone: picked by the
// weights as the wheel would and paid once, with no disc to turn.
void PayAdSpinWithoutTheWheel();

// The wheel's template, "Prefabs/Layers/SpinWheelLayer".
void BuildSpinWheelLayer(engine::Node& root);
