// The spin wheel as a player meets it: what the bar and the buttons offer
// for the levels won, the prize the pointer stops on and its payment, the
// free spin followed by the advertisement spin (also one whose reward lands
// while coins still fly), the counters that follow, dead spin buttons once
// it closes, and a tick at every border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../app/game_world.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/screens/main/entry_button_helper.h"
#include "game/screens/spinwheel/spin_wheel_layer.h"
#include "game/screens/spinwheel/spin_wheel_pointer_trigger.h"

namespace {

using game_test::GameWorld;
using Keys = RecordDataManager::Keys;

// Eight rows of one prize; the pick decides only where the disc stops.
std::string OnlyPrize(std::string_view type, int num) {
  std::string rows;
  for (int id = 1; id <= 8; ++id)
    rows += (id > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(id) + R"(, "type": ")" +
            std::string(type) + R"(", "num": )" + std::to_string(num) + R"(, "weight": 100})";
  return "[" + rows + "]";
}

constexpr const char* kMixedTable = R"([
  {"id": 1, "type": "coin", "num": 20, "weight": 70}, {"id": 2, "type": "booster_1", "num": 1, "weight": 30},
  {"id": 3, "type": "coin", "num": 50, "weight": 50}, {"id": 4, "type": "booster_2", "num": 2, "weight": 20},
  {"id": 5, "type": "coin", "num": 100, "weight": 25}, {"id": 6, "type": "booster_3", "num": 3, "weight": 15},
  {"id": 7, "type": "coin", "num": 30, "weight": 60}, {"id": 8, "type": "coin", "num": 200, "weight": 5}])";

struct Held {
  int gold, hammers, bombs, balls;
  bool operator==(const Held&) const = default;
};
Held Holdings() {
  return {GameData::GetMyGold(), GameData::GetPropHammerCount(), GameData::GetPropBombCount(),
          GameData::GetPropLightBallCount()};
}

