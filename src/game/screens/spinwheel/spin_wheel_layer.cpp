/*
 * Runs the prize wheel, from the progress that earns a spin to the coins landing in the counter.
 * StartRotate draws the prize by weight and pays it at once; the turn, the prize panel and the
 * coin flight that follow only show it. The counter meanwhile holds back the won coins, and
 * LandCoins releases them share by share. isRotating and goldAniIsEnd mark the turn and the
 * flight, and closing_ marks a wheel on its way out. A spin bought with an advertisement is paid
 * even when the wheel has gone, through free functions that need no layer.
 */
#include "game/screens/spinwheel/spin_wheel_layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/motion/node_tweens.h"
#include "engine/motion/tween_values.h"
#include "engine/scene/world.h"
#include "game/foundation/atlas_util.h"
#include "game/foundation/common_util.h"
#include "game/foundation/consts.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/timer_util.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/layers/toast_script.h"
#include "game/progress/game_data.h"
#include "game/screens/common/coin_flight.h"
#include "game/screens/main/entry_button_helper.h"
#include "game/screens/main/main_layer.h"
#include "game/services/ad_android_util.h"
#include "game/services/analytics_events.h"

namespace {

void PlaySound(std::string_view name) {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound(name);
}

// Takes a position in the table, counted from 0, and gives null outside it, so callers have one
// check for a bad pick.
const SpinWheelData* RowAt(int index) {
  const auto& list = SpinWheelEntity::Instance().list;
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[index];
}

// Does nothing while there is no main menu.
void RefreshMenuWheelButton() {
  if (MainLayer* menu = MainLayer::Instance()) EntryButtonHelper::RefreshSpinWheelProgress(menu->btn_spinWheel.Get());
}

// Brings an angle into the range from 0 to just under 360: -90 becomes 270 and 725 becomes 5. fmod
// keeps the sign of its input, hence the correction for negatives.
float NormalisedDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360;
  if (d >= 359.999f) d = 0;  // a hair under a full turn reads as none
  return d;
}

// Picks are table positions, so the segments must be the children of the rewards node in the
// table's order.
engine::Node* SegmentAt(engine::Node* rewards, int index) {
  return rewards ? rewards->Child(static_cast<size_t>(index)) : nullptr;
}

// Scale 0 hides the highlight and 1 shows it; the node itself stays active.
void SetSegmentHighlight(engine::Node* segment, float scale) {
  if (!segment) return;
  if (engine::Node* image = segment->Find("Image")) image->SetLocalScale(scale);
}

}  // namespace

// Pays the row at this table position and touches no part of the wheel, so it also works without
// one. A booster the player hasn't unlocked is paid in hammers: 2 of booster_2 below
// unlockBombLevel become 2 hammers. An unknown type or position pays nothing.
void PaySpinWheelPrize(int index) {
  const SpinWheelData* row = RowAt(index);
  if (!row) return;
  const int level = RecordDataManager::Instance()->CurPlayLevel();
  if (row->type == "coin") {
    // The same condition as in CoinPrize. The two must agree, or the counter would hold back coins
    // that were not paid, or show paid ones early.
    if (row->num >= 1) GameData::ChangeMyGold(row->num, "spinWheel", true);
  } else if (row->type == "booster_1") {
    GameData::ChangePropHammerCount(row->num);
  } else if (row->type == "booster_2") {
    if (level < Consts::unlockBombLevel) GameData::ChangePropHammerCount(row->num);
    else GameData::ChangePropBombCount(row->num);
  } else if (row->type == "booster_3") {
    if (level < Consts::unlockLightBallLevel) GameData::ChangePropHammerCount(row->num);
    else GameData::ChangePropLightBallCount(row->num);
  }
}

