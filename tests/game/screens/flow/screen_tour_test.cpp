// A tour of every screen a player can reach, through real input: none logs a
// missing resource or any other warning, and none shows a text key in
// place of its words. A plain run draws a few screens; TUMBLECOMB_LONG=1
// draws them all.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "../../../engine/storage/temp_folder.h"
#include "../../../flows/tiny_levels.h"
#include "../screen_tour.h"

namespace {

// Every text key of the language table.
std::set<std::string> TextKeys() {
  std::ifstream file(std::string(TUMBLECOMB_SOURCE_DIR) + "/assets/datas/language.json");
  std::set<std::string> keys;
  for (const auto& row : nlohmann::json::parse(file)) keys.insert(row["key"].get<std::string>());
  return keys;
}

// Level 20 on a board of every colour and every obstacle.
void WriteEveryPieceBoard(const std::filesystem::path& assets) {
  flow_test::WriteTinyLevels(assets, true);
  nlohmann::json rows = nlohmann::json::parse(std::ifstream(assets / "datas/level.json"));
  rows[19]["map"] = 2;
  rows[19]["goal"] = "1_40;101_2;108_1";
  rows[19]["moves"] = 20;
  rows[19]["color_weight"] = "1:9;2:9;3:9;4:9;5:9;6:9;7:9;8:9;9:9;10:9;11:9";
  std::ofstream(assets / "datas/level.json") << rows.dump();
  nlohmann::json cells = nlohmann::json::array();
  auto pile = [](int color) {
    return nlohmann::json::array({{{"color", color}, {"count", 3}, {"isObstacle", false}, {"obstacleId", 0}}});
  };
  auto obstacle = [](int id) {
    return nlohmann::json::array({{{"color", 0}, {"count", 1}, {"isObstacle", true}, {"obstacleId", id}}});
  };
  std::vector<nlohmann::json> piles;
  for (int color = 1; color <= 11; ++color) piles.push_back(pile(color));
  for (int id : {101, 102, 103, 108}) piles.push_back(obstacle(id));
  for (int i = 0; i < 25; ++i)
    cells.push_back({{"Col", i % 5},
                     {"Row", i / 5},
                     {"IsPresent", true},
                     {"stacks", i < static_cast<int>(piles.size()) ? piles[i] : pile(1 + i % 4)}});
  std::ofstream(assets / "BoardConfig/Level_2.json") << nlohmann::json{{"columns", 5}, {"rows", 5}, {"cells", cells}};
}

class ScreenTour {
 public:
  explicit ScreenTour(screen_tour::Tour& tour) : tour_(tour), keys_(TextKeys()) {}

  // The top layer, the developer's frame counter left out.
  std::string Top() {
    const drive::Reply state = tour_.Do("state");
    std::string top;
    for (const auto& layer : state["layers"])
      if (layer != "text_fps") top = layer.get<std::string>();
    return top;
  }

  // Presses and lets the screen open; the press must reach its target.
  void Press(const std::string& path, double wait = 1.5) {
    const drive::Reply reply = tour_.Do("press " + path);
    EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    tour_.Wait(wait);
  }

  // Looks at the screen on top: drawn when `draw`, its texts, its log.
  void Visit(const std::string& name, bool draw = false) {
    SCOPED_TRACE(name);
    const drive::Reply ui = tour_.Do("ui");  // kept: a loop over a temporary's member would dangle
    for (const auto& object : ui["objects"]) {
      if (object["text"].is_null()) continue;
      const std::string text = object["text"].get<std::string>();
      EXPECT_FALSE(keys_.contains(text)) << object["path"].get<std::string>() << " shows the key " << text;
    }
    if (draw || screen_tour::Long()) {
      const std::string top = Top();
      // Labels inside their buttons and rows cut by a list's edges.
      tour_.Check(name, top.empty() ? "MainLayer" : top, {"/Num/", "Viewport/Content/", "/Placeholder"});
    }
    const drive::Reply events = tour_.Do("events");
    for (const auto& entry : events["log"])
      if (entry["level"] != "info") ADD_FAILURE() << name << ": " << entry["text"].get<std::string>();
  }

  // Closes what lies over `base` by its close or confirm button.
  void CloseTo(const std::string& base) {
    for (int i = 0; i < 8; ++i) {
      const std::string top = Top();
      if (top == base) return;
      bool closed = false;
      for (const char* button : {"closeBtn", "btn_close", "btn_ok", "noBtn"})
        if ((closed = tour_.Press(top + "/" + button))) break;
      if (!closed) tour_.Do("back");
      tour_.Wait(1.2);
    }
    ADD_FAILURE() << Top() << " does not close";
  }

