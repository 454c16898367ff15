/*
 * Keeps a coin text in step with the player's record. Changes arrive through the gold signal while
 * the view is enabled and either rewrite the text or redirect a running roll; both take their
 * number from Shown.
 */
#include "game/screens/common/gold_item_view.h"

#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/kit/kit.h"
#include "game/progress/game_data.h"

void GoldItemView::Awake() {
  if (!button) button = GetNode().Get<engine::Button>();
  if (!goldText)
    if (engine::Node* child = GetNode().Find("Text")) goldText = child->Get<engine::Text>();
  // Comes after the goldText lookup, as the rolling number sits on that text's node.
  if (!numAni && goldText) numAni = goldText->GetNode().Get<TextNumChangeAni>();
}

void GoldItemView::OnEnable() {
  const engine::Handle<GoldItemView> self(this);
  goldSubscription_ = GameData::OnGoldChanged().Subscribe(Id(), [self] {
    if (self) self->OnGoldChanged();
  });
  // Catches up on changes missed while disabled.
  if (!holdRefresh_) RefreshGold();
  if (engine::Button* pressed = button.Get())
    clickSubscription_ = pressed->onClick.AddListener(Id(), [] {
      if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
    });
}

void GoldItemView::OnDisable() {
  GameData::OnGoldChanged().Unsubscribe(goldSubscription_);
  goldSubscription_ = 0;
  if (engine::Button* pressed = button.Get()) pressed->onClick.RemoveListener(clickSubscription_);
  clickSubscription_ = 0;
}

void GoldItemView::OnGoldChanged() {
  // A held change is not queued, and it does not move a running roll either; the next refresh
  // reads the current amount.
  if (holdRefresh_) return;
  // A roll under way goes on to the new amount instead of ending at the old one.
  if (TextNumChangeAni* ani = numAni.Get(); ani && ani->isStart) {
    ani->Retarget(Shown());
    return;
  }
  RefreshGold();
}

int GoldItemView::Shown() const {
  const int held = RecordDataManager::Instance()->Gold();
  // Never negative: 100 held with 30 held back shows 70, with 150 held back 0.
  return heldBack_ < held ? held - heldBack_ : 0;
}

void GoldItemView::RefreshGold() {
  if (engine::Text* text = goldText.Get()) text->SetText(std::to_string(Shown()));
}

void GoldItemView::PlayChangeAnimation(float duration) {
  // Looked up again because goldText may be assigned after Awake, as BuildGoldItemView does after
  // adding the component.
  if (!numAni && goldText) numAni = goldText->GetNode().Get<TextNumChangeAni>();
  if (TextNumChangeAni* ani = numAni.Get()) {
    ani->StartChange(Shown(), duration);
    return;
  }
  RefreshGold();
}

GoldItemParts BuildGoldItemView(engine::Node& parent, std::string name) {
  kit::CoinCounterParts counter = kit::CoinCounter(parent, std::move(name));
  auto& view = counter.root.Add<GoldItemView>();
  view.goldText = counter.count;
  return {view, counter.icon->GetNode()};
}