const engine::Sprite* SpinWheelLayer::GetRewardSprite(std::string_view type, int num) {
  std::string name;
  // Three pictures by size of prize: 99 coins give the first, exactly 100 the second, 101 the
  // third.
  if (type == "coin") name = num < 100 ? "HO_gold1" : num == 100 ? "HO_gold2" : "HO_gold3";
  else if (type == "booster_1") name = "Drumvek_IconHammer";
  else if (type == "booster_2") name = "Drumvek_IconTNT";
  else if (type == "booster_3") name = "Drumvek_IconDisscoball";
  else return nullptr;
  // In order, each atlas loaded only when the ones before lack the sprite.
  for (auto atlas : {&AtlasUtil::GetAtlas_Commmon, &AtlasUtil::GetAtlas_main, &AtlasUtil::GetAtlas_game})
    if (const engine::SpriteAtlas* found = atlas())
      if (const engine::Sprite* sprite = found->Find(name)) return sprite;
  return nullptr;
}

void SpinWheelLayer::Initialize() {
  if (!goldItem) goldItem = GetNode().GetInChildren<GoldItemView>(true);
  _bgTrans = GetNode().Find("bg");
  if (engine::Node* progress = progressTrans.Get()) {
    if (engine::Node* text = progress->Find("Text")) _progressText = text->Get<engine::Text>();
    if (engine::Node* front = progress->Find("front")) _progressFront = front->Get<engine::UiImage>();
  }
  if (engine::Node* panel = showRewardPanel.Get()) {
    if (engine::Node* icon = panel->Find("icon")) _showRewardIcon = icon->Get<engine::UiImage>();
    if (engine::Node* text = panel->Find("icon/Text")) _showRewardIconText = text->Get<engine::Text>();
  }
  if (engine::Button* b = btn_rotate.Get()) b->onClick.AddListener(Id(), [this] { OnClickRotate(); });
  if (engine::Button* b = btn_rotateAd.Get()) b->onClick.AddListener(Id(), [this] { OnClickAdRotate(); });
  if (engine::Button* b = btn_go.Get()) b->onClick.AddListener(Id(), [this] { OnClickGo(); });
  if (engine::Button* b = btn_close.Get()) b->onClick.AddListener(Id(), [this] { OnClickClose(); });

  AnalyticsEvents::Send(AnalyticsEvents::Wheel_Open);
  // Fills weightArray, without which both spin buttons do nothing.
  InitRewardConfig();
  if (GoldItemView* counter = goldItem.Get()) counter->RefreshGold();
  RefreshProgress();

  // The animation may end after the layer is gone, so the callback holds a handle and checks it.
  engine::Handle<SpinWheelLayer> self = this;
  LayerManager::LayerShowAni(_bgTrans.Get(), [self] {
    SpinWheelLayer* layer = self.Get();
    if (!layer) return;
    if (engine::BoxCollider2D* pointer = layer->zhizhen_boxCollider.Get()) {
      // Placed before it is enabled, so that it doesn't sweep across every border on its way.
      pointer->GetNode().SetLocalPosition(kPointerColliderPosition);
      pointer->SetEnabled(true);
    }
  });

  const int level = RecordDataManager::Instance()->CurPlayLevel();
  const engine::UiImage* hammer = img_harmmerIcon.Get();
  // Shows the hammer where PaySpinWheelPrize would pay hammers, using the same two unlock levels.
  // It follows InitRewardConfig, which picks pictures from the table without regard to the level.
  for (auto [icon, unlock] : {std::pair{img_swapIcon.Get(), Consts::unlockBombLevel},
                              std::pair{img_refreshIcon.Get(), Consts::unlockLightBallLevel}})
    if (icon && hammer && level < unlock) {
      icon->SetSprite(hammer->GetSprite());
      icon->SetNativeSize();
    }
}

