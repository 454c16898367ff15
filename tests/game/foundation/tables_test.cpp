/*
 * Tests how the JSON tables are loaded, either by the first request for one or together by
 * PreloadTables, and how a bad table is reported. Most tests write their tables into the fixture's
 * in-memory folder and then ask the table singletons, which keep what they have loaded. The last
 * test reads the real assets folder instead and checks the content of the language table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/file_system.h"
#include "foundation_fixture.h"
#include "game/foundation/config_entity.h"
#include "game/foundation/game_language.h"
#include "game/foundation/json_utils.h"
#include "game/foundation/language_entity.h"
#include "game/foundation/table_preload.h"

namespace {

using TablesTest = FoundationTest;

TEST_F(TablesTest, ConfigGettersFallBackOnlyForAMissingRowAndTheFirstRowWins) {
  PutTable("config", R"([
    {"id": 1, "name": "hammer_coin", "value": "120"},
    {"id": 2, "name": "hammer_coin", "value": "999"},
    {"id": 3, "name": "hammer_unlock_lv", "value": "0"},
    {"id": 4, "name": "Swap_coin", "value": "1"},
    {"id": 5, "name": "refresh_coin", "value": " -7 ", "note": "extra members are ignored"}
  ])");
  const ConfigEntity& config = ConfigEntity::Instance();
  // The first of two rows with one name is used, so 120 and not 999.
  EXPECT_EQ(config.GetHammerCoin(), 120);
  // A stored 0 is a value like any other and does not bring in the default.
  EXPECT_EQ(config.GetHammerUnlockLevel(), 0);
  EXPECT_EQ(config.GetBombCoin(), 150);  // names are case-sensitive
  // Spaces round a number are skipped and a negative one is passed on as it is.
  EXPECT_EQ(config.GetLightBallCoin(), -7);
  EXPECT_EQ(config.GetLightBallUnlockLevel(), 8);
  EXPECT_EQ(config.GetGuideFlagRow(), 0);
  EXPECT_EQ(config.GetDataByName("hammer_coin")->id, 1);
  EXPECT_FALSE(config.GetDataByName("nothing"));
}

// Rows, lines and columns count from 1. In the syntax case column 13 is the closing quote of "b",
// found where a colon was due; the text cut short has 13 characters, so its error lies one past
// the end, at 14.
TEST_F(TablesTest, ABrokenTableNamesItsFileAndThePlace) {
  const struct {
    const char* what;
    const char* json;  // null: no file
    std::string place;
  } cases[] = {
      {"missing", nullptr, "whole file"},
      {"syntax", "[\n  {\"name\": \"a\", \"value\": \"1\"},\n  {\"name\" \"b\"}\n]", "line 3, column 13"},
      {"cut short", "[{\"name\": \"a\"", "line 1, column 14"},
      {"not an array", R"({"name": "a"})", "whole file"},
      {"a row that is no object", R"([{"name": "a", "value": "1"}, 7])", "row 2"},
      {"a field of the wrong type", R"([{"name": ["a"], "value": "1"}])", "row 1, field \"name\""},
      {"an id out of range", R"([{"id": 3000000000, "name": "a", "value": "1"}])", "row 1, field \"id\""},
      {"a value that is no whole number", R"([{"name": "a", "value": "1"}, {"name": "b", "value": "1.5"}])",
       "row 2, field \"value\""},
  };
  for (auto& c : cases) {
    // The case without a file has to come first: a table written by an earlier case would still be
    // in the folder.
    if (c.json) PutTable("config", c.json);
    try {
      PreloadTables();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const TableError& error) {
      EXPECT_EQ(error.File(), "datas/config") << c.what;
      EXPECT_EQ(error.Place(), c.place) << c.what << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find("datas/config"), std::string::npos);
    }
    // A table kept after a failure would also spoil the next case, which needs its own text to be
    // read.
    EXPECT_FALSE(ConfigEntity::Exists()) << c.what << ": a table that failed is not kept";
  }
}

TEST_F(TablesTest, PreloadingReadsEveryTableOnce) {
  PutTable("config", R"([{"id": 1, "name": "swap_coin", "value": "160"}])");
  PutTable("language", R"([{"key": "hello", "EN": "Hello"}])");
  for (const char* other : {"level", "heap_difficulty", "ObstacleConfig"}) PutTable(other, "[]");  // the puzzle's
  for (const char* other :
       {"events", "win_streak_rewards", "leaderboard_progress_rewards", "player_name_1", "player_name_2", "spinwheel"})
    PutTable(other, "[]");  // the live features'
  PreloadTables();
  EXPECT_TRUE(ConfigEntity::Exists());
  EXPECT_TRUE(LanguageEntity::Exists());
  // The new text is not valid JSON, so a second read would throw.
  files.Put("/assets/datas/config.json", "broken");  // never read again
  // 160 comes from the swap_coin row; without it the default of 150 would be returned.
  EXPECT_EQ(ConfigEntity::Instance().GetBombCoin(), 160);
}

// The tables that ship with the game load, and every text has all its languages.
TEST(ShippedTables, LoadAndGiveEveryKeyAllTwentyOneLanguages) {
  engine::PosixFileSystem files;
  engine::Context ctx;
  ctx.SetService(std::make_unique<engine::Resources>(files, std::string(TUMBLECOMB_SOURCE_DIR) + "/assets"));
  ASSERT_NO_THROW(PreloadTables());

  std::ifstream in(std::string(TUMBLECOMB_SOURCE_DIR) + "/assets/datas/language.json");
  // The file is parsed here a second time because the loaded map holds one entry for each key and
  // would hide a key used twice.
  const nlohmann::json rows = nlohmann::json::parse(in);
  std::set<std::string> keys;
  for (const auto& row : rows) {
    const std::string key = row.at("key");
    EXPECT_TRUE(keys.insert(key).second) << "twice: " << key;
    // Starts at 1: the name at index 0 is not asked for as a column.
    for (size_t i = 1; i < kGameLanguageNames.size(); ++i) {
      const std::string column(kGameLanguageNames[i]);
      // The test for the column must come first, since reading a missing member of a const JSON
      // object is undefined.
      EXPECT_TRUE(row.contains(column) && !row[column].get<std::string>().empty()) << key << " lacks " << column;
    }
  }
  for (const char* key : {"ads_not_ready", "tips_not_enough_coins", "level_num", "end", "no_connection"})
    EXPECT_TRUE(keys.count(key)) << key;
  const auto& names = LanguageEntity::Instance().languageDataMap.at("language_name");
  // The texts of a key are indexed by the enum's value, so their order has to match that of
  // GameLanguage.
  EXPECT_EQ(names[int(GameLanguage::EN)], "English");
  EXPECT_EQ(names[int(GameLanguage::KR)], "한국어");
  EXPECT_EQ(names[int(GameLanguage::TC)], "繁體中文");
}

}  // namespace
