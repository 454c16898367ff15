#include "game/screens/winstreak/win_streak_box_reward_layer.h"

#include "engine/core/context.h"
#include "engine/motion/node_tweens.h"
#include "engine/scene/world.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/timer_util.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/progress/win_streak.h"

namespace {

struct BoxRewardStatics {
  int id = 0;
};

void PlaySound(std::string_view name) {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound(name);
}

}  // namespace

// Its sounds and the box's steps run on unscaled time and end with the popup.
void WinStreakBoxRewardLayer::Later(double seconds, std::function<void()> fn) {
  engine::Routines().Delay(Id(), seconds, std::move(fn), true);
}

int& WinStreakBoxRewardLayer::id() { return engine::Context::Current().Service<BoxRewardStatics>().id; }

void WinStreakBoxRewardLayer::Initialize() {
  // The step is the one asked for when the popup opened; a later change of
  // the static (a second box) does not move it.
  claimId_ = id();
}

void WinStreakBoxRewardLayer::RefreshWithParms(const std::any& parms) {
  if (engine::Text* title = RewardText.Get()) title->GetNode().SetActive(false);
  rewards.clear();
  if (const auto* titled = std::any_cast<TitledRewards>(&parms)) {
    if (engine::Text* title = RewardText.Get()) {
      title->GetNode().SetActive(true);
      title->SetText(titled->title.empty() ? LanguageManager::GetValueByKey("leaderboard_rank_reward") : titled->title);
    }
    rewards = titled->rewards;
    claimId_.reset();
  } else if (const auto* list = std::any_cast<Rewards>(&parms)) {
    rewards = *list;
  }
}

void WinStreakBoxRewardLayer::Start() {
  for (auto& item : baseItems)
    if (item) item->GetNode().SetActive(false);
  LayerManager::SetInteactionByEsy(false);
  inputHeld_ = true;
  PlaySound("com_game-2");
  Later(openBoxTime, [this] { ReleaseItems(); });
  Later(boxHideTime, [this] {
    LayerManager::SetInteactionByEsy(true);
    inputHeld_ = false;
    if (engine::Node* box = boxTransform.Get()) engine::Scale(*box, 0, openhideTime).SetEase(engine::Ease::InQuad);
    for (auto& effect : boxeffectFix)
      if (effect) effect->SetActive(false);
  });
}

void WinStreakBoxRewardLayer::ReleaseItems() {
  const size_t n = std::min(rewards.size(), baseItems.size());
  const auto& places = n == 1 ? positions1 : n == 2 ? positions2 : n == 3 ? positions3 : positions4;
  const glm::vec2 from = boxTransform ? boxTransform->AnchoredPosition() : glm::vec2(0);
  for (size_t j = 0; j < n; ++j) {
    UIBaseItem* view = baseItems[j].Get();
    if (!view) continue;
    engine::Node& item = view->GetNode();
    view->InitView(static_cast<ItemType>(rewards[j].first), rewards[j].second);
    item.SetActive(true);
    item.SetAnchoredPosition(from);
    item.SetLocalScale(0);
    const float lag = 0.2f * static_cast<float>(j);
    const glm::vec2 to = j < places.size() && places[j] ? places[j]->AnchoredPosition() : from;
    Later(lag, [] { PlaySound("block_up"); });
    Later(lag + jumpOutTime + stayTime, [] { PlaySound("item_get"); });
    engine::Handle<engine::Node> handle(&item);
    engine::NewSequence()
        .Append(engine::Scale(item, 1, 0.2f))
        .Join(engine::MoveAnchored(item, to, jumpOutTime).SetEase(engine::Ease::OutQuad))
        .AppendInterval(stayTime)
        .Append(engine::MoveAnchored(item, {from.x, -1000}, dropTime).SetEase(engine::Ease::InBack))
        .SetDelay(lag)
        .SetUpdate(true)
        .SetLink(item)
        .OnComplete([handle] {
          if (engine::Node* node = handle.Get()) node->SetActive(false);
        });
  }
  // The claim and the end on the shared timers, bound to the popup: its mask
  // takes every touch until it goes, so only a fault could take it first.
  const float flight = jumpOutTime + stayTime + dropTime;
  TimerUtil& timers = TimerUtil::GetInstance();
  timers.DelayTime(flight, *this, [this] { Claim(); });
  timers.DelayTime(flight + 1, *this, [this] { CloseWithDestory(); });
}

void WinStreakBoxRewardLayer::Claim() {
  if (!claimId_) return;
  const int step = *std::exchange(claimId_, std::nullopt);
  WinStreakRewardEntity::Instance().ClaimReward(step);
}

void WinStreakBoxRewardLayer::OnDestroy() {
  // Closed while the box was opening (a scene switch): input comes back.
  if (inputHeld_ && engine::Context::HasCurrent()) LayerManager::SetInteactionByEsy(true);
}