// Copies the weights and fills in the prizes' pictures and amounts. The weights keep the table's
// order, so a drawn position is also the row's position.
void SpinWheelLayer::InitRewardConfig() {
  weightArray.clear();
  const auto& list = SpinWheelEntity::Instance().list;
  for (const SpinWheelData& row : list) weightArray.push_back(row.weight);
  RefreshProgressBGLayout(EntryButtonHelper::GetSpinWheelTargetCount());
  for (size_t i = 0; i < list.size(); ++i) {
    const SpinWheelData& row = list[i];
    // The lists set in the template may be shorter than the table; rows beyond them are left out.
    if (i < rewardCountsList.size())
      if (engine::Text* text = rewardCountsList[i].Get()) text->SetText("x" + std::to_string(row.num));
    if (i < rewardImageList.size())
      if (engine::UiImage* image = rewardImageList[i].Get())
        if (const engine::Sprite* sprite = GetRewardSprite(row.type, row.num)) image->SetSprite(sprite);
    if (engine::Node* rewards = rewardTrans.Get())
      if (engine::Node* segment = rewards->Find(std::to_string(row.id)))
        if (engine::Node* text = segment->Find("icon/Text"))
          if (auto* label = text->Get<engine::Text>()) label->SetText(std::to_string(row.num));
  }
}

// Redraws the bar and chooses between the play button and the spin button. With 3 wins of 5 it
// shows "3 / 5", a fill of 0.6 and a tip for 2 more; with 7 wins it shows "5 / 5" and the spin
// button. The advertisement button is hidden either way; OnRotateEnd brings it out after a free
// spin.
void SpinWheelLayer::RefreshProgress() {
  const int target = EntryButtonHelper::GetSpinWheelTargetCount();
  const int won = GameData::GetPassLevelCount();
  const int shown = std::min(won, target);
  auto show = [](auto& handle, bool on) {
    if (auto* b = handle.Get()) b->GetNode().SetActive(on);
  };
  RefreshProgressBGLayout(target);  // the target moves on after a spin
  if (won < target) {
    show(btn_rotate, false);
    show(btn_rotateAd, false);
    show(btn_go, true);
    if (engine::Button* go = btn_go.Get())
      if (engine::Node* tip = go->GetNode().Find("tip"))
        if (auto* text = tip->Get<engine::Text>())
          text->SetText(
              fmt::format(fmt::runtime(LanguageManager::GetValueByKey("level_wheel_reward_desc")), target - shown));
  } else {
    show(btn_rotate, true);
    show(btn_rotateAd, false);
    show(btn_go, false);
  }
  if (engine::Text* text = _progressText.Get()) text->SetText(std::to_string(shown) + " / " + std::to_string(target));
  // A target of 0 would divide by zero; the bar is then empty.
  const float fill = target > 0 ? static_cast<float>(shown) / static_cast<float>(target) : 0;
  if (engine::UiImage* front = _progressFront.Get()) front->SetFillAmount(fill);
  if (engine::Node* head = ProgressBar.Get()) {
    // The head is hidden at the empty end and otherwise moves along x alone, keeping its height.
    head->SetActive(shown > 0);
    if (shown > 0) {
      const float x = std::clamp(fill, 0.0f, 1.0f) * (ProgressMaxX - ProgressMinX) + ProgressMinX;
      head->SetAnchoredPosition({x, head->AnchoredPosition().y});
    }
  }
}

