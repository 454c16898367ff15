// Every leaderboard screen, in each of its three looks, at every window
// shape: what can be pressed lies on the screen and is finger-sized, a
// drawn screen takes at most 40 draw calls, and no sprite is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../screen_tour.h"
#include "game/progress/calendar.h"
#include "game/progress/rank_manager.h"
#include "game/puzzle/data/live_feature_port.h"

namespace {

int64_t Millis(int y, unsigned m, unsigned d) {
  return (*Calendar::SecondsOf(std::chrono::year(y) / m / d) + 12 * 3600) * 1000;
}

TEST(RankShot, EveryScreenFitsInEachLookWithinItsDrawCalls) {
  struct Look {
    const char* name;
    int64_t millis;
  };
  const Look looks[] = {
      {"normal", Millis(2026, 3, 4)}, {"halloween", Millis(2026, 10, 25)}, {"christmas", Millis(2026, 12, 22)}};
  for (const Look& look : looks) {
    for (glm::ivec2 size : screen_tour::Shapes()) {
      SCOPED_TRACE(std::string(look.name) + " " + screen_tour::Tag(size));
      drive::DriveOptions options;
      options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", "12"}, {"UserName", "Zoë 🐝 {x}"}};
      options.wallClockMillis = look.millis;
      options.size = size;
      options.draw = screen_tour::Drawn(size, &look == &looks[0]);
      screen_tour::Tour tour(std::move(options));
      ASSERT_TRUE(tour) << tour.Error();
      const std::string tag = std::string("rank_") + look.name + "_";
      auto check = [&](const std::string& screen, const std::string& prefix) {
        tour.Wait(1);
        tour.Check(tag + screen, prefix, {"Content/"});  // rows are cut at the list's edges
      };
      tour.Wait(2);
      GetLiveFeatureHooks().OpenRankLayer();
      check("entrance", "RankEntranceLayer/");
      ASSERT_TRUE(tour.Press("RankEntranceLayer/joinBtn"));
      tour.Wait(1.5);  // the rules open by themselves the first time
      check("rules", "RankGuideLayer/");
      tour.Press("RankGuideLayer/closeBtn");
      tour.Press("RankMainLayer/closeBtn");
      RankManager::Instance().AddRankScore(1250);
      GetLiveFeatureHooks().OpenRankLayer();
      tour.Wait(3);
      check("board", "RankMainLayer/");
      ASSERT_TRUE(tour.Press("RankMainLayer/showClickTipsBtn"));
      check("tiers", "RankMainLayer/clickTipsRoot/");
      tour.Press("RankMainLayer/clickTipsRoot/closeBtn");
      // The first row's prize box shows its tip.
      ASSERT_TRUE(tour.Press("RankMainLayer/RankRow/rankBox"));
      check("box_tip", "RankMainLayer/");
      // The board ends with the player first: the prize popup over the final standings.
      tour.Press("RankMainLayer/closeBtn");
      RankManager::Instance().AddRankScore(100000);
      tour.Do("clock 1728000");  // past the end of every board, the seasonal ones too
      GetLiveFeatureHooks().OpenRankLayer();
      tour.Wait(0.5);
      check("prize", "WinStreakBoxRewardLayer/");
      tour.Wait(6);
      check("ended", "RankMainLayer/");
      tour.ExpectNoMissingSprite();
    }
  }
}

}  // namespace
