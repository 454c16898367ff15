/*
 * Pops in the won rewards one by one, then on a claim drops them, runs the caller's callback and
 * destroys the layer. The caller's inputs sit in the current Context; Awake takes a copy, and both
 * routines work from that copy. CoAppear fills the item list that CoDrop later animates away.
 * Input is off while the items are being made, and again from the claim until the end.
 */
#include "game/screens/main/show_common_reward_layer.h"

#include "engine/core/context.h"
#include "engine/core/routine.h"
#include "engine/motion/node_tweens.h"
#include "engine/scene/world.h"
#include "game/foundation/common_util.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"

namespace {

void PlaySound(std::string_view name) {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound(name);
}

}  // namespace

namespace {
struct RewardInputs {
  ShowCommonRewardLayer::Inputs inputs;
};
}  // namespace

ShowCommonRewardLayer::Inputs& ShowCommonRewardLayer::Statics() {
  return engine::Context::Current().Service<RewardInputs>().inputs;
}
std::vector<std::pair<int, int>>& ShowCommonRewardLayer::keyValuePairs() { return Statics().keyValuePairs; }
std::string& ShowCommonRewardLayer::Title() { return Statics().Title; }
std::string& ShowCommonRewardLayer::Tip() { return Statics().Tip; }
const engine::Sprite*& ShowCommonRewardLayer::TitleSprite() { return Statics().TitleSprite; }
std::function<void()>& ShowCommonRewardLayer::OnCloseCallBack() { return Statics().OnCloseCallBack; }

void ShowCommonRewardLayer::Awake() {
  shown_ = Statics();
  if (engine::Button* button = ButtonClaim.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(Id(), [this] { OnButtonClaim(); });
  }
}

void ShowCommonRewardLayer::Start() { StartRoutine(CoAppear()); }

void ShowCommonRewardLayer::OnDestroy() {
  // Clears the shared inputs so that an old title, tip or callback can't carry over; without a
  // current Context there is nothing to clear.
  if (engine::Context::HasCurrent()) Statics() = {};
}

engine::Routine ShowCommonRewardLayer::CoAppear() {
  const Inputs& in = shown_;
  if (engine::Text* tip = TextTip.Get()) tip->SetText(in.Tip);
  if (engine::Text* title = TextTitle.Get(); title && !in.Title.empty()) title->SetText(in.Title);
  // The title picture, when one is given, stands in for the title text.
  if (engine::UiImage* image = ImageTitle.Get(); image && in.TitleSprite) {
    image->SetSprite(in.TitleSprite);
    image->SetNativeSize();
    image->GetNode().SetActive(true);
    if (engine::Node* ribbon = titleRibbon.Get()) ribbon->SetActive(false);
  }
  LayerManager::SetInteactionByEsy(false);
  const size_t count = in.keyValuePairs.size();
  // Any count but one to three takes the four places, so of five rewards the loop below shows the
  // first four.
  targetPositions = count == 1 ? positions1 : count == 2 ? positions2 : count == 3 ? positions3 : positions4;
  co_await engine::WaitSeconds(0.2);

  UIBaseItem* prefab = baseItemPrefab.Get();
  const std::vector<std::pair<int, int>> rewards = in.keyValuePairs;
  for (size_t k = 0; prefab && k < rewards.size() && k < targetPositions.size(); ++k) {
    engine::Node* place = targetPositions[k].Get();
    engine::Node* item = engine::TheWorld().Instantiate(prefab->GetNode(), &GetNode());
    if (!item) break;
    item->SetActive(true);
    item->SetLocalScale(0);
    // The copy hangs on the layer, not on the place, so it takes over the place's world position.
    if (place) item->SetPosition(place->Position());
    if (auto* view = item->Get<UIBaseItem>())
      view->InitView(static_cast<ItemType>(rewards[k].first), rewards[k].second);
    CommonUtil::RefreshLayout(item);
    items.emplace_back(item);
    const float step = static_cast<float>(k);
    // Item k pops in (k + 1) * initTime after its creation and its sound is due at k * initTime:
    // for the third item, 3 and 2 times initTime.
    engine::NewSequence()
        .Append(engine::Scale(*item, 1.2f, 0.3f))
        .Append(engine::Scale(*item, 1.0f, 0.1f))
        .SetDelay((step + 1) * initTime)
        .SetLink(*item);
    engine::Routines().Delay(
        Id(), step * initTime, [] { PlaySound("block_up"); }, true);
    co_await engine::NextFrame();
  }
  LayerManager::SetInteactionByEsy(true);
}

void ShowCommonRewardLayer::OnButtonClaim() {
  // A second press must not start a second CoDrop over the same items.
  if (claiming_) return;
  claiming_ = true;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
  if (engine::Node* prompt = tapBtn.Get()) prompt->SetActive(false);
  LayerManager::SetInteactionByEsy(false);
  StartRoutine(CoDrop());
}

engine::Routine ShowCommonRewardLayer::CoDrop() {
  auto landed = std::make_shared<size_t>(0);
  for (size_t i = 0; i < items.size(); ++i) {
    engine::Node* item = items[i].Get();
    if (!item) {
      // A vanished item counts as landed, or the wait at the end would never finish.
      ++*landed;
      continue;
    }
    const glm::vec3 at = item->LocalPosition();
    engine::Handle<engine::Node> handle(item);
    // Each item hops up from its own height, rests for stayTime, then heads for one common point
    // at x 0, y -1000.
    engine::NewSequence()
        .Append(engine::Scale(*item, sizeChange.x, jumpOutTime))
        .Join(engine::MoveLocalY(*item, at.y + jumpHeight, jumpOutTime).SetEase(easeUp))
        .AppendInterval(stayTime)
        .Append(engine::Scale(*item, sizeChange.y, dropTime).SetEase(easeDrop))
        .Join(engine::MoveLocal(*item, {0, -1000, 0}, dropTime).SetEase(easeDrop))
        .SetEase(easeUp)
        .SetLink(*item)
        .OnComplete([handle, landed] {
          if (engine::Node* node = handle.Get()) node->SetActive(false);
          ++*landed;
        });
    engine::Routines().Delay(
        Id(), stayTime + jumpOutTime, [] { PlaySound("item_get"); }, true);
    // The gaps grow: four items start at 0, 1, 3 and 6 times inteval. No gap follows the last.
    if (i + 1 < items.size()) co_await engine::WaitSeconds((static_cast<double>(i) + 1) * inteval);
  }
  const size_t total = items.size();
  while (*landed < total) co_await engine::NextFrame();
  // Moved out and cleared before the call, so it runs from a local and only once; with no items
  // this is reached without a wait.
  std::function<void()> callback = std::move(shown_.OnCloseCallBack);
  shown_.OnCloseCallBack = nullptr;
  if (callback) callback();
  engine::TheWorld().Destroy(&GetNode());
  LayerManager::SetInteactionByEsy(true);
}
