// The common reward display: where and when the items pop in, the claim's
// stagger, the callback once before the display goes, and its inputs
// cleared after it.
#include <gtest/gtest.h>

#include "game/screens/main/show_common_reward_layer.h"
#include "menu_world.h"

namespace {

using menu_test::MenuWorld;
using Reward = ShowCommonRewardLayer;

// The display takes its inputs from statics, so all three are set before Show. Leaving out the
// callback stores an empty function, which replaces one left by an earlier call. Returns null when
// no layer was shown.
Reward* Open(std::vector<std::pair<int, int>> rewards, std::function<void()> callback = {}) {
  Reward::keyValuePairs() = std::move(rewards);
  Reward::Tip() = "Here they are";
  Reward::OnCloseCallBack() = std::move(callback);
  engine::Node* node = UIManager::Instance()->Show(Consts::Layer::ShowCommonRewardLayer);
  return node ? node->Get<Reward>() : nullptr;
}

// A destroyed item gives -1, so it can't be mistaken for an item that still waits at scale 0 for
// its pop.
float ScaleOf(const engine::Handle<engine::Node>& item) { return item ? item->LocalScale().x : -1; }

TEST(CommonReward, EachBatchSizeUsesItsOwnPlaces) {
  for (size_t count : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(count);
    // A new world for each count, so no open display carries over into the next round.
    MenuWorld world;
    std::vector<std::pair<int, int>> rewards;
    // Each amount differs, so items in the wrong order fail on their labels: three rewards are {0,
    // 10}, {1, 20}, {2, 30} and must read x10, x20, x30.
    for (size_t k = 0; k < count; ++k) rewards.push_back({static_cast<int>(k), 10 * static_cast<int>(k + 1)});
    Reward* display = Open(rewards);
    ASSERT_NE(display, nullptr);
    world.game.Seconds(0.4);
    const auto& places = count == 1   ? display->positions1
                         : count == 2 ? display->positions2
                         : count == 3 ? display->positions3
                                      : display->positions4;
    ASSERT_EQ(display->items.size(), count);
    for (size_t k = 0; k < count; ++k) {
      const glm::vec3 at = display->items[k]->Position(), place = places[k]->Position();
      EXPECT_NEAR(at.x, place.x, 0.01f);
      EXPECT_NEAR(at.y, place.y, 0.01f);
      auto* view = display->items[k]->Get<UIBaseItem>();
      EXPECT_EQ(view->TextNumber->GetText(), "x" + std::to_string(10 * (k + 1)));
    }
    EXPECT_EQ(display->TextTip->GetText(), "Here they are");
  }
}

TEST(CommonReward, ItemsPopInTurnAndDropInTurnThenTheCallbackRunsOnceAndTheInputsAreCleared) {
  MenuWorld world;
  int called = 0;
  // Noted inside the callback, because the display has closed by the time the test looks again.
  bool displayThereAtCallback = false;
  Reward* display = Open({{0, 50}, {2, 1}}, [&] {
    ++called;
    displayThereAtCallback = UIManager::Instance()->IsOpened(Consts::Layer::ShowCommonRewardLayer);
  });
  ASSERT_NE(display, nullptr);
  world.game.Frame();  // it starts
  EXPECT_FALSE(LayerManager::IsEventSystemAble());
  world.game.Seconds(0.2);  // the items are made, a frame apart
  world.game.Frame();
  world.game.Frame();
  ASSERT_EQ(display->items.size(), 2u);
  EXPECT_EQ(ScaleOf(display->items[0]), 0);
  EXPECT_TRUE(LayerManager::IsEventSystemAble());
  world.game.Seconds(0.1);  // the first has begun its pop, the second not yet
  EXPECT_GT(ScaleOf(display->items[0]), 0);
  EXPECT_EQ(ScaleOf(display->items[1]), 0);
  world.game.Seconds(0.5);
  EXPECT_FLOAT_EQ(ScaleOf(display->items[0]), 1);
  EXPECT_FLOAT_EQ(ScaleOf(display->items[1]), 1);

  // One resting height serves both items below, so the test stops here if they differ.
  const float restY = display->items[0]->LocalPosition().y;
  ASSERT_FLOAT_EQ(display->items[1]->LocalPosition().y, restY);
  display->ButtonClaim->onClick.Invoke();
  EXPECT_FALSE(display->tapBtn->ActiveSelf());
  EXPECT_FALSE(LayerManager::IsEventSystemAble());
  // Still within the 0.1 s stagger, so only the first item has moved; the next 0.05 s makes 0.13 s
  // and brings in the second.
  world.game.Seconds(0.08);
  EXPECT_GT(display->items[0]->LocalPosition().y, restY);
  EXPECT_FLOAT_EQ(display->items[1]->LocalPosition().y, restY);  // starts 0.1 s after the first
  world.game.Seconds(0.05);
  EXPECT_GT(display->items[1]->LocalPosition().y, restY);
  world.game.Seconds(1.0);  // the first has dropped (1.2 s), the second not yet (1.3 s)
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(LayerManager::IsEventSystemAble());
  // Now 0.08 + 0.05 + 1.0 + 0.25 = 1.38 s after the claim, past the second item's end at 1.3 s:
  // the callback waits for the last item.
  world.game.Seconds(0.25);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(displayThereAtCallback);
  world.game.Seconds(1);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(UIManager::Instance()->IsOpened(Consts::Layer::ShowCommonRewardLayer));
  EXPECT_TRUE(LayerManager::IsEventSystemAble());
  // The statics outlive the layer, so anything left in them would still be there at the next
  // opening.
  EXPECT_TRUE(Reward::keyValuePairs().empty());
  EXPECT_TRUE(Reward::Tip().empty());
  EXPECT_FALSE(Reward::OnCloseCallBack());

  // Opened again without new inputs, it shows nothing and claims at once.
  display = Open({});
  ASSERT_NE(display, nullptr);
  // Well past the 0.2 s or so that items took to appear above, so an empty list means none were
  // made, not that they are still to come.
  world.game.Seconds(0.5);
  EXPECT_TRUE(display->items.empty());
}

}  // namespace
