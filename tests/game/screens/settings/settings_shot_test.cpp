// Every dialog of the settings fits the screen at the narrowest, tallest
// and widest shapes the game supports: nothing a player can press lies
// outside it or is smaller than a finger. The pictures are written to
// $TUMBLECOMB_SHOT_DIR, when it is set, for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "../../../../tools/drive/commands.h"
#include "../../../../tools/drive/session.h"
#include "engine/ui/dropdown.h"
#include "game/foundation/consts.h"
#include "game/layers/kit/theme.h"
#include "game/layers/ui_manager.h"
#include "game/screens/settings/language_layer.h"
#include "game/screens/settings/set_layer.h"

namespace {

using Layer = Consts::Layer;

struct Screen {
  Layer layer;
  const char* name;
  std::function<void(drive::Session&, const drive::Commands&)> then;  // what the player does first
  bool inLevel = false;  // over level 1, where retry and the main menu are offered
};

TEST(SettingsShot, EveryDialogFitsTheScreenWithFingerSizedTargets) {
  const char* shots = std::getenv("TUMBLECOMB_SHOT_DIR");
  const Screen screens[] = {
      {Layer::SetLayer, "settings", {}},
      {Layer::SetLayer, "settings_level", {}, true},
      {Layer::SetLayer, "settings_language",
       [](drive::Session& s, const drive::Commands& c) { c.Execute(s, "press SetLayer/btn_language"); }},
      {Layer::SetLayer, "settings_language_middle",
       [](drive::Session& s, const drive::Commands& c) {
         c.Execute(s, "press SetLayer/btn_language");
         for (int i = 0; i < 2; ++i) {
           c.Execute(s, "wait 0.3");
           c.Execute(s, "press SetLayer/downBtn");
         }
       }},
      {Layer::LanguageLayer, "language", {}},
      {Layer::LanguageLayer, "language_dropdown",
       [](drive::Session& s, const drive::Commands& c) { c.Execute(s, "press LanguageLayer/dropdown"); }},
      {Layer::ReviewLayer, "review", {}},
      {Layer::UserHeadLayer, "profile", {}},
  };
  for (glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{720, 1680}, glm::ivec2{960, 1280}}) {
    for (const Screen& screen : screens) {
      const std::string label = std::string(screen.name) + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
      drive::DriveOptions options;
      options.records = {{"UserName", "Zoë 🐝"}};
      if (!screen.inLevel) options.records.push_back({"IsFirstOpen", "0"});
      options.size = size;
      options.logToStderr = false;
      auto opened = drive::Session::Open(std::move(options));
      ASSERT_TRUE(opened.session) << opened.error;
      drive::Session& session = *opened.session;
      const drive::Commands commands = drive::MakeCommands();
      commands.Execute(session, screen.inLevel ? "wait 4" : "wait 2");
      ASSERT_TRUE(UIManager::Instance()->Show(screen.layer)) << label;
      commands.Execute(session, "wait 0.5");
      if (screen.then) screen.then(session, commands);
      commands.Execute(session, "wait 0.5");

      const drive::Reply ui = commands.Execute(session, "ui");
      const std::string prefix = std::string(Consts::LayerName(screen.layer)) + "/";
      int seen = 0;
      for (const auto& object : ui["objects"]) {
        const std::string path = object["path"].get<std::string>();
        if (path.rfind(prefix, 0) != 0 || path.find("Mask") != std::string::npos) continue;
        const auto& r = object["rect"];
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        // Rows of a scrolled list are cut at its edges: they are left out.
        if (path.find("Viewport") != std::string::npos) continue;
        ++seen;
        EXPECT_TRUE(x >= -1 && y >= -1 && x + w <= size.x + 1 && y + h <= size.y + 1) << label << ": " << path;
        // A button's own rectangle is the target; its text lies inside it.
        if (object["pressable"] == true && object["text"].is_null()) {
          EXPECT_GE(std::min(w, h), theme::kMinTouch - 1) << label << ": " << path;
        }
      }
      EXPECT_GT(seen, 1) << label;
      if (shots) {
        std::filesystem::create_directories(shots);
        const auto file =
            std::filesystem::path(shots) /
            (label.substr(0, label.find(' ')) + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
        EXPECT_FALSE(session.WriteShot(file).has_value()) << label;
      }
    }
  }
}

}  // namespace