// Places a divider at each step between the ends of the bar. For a target of 5 that makes four, at
// 1/5 to 4/5 of the way: the template's marker is the first and three clones follow. A target
// below 2 has no inner step and leaves the layout as it was.
void SpinWheelLayer::RefreshProgressBGLayout(int target) {
  engine::Node* marker = progressBG.Get();
  if (!marker || target < 2) return;
  // This runs on every refresh, so the clones of the last layout go first; they would pile up
  // otherwise.
  for (auto& clone : _progressBGList)
    if (engine::Node* node = clone.Get()) engine::TheWorld().Destroy(node);
  _progressBGList.clear();
  const int n = target - 1;
  marker->SetActive(n > 0);
  engine::Node* parent = marker->Parent();
  const float y = marker->AnchoredPosition().y;
  const int index = marker->SiblingIndex();
  auto xOf = [target](int k) {
    const float t = std::clamp(static_cast<float>(k) / static_cast<float>(target), 0.0f, 1.0f);
    // The same scale as the progress head's, so the head stands on a divider when that many levels
    // are won.
    return t * (ProgressMaxX - ProgressMinX) + ProgressMinX;
  };
  marker->SetAnchoredPosition({xOf(1), y});
  for (int k = 2; k <= n; ++k) {
    engine::Node* clone = engine::TheWorld().Instantiate(*marker, parent);
    if (!clone) continue;
    clone->SetName(marker->Name() + "_" + std::to_string(k));
    clone->SetAnchoredPosition({xOf(k), y});
    // Put at the marker's own place among its siblings, so the clones stay beneath whatever is
    // drawn after the marker.
    clone->SetSiblingIndex(index);
    _progressBGList.push_back(clone);
  }
}

// The free spin. It is counted before the event is sent, so the event's number includes this spin.
// Spins for an advertisement don't add to the count.
void SpinWheelLayer::OnClickRotate() {
  if (SpinLocked() || weightArray.empty()) return;
  GameData::AddUseSpinWheelCount();
  AnalyticsEvents::WheelSpin(GameData::GetUseSpinWheelCount());
  StartRotate(false);
}

// Offers a spin for an advertisement. Nothing is drawn or paid until the outcome arrives, and any
// outcome but Rewarded leaves everything as it was.
void SpinWheelLayer::OnClickAdRotate() {
  if (SpinLocked() || weightArray.empty()) return;
  AdAndroidUtil* ads = AdAndroidUtil::s_instance();
  if (!ads) {
    ToastScript::show(LanguageManager::GetValueByKey("ads_not_ready"));
    return;
  }
  engine::Handle<SpinWheelLayer> self = this;
  ads->RequestRewarded(
      RewardPlacement::SpinWheel, "spin_wheel", std::nullopt, [self] { return self && !self->closing_; },
      [self](RewardedOutcome outcome) {
        if (outcome != RewardedOutcome::Rewarded) return;
        // A wheel that is closing counts as gone: its disc would not finish the turn, so the prize
        // is paid without one.
        if (SpinWheelLayer* layer = self.Get(); layer && !layer->closing_) {
          layer->SpinForAdvertisement();
          return;
        }
        PayAdSpinWithoutTheWheel();
      });
}

// Starts the bought spin, or asks again every kOwedSpinPollSeconds until the turn and the coin
// flight before it are over.
void SpinWheelLayer::SpinForAdvertisement() {
  if (!isRotating && goldAniIsEnd) {
    // Cleared before StartRotate, which pays the prize itself; left set, it would make OnDestroy
    // pay a second one.
    adSpinOwed_ = false;
    StartRotate(true);
    return;
  }
  // The last prize is still on its way: the bought spin follows it.
  adSpinOwed_ = true;
  Invoke(kOwedSpinPollSeconds, [this] { SpinForAdvertisement(); });
}

void SpinWheelLayer::OnDestroy() {
  if (!adSpinOwed_) return;
  // The wheel went before the spin it owed could turn. A game that quits
  // meanwhile has its tables already gone.
  if (engine::Context::Current().TearingDown()) {
    engine::LogInfo("SpinWheelLayer: the game quit before the advertisement's spin could turn");
    return;
  }
  PayAdSpinWithoutTheWheel();
}

// Draws and pays one prize with no wheel to show it. The weights are read from the table again, as
// the layer that held them may be gone.
void PayAdSpinWithoutTheWheel() {
  std::vector<int> weights;
  for (const SpinWheelData& row : SpinWheelEntity::Instance().list) weights.push_back(row.weight);
  if (weights.empty()) return;
  PaySpinWheelPrize(CommonUtil::GetWeightIndex(weights));
  RefreshMenuWheelButton();
}

