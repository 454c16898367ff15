// The coin counter: shows the coins held, follows every change of them while
// enabled, and can roll its number to the new amount instead of jumping
// (the success screen rolls it when the first flying coin lands). Coins
// already paid but still to fly in can be held back: the counter shows the
// coins held less those, and never more than the coins held.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/layers/widgets/text_num_change_ani.h"

class GoldItemView : public engine::Component {
  ENGINE_COMPONENT(GoldItemView)

 public:
  // The amount's text; the child "Text" when the template leaves it empty.
  engine::Handle<engine::Text> goldText;
  // The button on this object, when there is one (a press plays the click sound).
  engine::Handle<engine::Button> button;
  // The rolling number on goldText.
  engine::Handle<TextNumChangeAni> numAni;

  // Writes the coins held, less those held back, as decimal text.
  void RefreshGold();
  // Rolls the shown number to the coins held, less those held back, in
  // `duration` seconds; shows them at once when the text has no rolling
  // number. A change of coins during the roll moves its end.
  void PlayChangeAnimation(float duration);
  // Coins held that the counter doesn't show yet, as they are still on
  // their way to it; changes of the others show as they come. Takes effect
  // at the next refresh or roll.
  void SetHeldBack(int coins) { heldBack_ = coins > 0 ? coins : 0; }
  int HeldBack() const { return heldBack_; }
  // While set, the coins held are not shown by themselves (at enable or on
  // a change): a screen that rolls the number itself holds it.
  void SetHoldRefresh(bool hold) { holdRefresh_ = hold; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGoldChanged();
  int Shown() const;
  engine::SubscriptionId goldSubscription_ = 0;
  engine::SubscriptionId clickSubscription_ = 0;
  bool holdRefresh_ = false;
  int heldBack_ = 0;
};

// A coin counter (kit::CoinCounter) carrying a GoldItemView; the counter's
// coin icon is `icon`, where flying coins land.
struct GoldItemParts {
  GoldItemView& view;
  engine::Node& icon;
};
GoldItemParts BuildGoldItemView(engine::Node& parent, std::string name = "GoldItemView");