// The wheel opened over the start scene with a table and the counters.
struct WheelGame {
  WheelGame(const std::string& table, int passed, int spinsUsed = 0) {
    game.files.Put("/assets/datas/spinwheel.json", table);
    game.files.Put("/assets/datas/language.json",
                   R"([{"key": "level_wheel_reward_desc", "EN": "Win {0} more levels for a free spin"}])");
    Records().SetInt(Keys::PassLevelCount, passed);
    Records().SetInt(Keys::UseSpinWheelCount, spinsUsed);
    game.Launch();
    game.Frame();
    UIManager::Instance()->Show(Consts::Layer::SpinWheelLayer);
    game.Seconds(0.5);  // the open animation
  }
  SpinWheelLayer* Layer() { return SpinWheelLayer::Instance(); }
  engine::Node& Page() { return Layer()->GetNode(); }
  engine::Node& At(std::string_view path) {
    engine::Node* node = Page().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
  bool Shown(std::string_view button) { return At("bg/buttons/" + std::string(button)).ActiveSelf(); }
  std::string TextAt(std::string_view path) { return At(path).Get<engine::Text>()->GetText(); }
  void Press(std::string_view button) { At("bg/buttons/" + std::string(button)).Get<engine::Button>()->Press(); }
  // The won segment's world angle, -180 to 180: 0 is under the pointer.
  float WonSegmentAngle() {
    engine::Node* segment = At("bg/wheel/circleTrans/rewardTrans").Child(Layer()->LastPickIndex());
    float z = std::fmod(segment->EulerAngles().z, 360.0f);
    if (z > 180) z -= 360;
    if (z < -180) z += 360;
    return z;
  }
  int Ticks() { return At("bg/wheel/zhizhen").Get<SpinWheelPointerTrigger>()->TickCount(); }
  RecordDataManager& Records() { return *RecordDataManager::Instance(); }

  GameWorld game;
};

TEST(SpinWheel, BarAndButtonsFollowTheLevelsWon) {
  struct Case {
    int passed, spinsUsed;
    std::string text;
    bool rotate;
    std::string tip;  // under the play button; empty when it is hidden
    float headX;      // NaN: the head is hidden
    std::vector<float> markers;
  };
  const float hidden = std::nanf("");
  const Case cases[] = {
      {2, 0, "2 / 3", false, "Win 1 more levels for a free spin", 85, {-85, 85}},
      {4, 0, "3 / 3", true, "", 255, {-85, 85}},  // past the target: shown as reached
      {0, 1, "0 / 5", false, "Win 5 more levels for a free spin", hidden, {-153, -51, 51, 153}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WheelGame wheel(kMixedTable, c.passed, c.spinsUsed);
    ASSERT_NE(wheel.Layer(), nullptr);
    EXPECT_EQ(wheel.TextAt("bg/progressTrans/Text"), c.text);
    EXPECT_EQ(wheel.Shown("btn_rotate"), c.rotate);
    EXPECT_FALSE(wheel.Shown("btn_rotateAd"));
    EXPECT_EQ(wheel.Shown("btn_go"), !c.rotate);
    if (!c.rotate) {
      EXPECT_EQ(wheel.TextAt("bg/buttons/btn_go/tip"), c.tip);
    }
    engine::Node& head = wheel.At("bg/progressTrans/ProgressBar");
    EXPECT_EQ(head.ActiveSelf(), !std::isnan(c.headX));
    if (!std::isnan(c.headX)) {
      EXPECT_FLOAT_EQ(head.AnchoredPosition().x, c.headX);
    }
    std::vector<float> markers;
    engine::Node& bar = wheel.At("bg/progressTrans");
    for (size_t k = 0; k < bar.ChildCount(); ++k)
      if (bar.Child(k)->Name().starts_with("progressBG") && bar.Child(k)->ActiveSelf())
        markers.push_back(bar.Child(k)->AnchoredPosition().x);
    std::sort(markers.begin(), markers.end());
    EXPECT_EQ(markers, c.markers);
  }
}

// Whatever the prize, it is paid once, and the disc stops with the won
// segment under the pointer.
TEST(SpinWheel, EachKindOfPrizeIsPaidOnceAndStopsUnderThePointer) {
  struct Case {
    const char* type;
    int num;
    Held gain;
  };
  const Case cases[] = {
      {"coin", 100, {100, 0, 0, 0}},
      {"booster_1", 2, {0, 2, 0, 0}},
      {"booster_2", 1, {0, 0, 1, 0}},
      {"booster_3", 3, {0, 0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WheelGame wheel(OnlyPrize(c.type, c.num), 3);
    const Held before = Holdings();
    wheel.Press("btn_rotate");
    wheel.Press("btn_rotate");  // the disc turns: ignored
    wheel.game.Seconds(3);
    EXPECT_TRUE(wheel.Layer()->IsRotating());
    wheel.game.Seconds(8);  // stopped, shown and, for coins, landed
    EXPECT_FALSE(wheel.Layer()->IsRotating());
    EXPECT_TRUE(wheel.Layer()->GoldAniIsEnd());
    const Held after = Holdings();
    EXPECT_EQ(after, (Held{before.gold + c.gain.gold, before.hammers + c.gain.hammers, before.bombs + c.gain.bombs,
                           before.balls + c.gain.balls}));
    EXPECT_NEAR(wheel.WonSegmentAngle(), 0, 0.5f);
    EXPECT_EQ(wheel.TextAt("top/goldItem/Text"), std::to_string(after.gold));
    EXPECT_FALSE(wheel.At("showRewardPanel").ActiveSelf());
  }
}

// With the shipped weights, the prize paid is the one the pointer shows,
// and the counter holds the old amount until the coins land.
TEST(SpinWheel, ThePrizePaidIsTheSegmentUnderThePointer) {
  for (uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    WheelGame wheel(kMixedTable, 3);
    wheel.game.ctx.Rng().Seed(seed);
    const Held before = Holdings();
    wheel.Press("btn_rotate");
    wheel.game.Seconds(6.2);
    EXPECT_NEAR(wheel.WonSegmentAngle(), 0, 0.5f);
    const int index = wheel.Layer()->LastPickIndex();
    const SpinWheelData& row = SpinWheelEntity::Instance().list.at(index);
    wheel.game.Seconds(4);
    const Held after = Holdings();
    const int gained = after.gold - before.gold + after.hammers - before.hammers + after.bombs - before.bombs +
                       after.balls - before.balls;
    EXPECT_EQ(gained, row.num);
    if (row.type == "coin") {
      EXPECT_EQ(after.gold - before.gold, row.num);
    } else if (row.type == "booster_2") {
      EXPECT_EQ(after.bombs - before.bombs, row.num);
    }
  }
}

TEST(SpinWheel, TheFreeSpinThenOneAdvertisementSpinThenPlay) {
  WheelGame wheel(OnlyPrize("coin", 10), 4, 0);
  const int gold = GameData::GetMyGold();
  wheel.Press("btn_rotate");
  EXPECT_EQ(GameData::GetPassLevelCount(), 0);
  EXPECT_EQ(GameData::GetUseSpinWheelCount(), 1);
  EXPECT_EQ(EntryButtonHelper::GetSpinWheelTargetCount(), 5);
  wheel.game.Seconds(6.2);
  EXPECT_TRUE(wheel.Shown("btn_rotateAd"));
  EXPECT_FALSE(wheel.Shown("btn_rotate"));
  EXPECT_FALSE(wheel.Shown("btn_go"));
  EXPECT_EQ(wheel.TextAt("bg/progressTrans/Text"), "3 / 3");  // kept until the advertisement spin

  // No advertisement: a toast, and the offer stays.
  wheel.game.Seconds(4);
  wheel.game.host->SetAds(desktop::AdsMode::None);
  wheel.Press("btn_rotateAd");
  wheel.game.Seconds(4);
  EXPECT_FALSE(wheel.Layer()->IsRotating());
  EXPECT_TRUE(wheel.Shown("btn_rotateAd"));
  EXPECT_EQ(GameData::GetMyGold(), gold + 10);

  wheel.game.host->SetAds(desktop::AdsMode::Reward);
  wheel.Press("btn_rotateAd");
  wheel.game.Seconds(1.5);  // the advertisement ends with its reward
  EXPECT_TRUE(wheel.Layer()->IsRotating());
  wheel.game.Seconds(10);
  EXPECT_EQ(GameData::GetMyGold(), gold + 20);
  EXPECT_EQ(GameData::GetUseSpinWheelCount(), 1);  // the advertisement spin is not counted
  EXPECT_TRUE(wheel.Shown("btn_go"));
  EXPECT_FALSE(wheel.Shown("btn_rotateAd"));
  EXPECT_EQ(wheel.TextAt("bg/progressTrans/Text"), "0 / 5");
  EXPECT_EQ(wheel.TextAt("bg/buttons/btn_go/tip"), "Win 5 more levels for a free spin");
}

// The reward lands while the free spin's coins still fly: the bought spin
// turns once they have landed, or is paid once without the disc when the
// wheel goes first.
TEST(SpinWheel, AnAdvertisementEndingWhileCoinsFlyPaysItsOneSpinOnce) {
  for (bool wheelGoes : {false, true}) {
    SCOPED_TRACE(wheelGoes ? "the wheel goes" : "the wheel stays");
    WheelGame wheel(OnlyPrize("coin", 10), 3);
    const int gold = GameData::GetMyGold();
    wheel.Press("btn_rotate");
    wheel.game.Seconds(6.2);
    wheel.game.host->SetAds(desktop::AdsMode::None);
    wheel.Press("btn_rotateAd");
    wheel.game.Seconds(1.4);
    wheel.game.host->SetAds(desktop::AdsMode::Reward);
    wheel.game.Seconds(1.4);  // the advertisement has ended with its reward
    ASSERT_FALSE(wheel.Layer()->GoldAniIsEnd()) << "the free spin's coins still fly";
    EXPECT_FALSE(wheel.Layer()->IsRotating());
    if (wheelGoes) wheel.Layer()->CloseWithDestory();
    wheel.game.Seconds(1);
    if (!wheelGoes) {
      EXPECT_TRUE(wheel.Layer()->IsRotating());
    }
    wheel.game.Seconds(10);
    EXPECT_EQ(GameData::GetMyGold(), gold + 20);
  }
}

TEST(SpinWheel, SpinButtonsDoNothingOnceTheWheelIsClosing) {
  WheelGame wheel(OnlyPrize("coin", 10), 3);
  wheel.Press("btn_rotate");
  wheel.game.Seconds(10);
  const int gold = GameData::GetMyGold();
  wheel.game.Calls("showRewardedAd");
  wheel.Layer()->OnClickClose();
  EXPECT_TRUE(wheel.Layer()->IsClosing());
  wheel.Press("btn_rotateAd");
  wheel.Records().SetInt(Keys::PassLevelCount, 5);
  wheel.Layer()->OnClickRotate();
  EXPECT_FALSE(wheel.Layer()->IsRotating());
  wheel.game.Seconds(3);
  EXPECT_EQ(wheel.Layer(), nullptr);
  EXPECT_EQ(wheel.game.Calls("showRewardedAd"), 0u);
  EXPECT_EQ(GameData::GetMyGold(), gold);
  EXPECT_EQ(GameData::GetUseSpinWheelCount(), 1);
}

// A fast-turning disc crosses a border within a frame: every border still
// ticks, at 60 frames a second and at 15.
TEST(SpinWheel, ThePointerTicksAtEveryBorderEvenAtFullSpeed) {
  struct Case {
    double frame;  // seconds
    int likely;    // the segment weighted 100 (the others 1)
  };
  for (const Case& c : {Case{1.0 / 60, 0}, Case{1.0 / 60, 5}, Case{1.0 / 15, 2}}) {
    SCOPED_TRACE(testing::Message() << c.frame << " s frames, segment " << c.likely);
    std::string table = "[";
    for (int i = 0; i < 8; ++i)
      table += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i + 1) +
               R"(, "type": "coin", "num": 5, "weight": )" + (i == c.likely ? "100" : "1") + "}";
    WheelGame wheel(table + "]", 3);
    wheel.Press("btn_rotate");
    // The first half second is the fastest: more than a border a frame at 15.
    for (int i = 0; i < static_cast<int>(0.5 / c.frame); ++i) wheel.game.Frame(c.frame);
    EXPECT_GE(wheel.Ticks(), 10);
    for (int i = 0; i < static_cast<int>(7 / c.frame); ++i) wheel.game.Frame(c.frame);
    ASSERT_FALSE(wheel.Layer()->IsRotating());
    // Borders sit half a segment either side of the pointer at rest; the
    // disc turns six turns and then segment i's way round to the top.
    const int index = wheel.Layer()->LastPickIndex();
    EXPECT_EQ(index, c.likely);
    EXPECT_EQ(wheel.Ticks(), 48 + (8 - index) % 8);
  }
}

}  // namespace
