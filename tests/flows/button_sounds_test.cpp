// One sound a press: on each screen, every button a finger can reach plays
// at most one sound in the two frames of its press. The kit's press sound
// and a handler's own (the button sound, or "close" as a dialog closes)
// would make two. Each button is pressed on a launch of its own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

constexpr int64_t kChristmas = 1798545600000;  // 2026-12-29 12:00 UTC: the streak and the seasonal board run

struct Screen {
  const char* name;
  int level;
  std::vector<std::string> setup;                                 // from the launch to the screen
  std::vector<std::pair<std::string, std::string>> records = {};  // over the returning player's
};

// From the launch to the success screen of level 2 won, its side panels on.
std::vector<std::string> ToSuccess(std::vector<std::string> then = {}) {
  std::vector<std::string> lines = {"host level_end 1", "wait 3", "press MainLayer/btn_start", "wait 4", "cell 0 0",
                                    "settle",           "wait 5"};
  lines.insert(lines.end(), then.begin(), then.end());
  return lines;
}

// The screens whose buttons have a handler that plays a sound of its own.
const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"free coins", 4, {"wait 3", "press MainLayer/btn_freeGold", "wait 0.6"}},
      {"settings", 4, {"wait 3", "press MainLayer/btn_set", "wait 0.6"}},
      {"review", 4, {"wait 3", "press MainLayer/btn_set", "wait 0.6", "press SetLayer/btn_review", "wait 0.6"}},
      {"success", 2, ToSuccess()},
      {"retry over the success screen", 2,
       ToSuccess({"press LevelSuccessLayer/btn_daily", "wait 0.6", "press ShopLayer/btn_set", "wait 0.6",
                  "press SetLayer/btn_main", "wait 0.6"})},
      {"in-level menu", 2, {"wait 3", "press MainLayer/btn_start", "wait 4", "press GameUILayer/btn_set", "wait 0.6"}},
      {"win-streak rules", 12, {"wait 9"}},
      {"leaderboard entrance",
       12,
       {"wait 9", "press WinStreakTipLayer/btn_ok", "wait 3", "press WinStreakLayer/closeBtn", "wait 1",
        "press MainLayer/btn_rank", "wait 1"}},
  };
  return screens;
}

class Player : public flow_test::PlayedGame {
 public:
  Player(const std::filesystem::path& assets, const Screen& screen) : PlayedGame(Options(assets, screen)) {}

  void Reach(const Screen& screen) {
    for (const std::string& line : screen.setup) Do(line);
  }
  // The buttons on the top layer that a tap now would reach (not the texts on them).
  std::vector<std::string> Buttons() {
    const auto layers = Layers();
    const std::string top = layers.empty() ? "" : layers.back() + "/";
    std::vector<std::string> paths;
    const Reply ui = Do("ui");
    for (const Reply& object : ui["objects"]) {
      const std::string path = object["path"];
      if (object["pressable"] == true && object["text"].is_null() && path.starts_with(top)) paths.push_back(path);
    }
    return paths;
  }

 private:
  static DriveOptions Options(const std::filesystem::path& assets, const Screen& screen) {
    auto records = flow_test::PastTheNotices(screen.level, {{"IsShowedSpinQiPao", "1"}});
    records.insert(records.end(), screen.records.begin(), screen.records.end());
    return {.assets = assets, .records = std::move(records), .seed = 7, .wallClockMillis = kChristmas};
  }
};

TEST(ButtonSounds, EveryPressPlaysAtMostOneSound) {
  engine::test::TempFolder assets;
  // Every level won in one tap, the shipped live events kept.
  flow_test::WriteTinyLevels(assets.Path(), true);
  for (const Screen& screen : Screens()) {
    SCOPED_TRACE(screen.name);
    std::vector<std::string> buttons;
    {
      Player player(assets.Path(), screen);
      ASSERT_TRUE(player.Open());
      player.Reach(screen);
      buttons = player.Buttons();
    }
    EXPECT_FALSE(buttons.empty());
    for (const std::string& button : buttons) {
      Player player(assets.Path(), screen);
      ASSERT_TRUE(player.Open());
      player.Reach(screen);
      player.Do("events");
      player.Do("press " + button);
      std::vector<std::string> sounds = player.Do("events")["sounds"];
      std::erase(sounds, "bg_music");  // the menu's music, as home opens it
      EXPECT_LE(sounds.size(), 1u) << button << ": " << testing::PrintToString(sounds);
    }
  }
}

// Buttons whose handlers play no sound press silently: the settings'
// language and rating entries, and every button of the rating prompt.
TEST(ButtonSounds, TheLanguageAndRatingEntriesAndTheRatingPromptPressSilently) {
  engine::test::TempFolder assets;
  flow_test::WriteTinyLevels(assets.Path(), true);
  const Screen settings{"settings", 4, {"wait 3", "press MainLayer/btn_set", "wait 0.6"}};
  const Screen rating{"rating prompt", 5, {"wait 3"}, {{"ratingLayer", "0"}}};
  const std::pair<const Screen&, const char*> presses[] = {{settings, "SetLayer/btn_language"},
                                                           {settings, "SetLayer/btn_review"},
                                                           {rating, "RatingLayer/yesBtn"},
                                                           {rating, "RatingLayer/noBtn"},
                                                           {rating, "RatingLayer/closeBtn"}};
  for (const auto& [screen, button] : presses) {
    SCOPED_TRACE(button);
    Player player(assets.Path(), screen);
    ASSERT_TRUE(player.Open());
    player.Reach(screen);
    player.Do("events");
    EXPECT_EQ(player.Do("press " + std::string(button))["ok"], true);
    player.Do("wait 0.5");
    std::vector<std::string> sounds = player.Do("events")["sounds"];
    EXPECT_EQ(sounds, std::vector<std::string>{});
  }
}

// However the success screen is left, the button sound plays as it closes:
// after the coins on collect, after the offer's own press and the coins
// on the tripled reward, at once on the back key.
TEST(ButtonSounds, TheSuccessScreenClosesWithTheButtonSoundOnEveryWay) {
  engine::test::TempFolder assets;
  flow_test::WriteTinyLevels(assets.Path(), true);
  const Screen success{"success", 2, ToSuccess()};
  struct Way {
    const char* leave;
    std::vector<std::string> sounds;
  };
  for (const Way& way : {Way{"press LevelSuccessLayer/btn_next", {"coin-2", "btn"}},
                         Way{"press LevelSuccessLayer/btn_ad", {"btn", "coin-2", "btn"}}, Way{"back", {"btn"}}}) {
    SCOPED_TRACE(way.leave);
    Player player(assets.Path(), success);
    ASSERT_TRUE(player.Open());
    player.Reach(success);
    player.Do("events");
    player.Do(way.leave);
    player.Do("wait 5");
    EXPECT_EQ(player.Layers(), std::vector<std::string>{"MainLayer"});
    std::vector<std::string> sounds = player.Do("events")["sounds"];
    std::erase(sounds, "bg_music");  // the menu's
    EXPECT_EQ(sounds, way.sounds);
  }
}

}  // namespace
}  // namespace drive