// Draws, pays and then turns the disc to the drawn segment. isAd is carried through to
// OnRotateEnd, which decides by it what is offered next.
void SpinWheelLayer::StartRotate(bool isAd) {
  // isRotating ends with the turn, while isSpined stays set and is read when the wheel closes.
  isRotating = isSpined = true;
  if (engine::Node* block = blockTouch.Get()) block->SetActive(true);
  engine::Node* rewards = rewardTrans.Get();
  if (rewards)
    for (size_t k = 0; k < rewards->ChildCount(); ++k) SetSegmentHighlight(rewards->Child(k), 0);
  if (engine::Button* b = btn_rotate.Get()) b->GetNode().SetActive(false);
  if (engine::Button* b = btn_rotateAd.Get()) b->GetNode().SetActive(false);

  const int index = CommonUtil::GetWeightIndex(weightArray);
  lastPick_ = index;
  // Paid now, so that no way of leaving loses it; the counter holds the
  // coins back until they land (also behind those of a spin before, still
  // on their way).
  if (GoldItemView* counter = goldItem.Get()) counter->SetHeldBack(counter->HeldBack() + CoinPrize(index));
  PaySpinWheelPrize(index);

  engine::Node* segment = SegmentAt(rewards, index);
  engine::Node* disc = circleTrans.Get();
  // With nothing to turn, the result is shown at once, so the touch block and isRotating are still
  // released.
  if (!segment || !disc) {
    OnRotateEnd(index, isAd);
    return;
  }
  // The segment's angle as it stands now, with the disc's own turn included.
  const float a = NormalisedDegrees(segment->EulerAngles().z);
  const float c = NormalisedDegrees(disc->EulerAngles().z);
  // The disc starts from the angle in its normalised form, so the tween's first step causes no
  // jump.
  disc->SetEulerAngles({0, 0, c});
  engine::Handle<engine::Node> discHandle = disc;
  engine::Handle<SpinWheelLayer> self = this;
  // Turning by -a brings the segment upright. With the disc at 30 and the segment at 100, the disc
  // ends at -70 less the full turns, and the segment at 0. kFullTurns must be a multiple of 360,
  // or the wheel would stop beside the prize that was paid.
  turn_ = engine::TweenFromTo(c, c - a - kFullTurns, kTurnSeconds,
                              [discHandle](float z) {
                                if (engine::Node* d = discHandle.Get()) d->SetEulerAngles({0, 0, z});
                              })
              .SetEase(engine::Ease::OutCubic)
              .SetTarget(disc->Id())
              .SetLink(*disc)
              .OnComplete([self, index, isAd] {
                if (SpinWheelLayer* layer = self.Get()) layer->OnRotateEnd(index, isAd);
              });
}

// Frees the wheel and shows the prize. After a free spin the advertisement button appears; after
// an advertisement's spin the round is over, and the bar and the menu button show the progress
// towards the next target.
void SpinWheelLayer::OnRotateEnd(int index, bool isAd) {
  PlaySound("wheel_end");
  isRotating = false;
  if (engine::Node* block = blockTouch.Get()) block->SetActive(false);
  engine::Node* segment = SegmentAt(rewardTrans.Get(), index);
  SetSegmentHighlight(segment, 1);
  if (isAd) {
    if (engine::Button* b = btn_go.Get()) b->GetNode().SetActive(true);
    RefreshProgress();
    RefreshMenuWheelButton();
  } else if (engine::Button* b = btn_rotateAd.Get()) {
    b->GetNode().SetActive(true);
  }
  ShowRewardResult(index, segment);
}

