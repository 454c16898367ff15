// Every leaderboard screen, in each of its three looks, at the narrowest,
// tallest and widest shapes: what can be pressed lies on the screen and is
// finger-sized, and a screen takes at most 40 draw calls. The pictures are
// written to $TUMBLECOMB_SHOT_DIR, when it is set, for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "../../../../tools/drive/commands.h"
#include "../../../../tools/drive/session.h"
#include "engine/graphics/graphics.h"
#include "game/layers/ui_manager.h"
#include "game/progress/calendar.h"
#include "game/progress/rank_manager.h"
#include "game/puzzle/data/live_feature_port.h"

namespace {

int64_t Millis(int y, unsigned m, unsigned d) {
  return (*Calendar::SecondsOf(std::chrono::year(y) / m / d) + 12 * 3600) * 1000;
}

TEST(RankShot, EveryScreenFitsInEachLookWithinItsDrawCalls) {
  const char* shots = std::getenv("TUMBLECOMB_SHOT_DIR");
  struct Look {
    const char* name;
    int64_t millis;
  };
  for (const Look& look : {Look{"normal", Millis(2026, 3, 4)}, Look{"halloween", Millis(2026, 10, 25)},
                           Look{"christmas", Millis(2026, 12, 22)}}) {
    for (glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{720, 1680}, glm::ivec2{960, 1280}}) {
      const std::string label = std::string(look.name) + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
      SCOPED_TRACE(label);
      drive::DriveOptions options;
      options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", "12"}, {"UserName", "Zoë 🐝 {x}"}};
      options.wallClockMillis = look.millis;
      options.size = size;
      options.logToStderr = false;
      auto opened = drive::Session::Open(std::move(options));
      ASSERT_TRUE(opened.session) << opened.error;
      drive::Session& session = *opened.session;
      const drive::Commands commands = drive::MakeCommands();
      auto check = [&](const std::string& screen, const std::string& prefix) {
        commands.Execute(session, "wait 1");
        if (shots) session.WriteShot(std::filesystem::path(shots) / (screen + "_" + label + ".png"));
        if (auto* graphics = session.Runner().Context().FindService<engine::Graphics>()) {
          EXPECT_LE(graphics->LastDrawCalls(), 40u) << screen;
        }
        const drive::Reply ui = commands.Execute(session, "ui");
        for (const auto& object : ui["objects"]) {
          const std::string path = object["path"].get<std::string>();
          if (path.rfind(prefix, 0) != 0 || !object["pressable"].get<bool>()) continue;
          if (path.find("Content/") != std::string::npos) continue;  // rows are cut at the list's edges
          if (path.ends_with("/Text")) continue;                     // the caption of a button measured above
          const auto& r = object["rect"];
          const float x = r[0], y = r[1], w = r[2], h = r[3];
          const float scale = std::min(size.x / 720.0f, size.y / 1280.0f);
          EXPECT_GE(x, 0) << screen << " " << path;
          EXPECT_GE(y, 0) << screen << " " << path;
          EXPECT_LE(x + w, size.x + 0.5f) << screen << " " << path;
          EXPECT_LE(y + h, size.y + 0.5f) << screen << " " << path;
          EXPECT_GE(std::min(w, h), 88 * scale - 1) << screen << " " << path;
        }
      };
      commands.Execute(session, "wait 2");
      GetLiveFeatureHooks().OpenRankLayer();
      check("entrance", "RankEntranceLayer/");
      ASSERT_TRUE(commands.Execute(session, "press RankEntranceLayer/joinBtn")["ok"]);
      commands.Execute(session, "wait 1.5");  // the rules open by themselves the first time
      check("rules", "RankGuideLayer/");
      commands.Execute(session, "press RankGuideLayer/closeBtn");
      commands.Execute(session, "press RankMainLayer/closeBtn");
      RankManager::Instance().AddRankScore(1250);
      GetLiveFeatureHooks().OpenRankLayer();
      commands.Execute(session, "wait 3");
      check("board", "RankMainLayer/");
      ASSERT_TRUE(commands.Execute(session, "press RankMainLayer/showClickTipsBtn")["ok"]);
      check("tiers", "RankMainLayer/clickTipsRoot/");
      // The board ends with the player first: the prize popup over the final standings.
      commands.Execute(session, "press RankMainLayer/clickTipsRoot/closeBtn");
      commands.Execute(session, "press RankMainLayer/closeBtn");
      RankManager::Instance().AddRankScore(100000);
      commands.Execute(session, "clock 864000");
      GetLiveFeatureHooks().OpenRankLayer();
      commands.Execute(session, "wait 1.5");
      check("prize", "WinStreakBoxRewardLayer/");
    }
  }
}

}  // namespace
