// Every dialog of the settings, the free-coins page, the retry dialog and
// the developer panel fits the screen: nothing a player can press lies
// outside it or is smaller than a finger, and the whole frame stays within
// its budget of draw calls. By default each dialog is looked at once, at
// 720 × 1280; TUMBLECOMB_LONG=1 tours every shape the game supports and the
// lists' other positions. The pictures are written to $TUMBLECOMB_SHOT_DIR,
// when it is set, for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "engine/graphics/graphics.h"
#include "game/foundation/consts.h"
#include "game/layers/kit/theme.h"
#include "game/layers/ui_manager.h"
#include "session.h"

namespace {

using Layer = Consts::Layer;

constexpr size_t kDrawCallBudget = 40;

struct Screen {
  const char* name;
  const char* layer;               // the paths checked start with it
  std::vector<std::string> steps;  // driver commands, the player's way there
  bool inLevel = false;            // a new player's level 1 in place of the main menu
  std::optional<Layer> open;       // opened directly first, where no press leads yet
  bool developer = false;
  bool longOnly = false;
};

bool LongTour() {
  const char* value = std::getenv("TUMBLECOMB_LONG");
  return value && *value && std::strcmp(value, "0") != 0;
}

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"settings", "SetLayer", {"press MainLayer/btn_set"}},
      {"settings_level", "SetLayer", {}, true, Layer::SetLayer},
      {"settings_language", "SetLayer", {"press MainLayer/btn_set", "wait 0.5", "press SetLayer/btn_language"}},
      {"settings_language_end",
       "SetLayer",
       {"press MainLayer/btn_set", "wait 0.5", "press SetLayer/btn_language", "wait 0.3", "press SetLayer/downBtn",
        "wait 0.3", "press SetLayer/downBtn", "wait 0.3", "press SetLayer/downBtn", "wait 0.3",
        "press SetLayer/downBtn"},
       false,
       {},
       false,
       true},
      {"language",
       "LanguageLayer",
       {"press MainLayer/btn_set", "wait 0.5", "press SetLayer/btn_language", "wait 0.5",
        "press SetLayer/btn_curLanguage"}},
      {"language_dropdown",
       "LanguageLayer",
       {"press MainLayer/btn_set", "wait 0.5", "press SetLayer/btn_language", "wait 0.5",
        "press SetLayer/btn_curLanguage", "wait 0.5", "press LanguageLayer/dropdown"},
       false,
       {},
       false,
       true},
      {"review", "ReviewLayer", {"press MainLayer/btn_set", "wait 0.5", "press SetLayer/btn_review"}},
      // The leaderboard's rows open the profile; the menu can't reach them yet.
      {"profile", "UserHeadLayer", {}, false, Layer::UserHeadLayer},
      {"shop", "ShopLayer", {"press MainLayer/btn_freeGold"}},
      {"shop_settings",
       "SetLayer",
       {"press MainLayer/btn_freeGold", "wait 1", "press ShopLayer/btn_set"},
       false,
       {},
       false,
       true},
      {"retry", "RetryConfirmLayer", {"press SetLayer/btn_retry"}, true, Layer::SetLayer},
      {"retry_main", "RetryConfirmLayer", {"press SetLayer/btn_main"}, true, Layer::SetLayer},
      // At 720 × 1280 the top band starts 40 pixels down.
      // The panel has a canvas of its own: its paths start at its panel.
      {"developer", "bg/panel", {"drag 0 40 200 40"}, false, {}, true},
  };
  return screens;
}

TEST(SettingsShot, EveryDialogFitsTheScreenWithFingerSizedTargetsAndFewDrawCalls) {
  const char* shots = std::getenv("TUMBLECOMB_SHOT_DIR");
  const bool tour = LongTour();
  std::vector<glm::ivec2> sizes = {{720, 1280}};
  if (tour) sizes.insert(sizes.end(), {{720, 1600}, {720, 1680}, {960, 1280}});
  for (glm::ivec2 size : sizes) {
    for (const Screen& screen : Screens()) {
      if (screen.longOnly && !tour) continue;
      // The developer panel's swipe is set for the default screen.
      if (screen.developer && size != glm::ivec2{720, 1280}) continue;
      const std::string label = std::string(screen.name) + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
      drive::DriveOptions options;
      options.records = {{"UserName", "Zoë 🐝 {\"x\"}"}};
      if (!screen.inLevel) options.records.insert(options.records.end(), {{"IsFirstOpen", "0"}, {"CurPlayLevel", "3"}});
      options.size = size;
      options.developer = screen.developer;
      options.logToStderr = false;
      auto opened = drive::Session::Open(std::move(options));
      ASSERT_TRUE(opened.session) << opened.error;
      drive::Session& session = *opened.session;
      const drive::Commands commands = drive::MakeCommands();
      commands.Execute(session, screen.inLevel ? "wait 4" : "wait 3");
      if (screen.open) {
        ASSERT_TRUE(UIManager::Instance()->Show(*screen.open)) << label;
        commands.Execute(session, "wait 0.5");
      }
      for (const std::string& step : screen.steps) {
        const drive::Reply reply = commands.Execute(session, step);
        ASSERT_EQ(reply["ok"], true) << label << ": " << step << ": " << drive::JsonLine(reply);
        commands.Execute(session, "wait 0.1");
      }
      commands.Execute(session, "wait 1");

      const drive::Reply ui = commands.Execute(session, "ui");
      const std::string prefix = std::string(screen.layer) + "/";
      int seen = 0;
      for (const auto& object : ui["objects"]) {
        const std::string path = object["path"].get<std::string>();
        if (path.rfind(prefix, 0) != 0 || path.find("Mask") != std::string::npos) continue;
        // Rows of a scrolled list are cut at its edges: they are left out.
        if (path.find("Viewport") != std::string::npos) continue;
        const auto& r = object["rect"];
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        ++seen;
        EXPECT_TRUE(x >= -1 && y >= -1 && x + w <= size.x + 1 && y + h <= size.y + 1) << label << ": " << path;
        // A button's own rectangle is the target; its text lies inside it.
        if (object["pressable"] == true && object["text"].is_null()) {
          EXPECT_GE(std::min(w, h), theme::kMinTouch - 1) << label << ": " << path;
        }
      }
      EXPECT_GT(seen, 1) << label;
      if (auto* graphics = session.Runner().Context().FindService<engine::Graphics>()) {
        EXPECT_LE(graphics->LastDrawCalls(), kDrawCallBudget) << label;
        std::printf("%s: %zu draw calls\n", label.c_str(), graphics->LastDrawCalls());
      }
      if (shots) {
        std::filesystem::create_directories(shots);
        EXPECT_FALSE(session.WriteShot(std::filesystem::path(shots) / (label + ".png")).has_value()) << label;
      }
    }
  }
}

}  // namespace