// Pops up the prize in the panel, then lets coins fly to the counter or a booster drop off the
// screen. Everything here is display; the prize was paid in StartRotate.
void SpinWheelLayer::ShowRewardResult(int index, engine::Node* segment) {
  engine::Node* panel = showRewardPanel.Get();
  engine::UiImage* icon = _showRewardIcon.Get();
  engine::Text* text = _showRewardIconText.Get();
  // Asked for by number, counted from 1: position 0 is row 1. The table's ids must therefore
  // follow its order for the panel to show the prize that was paid.
  const SpinWheelData* row = SpinWheelEntity::Instance().GetData(index + 1);
  if (!panel || !icon || !text || !row) {
    // Nothing can be shown, but the coins held back in StartRotate must still be released, or the
    // counter would stay too low.
    LandCoins(CoinPrize(index));
    goldAniIsEnd = true;
    return;
  }
  panel->SetActive(true);
  engine::Node& iconNode = icon->GetNode();
  // The last prize left the icon shrunk to 0 or far below the panel, perhaps with a tween still
  // running, so it is stopped and put back first.
  engine::KillTweensOf(iconNode);
  iconNode.SetLocalPosition({0, 0, 0});
  iconNode.SetLocalScale(0);
  if (segment)
    if (engine::Node* from = segment->Find("icon"))
      if (auto* image = from->Get<engine::UiImage>()) icon->SetSprite(image->GetSprite());
  // Grows past its final size and settles: 1.7 after 0.3 seconds, 1.5 after 0.4.
  engine::NewSequence()
      .Append(engine::Scale(iconNode, 1.7f, 0.3f))
      .Append(engine::Scale(iconNode, 1.5f, 0.1f))
      .SetLink(iconNode);
  text->SetText("x" + std::to_string(row->num));

  // On the shared timers; the wheel may close before they are due (a spin
  // won boosters, or the play button), and then they do nothing.
  TimerUtil& timers = TimerUtil::GetInstance();
  engine::Handle<SpinWheelLayer> self = this;
  engine::Handle<engine::Node> iconHandle = &iconNode;
  engine::Handle<engine::Node> panelHandle = panel;
  if (row->type == "coin") {
    const int amount = row->num;
    // Coins leave at 1.5 seconds, the icon shrinks from 2.0 to 2.2, and the panel goes at 2.6. The
    // icon must still be in place at 1.5, as the coins start from it.
    timers.DelayTime(1.5f, [self, iconHandle, amount] {
      if (SpinWheelLayer* layer = self.Get()) layer->FlyGoldAni(iconHandle.Get(), amount);
    });
    timers.DelayTime(2.0f, [iconHandle] {
      if (engine::Node* n = iconHandle.Get()) engine::Scale(*n, 0, 0.2f);
    });
    timers.DelayTime(2.6f, [panelHandle] {
      if (engine::Node* n = panelHandle.Get()) n->SetActive(false);
    });
    return;
  }
  // Boosters rise by 100, then drop to -1000. The two moves take 0.6 seconds, so the panel goes at
  // 2.6 here too.
  timers.DelayTime(2.0f, [iconHandle, panelHandle] {
    engine::Node* n = iconHandle.Get();
    if (!n) return;
    const float y = n->LocalPosition().y;
    engine::NewSequence()
        .Append(engine::MoveLocalY(*n, y + 100, 0.2f))
        .Append(engine::MoveLocalY(*n, -1000, 0.4f))
        .AppendCallback([panelHandle] {
          PlaySound("item_get");
          if (engine::Node* p = panelHandle.Get()) p->SetActive(false);
        })
        .SetLink(*n);
  });
}

