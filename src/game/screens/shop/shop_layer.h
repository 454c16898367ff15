// The free-coins page: a free chest of 10 coins every collectTime seconds,
// and a ladder of three advertisement gifts a UTC day (30, 50, 70 coins, in
// order). Both are saved through GameData, so the page can be closed and
// opened again at any time. On the daily reset an open page is rebuilt
// without its open animation, showing the fresh ladder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"
#include "game/screens/common/gold_item_view.h"

class ShopLayer : public BaseLayer<ShopLayer> {
  ENGINE_COMPONENT(ShopLayer)

 public:
  static constexpr int kCollectGold = 10;
  static constexpr int kAdGiftCount = 3;
  // Sprites of the chest button and the next gift: ready and waiting.
  static constexpr std::string_view kReadySprite = "Drumvek_TiniGreenBut1";
  static constexpr std::string_view kWaitingSprite = "Drumvek_TiniGrayBut1";
  // The ladder bar's fill for 0, 1, 2 and 3 gifts taken.
  static constexpr std::array<float, 4> _progressFill = {0, 0.435f, 0.864f, 1.0f};

  // Whether the next page plays its open animation; a rebuilt page does not.
  static bool& isNeedShowAni();
  // Coins of gift `index` (1 to 3): 30, 50, 70.
  static int GiftGold(int index) { return index * 20 + 10; }

  // Template references.
  engine::Handle<GoldItemView> goldItem;  // found among the children when not set
  engine::Handle<engine::Text> text_collect;
  engine::Handle<engine::Text> text_time;
  engine::Handle<engine::Text> text_count;  // gifts taken today, "1/3"
  engine::Handle<engine::Button> btn_collect;
  engine::Handle<engine::Node> progressTrans;
  engine::Handle<engine::Node> item1, item2, item3;
  engine::Handle<engine::Node> goldsTrans;
  engine::Handle<engine::Node> topGoldIcon;
  engine::Handle<engine::Button> btn_close;
  engine::Handle<engine::Button> btn_set;  // the settings

  // Handlers.
  void OnClickCollect();
  // index 1 to 3.
  void OnClickAd(int index);
  void OnClickSet();
  // Once: a second press while it closes does nothing.
  void OnClickClose();

  // Refreshes the page after gift `index` was paid: ladder, counter, coins.
  void OnWatchADComplete(int index);
  bool GoldAniIsEnd() const { return goldAniIsEnd; }

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetGetGoldAdState();
  void SetCollectBtn(bool toGrey);
  void RefreshCollectGoldTime();
  void RefreshAdTime();
  void StartCollectCountdown();
  void FlyGoldAni(engine::Node* from, bool isCollect);
  void RebuildForNewDay();

  int64_t beforeCollectGoldTime = 0;  // a copy of the claim record; the countdown asks GameData for the wait
  bool goldAniIsEnd = true;
  bool closing_ = false;
  std::array<engine::Handle<engine::Node>, 3> _items;
  std::array<engine::Handle<engine::Node>, 3> _progressGou;
  engine::Handle<engine::Node> _progressDot;
  engine::Handle<engine::UiImage> _progressFront;
  engine::TimerHandle collectTimer_;
  engine::SubscriptionId dailyResetSubscription_ = 0;
};

// Pays gift `index` (1 to 3) as its button showed it, whatever became of the
// page meanwhile. It is counted only when no daily reset has come since the
// press, on the day whose reset date `pressedDay` is.
void PayShopAdGift(int index, const std::string& pressedDay);

// The page's template, "Prefabs/Layers/ShopLayer".
void BuildShopLayer(engine::Node& root);