 private:
  screen_tour::Tour& tour_;
  std::set<std::string> keys_;
};

drive::DriveOptions TourOptions(const std::filesystem::path& assets, bool draw) {
  drive::DriveOptions options;
  options.assets = assets;
  options.records = {{"IsFirstOpen", "0"}, {"CurPlayLevel", "20"}, {"PassLevelCount", "30"}, {"ratingLayer", "1"}};
  options.developer = true;
  options.draw = draw;
  return options;
}

TEST(ScreenTour, EveryScreenFindsItsArtAndItsWords) {
  engine::test::TempFolder assets;
  WriteEveryPieceBoard(assets.Path());
  screen_tour::Tour tour(TourOptions(assets.Path(), true));
  ASSERT_TRUE(tour) << tour.Error();
  ScreenTour screens(tour);

  // The streak's first showing, its rules, then the menu.
  tour.Wait(5);
  screens.Visit("streak_rules");
  screens.CloseTo("MainLayer");
  screens.Visit("menu", true);

  screens.Press("MainLayer/btn_set");
  screens.Visit("settings");
  screens.Press("SetLayer/btn_language");
  screens.Visit("language");
  screens.CloseTo("MainLayer");
  screens.Press("MainLayer/btn_freeGold");
  screens.Visit("free_coins");
  screens.CloseTo("MainLayer");
  screens.Press("MainLayer/btn_spinWheel");
  screens.Visit("spin_wheel");
  screens.Press("SpinWheelLayer/btn_rotate", 7);
  screens.Visit("spin_wheel_prize");
  screens.CloseTo("MainLayer");
  screens.Press("MainLayer/btn_win_streak");
  screens.Visit("win_streak");
  screens.Press("WinStreakLayer/ButtonTip");
  screens.Visit("win_streak_tip");
  screens.CloseTo("MainLayer");
  screens.Press("MainLayer/btn_rank");
  screens.Visit("rank_entrance");
  screens.Press("RankEntranceLayer/joinBtn", 2);
  screens.Visit("rank_guide");
  screens.CloseTo("MainLayer");
  screens.Press("MainLayer/tab_more");
  screens.Visit("more");
  screens.Press("MainLayer/tab_home");
  tour.Do("drag 0 40 150 40");
  tour.Wait(1);
  screens.Visit("developer_panel");
  screens.Press("btn_close", 1);

  // A level: the obstacles' guides, then each booster armed.
  screens.Press("MainLayer/btn_start", 4);
  screens.Visit("obstacle_guide");
  screens.CloseTo("GameUILayer");
  screens.Visit("level", true);
  for (const char* booster : {"btn_chuizi", "btn_move", "btn_refreshBlock"}) {
    screens.Press(std::string("GameUILayer/") + booster, 1);
    EXPECT_NE(tour.Do("state")["armed"], "None") << booster;
    screens.Visit(std::string("armed_") + booster);
    screens.Press("GameUILayer/useItemPanel/closeBtn", 1);  // disarmed again
  }
  screens.Press("GameUILayer/btn_set", 1);
  screens.Visit("level_menu");
  screens.Press("GameUILayer/btn_replay", 1);
  screens.Visit("retry_dialog");
  screens.CloseTo("GameUILayer");
}

TEST(ScreenTour, TheEndOfALevelFindsItsArtAndItsWords) {
  for (bool winnable : {true, false}) {
    SCOPED_TRACE(winnable ? "won" : "lost");
    engine::test::TempFolder assets;
    flow_test::WriteTinyLevels(assets.Path(), winnable);
    screen_tour::Tour tour(TourOptions(assets.Path(), !winnable));
    ASSERT_TRUE(tour) << tour.Error();
    ScreenTour screens(tour);
    tour.Wait(5);
    screens.CloseTo("MainLayer");
    screens.Press("MainLayer/btn_start", 4);
    screens.CloseTo("GameUILayer");
    tour.Do("cell 0 0");
    tour.Do("settle");
    tour.Wait(4);
    screens.Visit(winnable ? "success" : "fail", !winnable);
    if (winnable) continue;
    // The revive: an advertisement watched gives moves back.
    screens.Press("LevelFailLayer/btn_ad", 3);
    screens.Visit("revived");
  }
}

}  // namespace
