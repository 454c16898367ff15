// The banner advertisement as the host is told of it: hidden on the main
// menu, shown again as soon as the start button leaves it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "played_game.h"
#include "tiny_levels.h"

namespace drive {
namespace {

// The banner calls since the last look, as their one argument.
std::vector<bool> BannerCalls(flow_test::PlayedGame& game) {
  std::vector<bool> calls;
  const Reply events = game.Do("events");
  for (const Reply& call : events["host"])
    if (call["method"] == "setBannerVisible") calls.push_back(call["args"][0].get<bool>());
  return calls;
}

TEST(Banner, TheStartButtonShowsItWithTheLoadingBarBeforeTheLevelOpens) {
  DriveOptions options;
  options.records = flow_test::PastTheNotices(2);
  flow_test::PlayedGame game(options);
  ASSERT_TRUE(game.Open());
  game.Do("wait 3");
  EXPECT_EQ(BannerCalls(game), std::vector<bool>{false});

  // The menu closes in the frame of the press that opens the loading bar.
  game.Do("press MainLayer/btn_start");
  EXPECT_EQ(game.Layers(), std::vector<std::string>{"GameLoadLayer"});
  EXPECT_EQ(BannerCalls(game), std::vector<bool>{true});
}

}  // namespace
}  // namespace drive