// Flies the won coins to the counter, each picture carrying a share of the amount. goldAniIsEnd is
// false during the flight, which keeps the close button and an owed spin waiting.
void SpinWheelLayer::FlyGoldAni(engine::Node* from, int amount) {
  goldAniIsEnd = false;
  engine::Node* coins = goldsTrans.Get();
  engine::Node* target = topGoldIcon.Get();
  if (coins && from) coins->SetPosition(from->Position());
  // Without coins or a target the whole amount lands at once and the wheel is freed again. The
  // check also keeps the division below from dividing by zero.
  if (!coins || coins->ChildCount() == 0 || !target) {
    LandCoins(amount);
    goldAniIsEnd = true;
    return;
  }
  const int k = static_cast<int>(coins->ChildCount());
  const int base = amount / k;
  // What the division leaves over goes one each to the first coins, so the shares add up exactly.
  // 50 over 6 coins is 8 with 2 over: 9, 9, 8, 8, 8, 8.
  const int rest = amount - base * k;
  const glm::vec3 bend = CoinFlightOffset(GetNode(), {1, 0, 0});
  engine::Handle<SpinWheelLayer> self = this;
  for (int j = 0; j < k; ++j) {
    engine::Node& coin = *coins->Child(static_cast<size_t>(j));
    engine::KillTweensOf(coin);
    coin.SetActive(true);
    coin.SetLocalPosition({0, 0, 0});
    coin.SetLocalScale(1);
    const int share = base + (j < rest ? 1 : 0);
    // The path bends through a point beside the middle of the straight line.
    const glm::vec3 mid = (coin.Position() + target->Position()) * 0.5f + bend;
    engine::Handle<engine::Node> handle = &coin;
    engine::MovePath(coin, {mid, target->Position()}, 0.6f, {.resolution = 10})
        .SetDelay(0.1f * static_cast<float>(j))
        .SetLink(coin)
        .OnComplete([self, handle, share] {
          // The counter rises as each coin arrives. A share of 0, when there are more coins than
          // the amount, is ignored by LandCoins.
          if (SpinWheelLayer* layer = self.Get()) layer->LandCoins(share);
          if (engine::Node* c = handle.Get()) c->SetLocalScale(0);
        });
  }
  TimerUtil& timers = TimerUtil::GetInstance();
  // The first coin has no delay and lands after 0.6 seconds, together with the sound.
  timers.DelayTime(0.6f, [self] {
    if (self) PlaySound("coin-2");
  });
  // Coin j lands at 0.6 + 0.1 * j seconds, so this covers up to eleven coins; with more, the wheel
  // would be freed before the last had landed.
  timers.DelayTime(1.6f, [self] {
    if (SpinWheelLayer* layer = self.Get()) layer->goldAniIsEnd = true;
  });
}

// The coins the counter must hold back for this pick: the row's number for a coin prize, 0 for
// boosters and for a position outside the table.
int SpinWheelLayer::CoinPrize(int index) {
  const SpinWheelData* row = RowAt(index);
  return row && row->type == "coin" && row->num > 0 ? row->num : 0;
}

// A share of the won coins reaches the counter, which shows it.
void SpinWheelLayer::LandCoins(int amount) {
  GoldItemView* counter = goldItem.Get();
  if (!counter || amount <= 0) return;
  // The hold is lowered before the refresh, so that the refresh already shows this share.
  counter->SetHeldBack(counter->HeldBack() - amount);
  counter->RefreshGold();
}

// Waits for the turn and the coin flight to end. An owed spin doesn't stop it: OnDestroy pays that
// one.
void SpinWheelLayer::OnClickClose() {
  if (!goldAniIsEnd || isRotating || closing_) return;
  closing_ = true;
  AnalyticsEvents::Send(AnalyticsEvents::Wheel_Close);
  RefreshMenuWheelButton();
  PlaySound("close");
  engine::Handle<SpinWheelLayer> self = this;
  LayerManager::LayerCloseAni(_bgTrans.Get(), [self] {
    SpinWheelLayer* layer = self.Get();
    if (!layer) return;
    // Only a wheel that was turned at least once makes the menu show its bubble.
    if (layer->isSpined)
      if (MainLayer* menu = MainLayer::Instance()) menu->ShowSpinQiPao(true);
    layer->CloseWithDestory();
  });
}

// Leaves for the game at once, without a closing animation or a wait for coins in flight; they are
// already paid, and the flight's callbacks find the handle empty.
void SpinWheelLayer::OnClickGo() {
  if (closing_) return;
  closing_ = true;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  CloseWithDestory();
  if (MainLayer* menu = MainLayer::Instance()) menu->ToGame("wheel");
}
