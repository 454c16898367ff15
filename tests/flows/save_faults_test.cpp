// The saved game on a disk that fails: each call of a win's save failing in
// turn, once or for good (as if the game had died there); a save file cut
// short or with a bit flipped; every record holding rubbish. Each time the
// next launch starts and shows the last good state, or sensible values where
// none is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.h"
#include "engine/core/context.h"
#include "engine/storage/file_system.h"
#include "engine/storage/preference_store.h"
#include "game/foundation/record_cipher.h"
#include "game/foundation/record_data_manager.h"
#include "played_game.h"
#include "session.h"
#include "tiny_levels.h"

namespace drive {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::pair<std::string, std::string>>;

constexpr int kFirstLevel = 20;
constexpr int kLastLevel = kFirstLevel + 10;

// Once armed, counts the calls that change the disk (and the folder syncs)
// from 1. The chosen one fails, a write leaving half its data behind; with
// `dies`, every such call after it fails too, as when the game dies there.
// Apart from those, the reads of `unreadable` are denied.
struct DiskFaults {
  int failAt = 0;  // 0: unarmed
  bool dies = false;
  int calls = 0;
  bool failed = false;
  fs::path unreadable;
};

// The real disk, failing as its DiskFaults say.
class FaultyDisk final : public engine::FileSystem {
 public:
  explicit FaultyDisk(std::shared_ptr<DiskFaults> faults) : faults_(std::move(faults)) {}

  engine::FileResult<std::string> ReadFile(const fs::path& path) override {
    if (!faults_->unreadable.empty() && path == faults_->unreadable)
      return engine::FileStatus::Fail(engine::FileErrorKind::Denied, "open " + path.string() + ": Permission denied");
    return real_.ReadFile(path);
  }
  engine::FileStatus WriteFile(const fs::path& path, std::string_view data) override {
    if (Fails()) {
      if (faults_->calls == faults_->failAt) real_.WriteFile(path, data.substr(0, data.size() / 2));
      return Failed("write", path);
    }
    return real_.WriteFile(path, data);
  }
  engine::FileKind Kind(const fs::path& path) override { return real_.Kind(path); }
  engine::FileStatus Remove(const fs::path& path) override {
    return Fails() ? Failed("remove", path) : real_.Remove(path);
  }
  engine::FileStatus Rename(const fs::path& from, const fs::path& to) override {
    return Fails() ? Failed("rename", from) : real_.Rename(from, to);
  }
  engine::FileStatus MakeDirectories(const fs::path& path) override {
    return Fails() ? Failed("make folder", path) : real_.MakeDirectories(path);
  }
  engine::FileResult<std::vector<std::string>> List(const fs::path& folder) override { return real_.List(folder); }
  engine::FileStatus SyncDirectory(const fs::path& folder) override {
    return Fails() ? Failed("sync folder", folder) : real_.SyncDirectory(folder);
  }
  engine::FileResult<fs::path> RealPath(const fs::path& path) override { return real_.RealPath(path); }

 private:
  bool Fails() {
    DiskFaults& f = *faults_;
    if (f.failAt == 0) return false;
    ++f.calls;
    const bool fails = f.calls == f.failAt || (f.dies && f.calls > f.failAt);
    f.failed |= fails;
    return fails;
  }
  static engine::FileStatus Failed(std::string_view what, const fs::path& path) {
    return engine::FileStatus::Fail(engine::FileErrorKind::NoSpace,
                                    std::string(what) + " " + path.string() + ": no space left on device");
  }

  engine::PosixFileSystem real_;
  std::shared_ptr<DiskFaults> faults_;
};

// The saved economy.
struct Economy {
  int gold = 0, level = 0, passed = 0;
  bool operator==(const Economy&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Economy& e) {
  return out << "gold " << e.gold << ", level " << e.level << ", passed " << e.passed;
}

// One launch of the whole game on a data folder, on a disk that may fail.
class Game : public flow_test::PlayedGame {
 public:
  Game(const fs::path& data, const fs::path& assets, Records records = {}, std::shared_ptr<DiskFaults> faults = nullptr)
      : PlayedGame(Options(data, assets, std::move(records), std::move(faults))) {}

  Economy Read() {
    auto& records = *RecordDataManager::Instance();
    return {records.Gold(), records.CurPlayLevel(), records.PassLevelCount()};
  }

  // From the launch into the level on the main menu's start button.
  void ToLevel() {
    Do("wait 3");
    ASSERT_EQ(Layers(), std::vector<std::string>{"MainLayer"});
    Do("press MainLayer/btn_start");
    Do("wait 3");
    ASSERT_EQ(Do("state")["scene"], "Game");
  }
  // Taps piles until the level is won, then plays `seconds` more: enough
  // for the win's save by default, 4 for the success screen.
  void Win(double seconds = 1.2) {
    for (int tap = 0; tap < 5 && Do("state")["over"] == false; ++tap) {
      Do("cell 0 0");
      Do("settle");
    }
    Do("wait " + std::to_string(seconds));
  }
  bool Flush() { return GetSession().Runner().Flush(); }
  // Errors logged since the last look that contain `fragment`.
  int Errors(std::string_view fragment = {}) {
    int n = 0;
    for (const LogEntry& entry : GetSession().TakeLog())
      n += entry.level == engine::LogLevel::Error && entry.text.find(fragment) != std::string::npos;
    return n;
  }

 private:
  static DriveOptions Options(const fs::path& data, const fs::path& assets, Records records,
                              std::shared_ptr<DiskFaults> faults) {
    DriveOptions options;
    options.dataFolder = data;
    options.assets = assets;
    options.records = std::move(records);
    options.seed = 3;
    options.wallClockMillis = 1'773'144'000'000;  // 2026-03-10, 12:00 UTC
    if (faults) options.makeFiles = [faults] { return std::make_unique<FaultyDisk>(faults); };
    return options;
  }
};

class SaveFaults : public ::testing::Test {
 protected:
  SaveFaults() { flow_test::WriteEconomyAssets(assets.Path(), kLastLevel, 37); }

  const Economy before{1000, kFirstLevel, 0}, after{1010, kFirstLevel + 1, 1};
  engine::test::TempFolder assets;
};

// Fails the nth call of the win's save, once (the game saves on its retry)
// or for good (the game dies there), then launches again on what is on the
// disk: the state before the win or after it, whole, and a game that plays.
TEST_F(SaveFaults, AWinsSaveFailingAtAnyCallLeavesTheStateBeforeOrAfterTheWin) {
  for (bool dies : {true, false}) {
    int calls = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(dies ? "dies" : "fails once") + " at call " + std::to_string(n));
      engine::test::TempFolder data;
      auto faults = std::make_shared<DiskFaults>();
      {
        Game game(data.Path(), assets.Path(), flow_test::ReturningPlayer(kFirstLevel, before.gold), faults);
        ASSERT_TRUE(game.Open());
        ASSERT_NO_FATAL_FAILURE(game.ToLevel());
        ASSERT_TRUE(game.Flush());
        ASSERT_EQ(game.Read(), before);
        game.Errors();
        *faults = {n, dies};
        game.Win();
        EXPECT_EQ(game.Read(), after);
        if (!dies) game.Do("wait 1.5");  // the retry
        // Once a run of failures, not at every try.
        EXPECT_LE(game.Errors("cannot save"), 1);
        game.Quit();
      }
      if (!faults->failed) break;  // past the save's last call
      calls = n;
      Game again(data.Path(), assets.Path());
      ASSERT_TRUE(again.Open());
      const Economy got = again.Read();
      if (dies) {
        EXPECT_TRUE(got == before || got == after) << got;
        // The first call writes the new file aside; the old one stands.
        if (n == 1) {
          EXPECT_EQ(got, before);
        }
      } else {
        EXPECT_EQ(got, after);
      }
      again.Do("wait 3");
      EXPECT_EQ(again.Layers(), std::vector<std::string>{"MainLayer"});
      EXPECT_EQ(again.Errors(), 0);
    }
    // Written aside, the old file kept, the new one put in place, the
    // folder synced: at least four calls were each failed.
    EXPECT_GE(calls, 4) << (dies ? "dies" : "fails once");
  }
}

// The save file and its backup as two saves leave them: the start of level
// 20 in the backup, the win of it in the file.
class DamagedSaves : public SaveFaults {
 protected:
  DamagedSaves() {
    Game game(saved.Path(), assets.Path(), flow_test::ReturningPlayer(kFirstLevel, before.gold));
    game.ToLevel();
    game.Flush();
    game.Win();
    game.Flush();
    game.Quit();
    file = ReadAll(saved / "preferences.json");
  }

  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A copy of the saved folder with `damaged` as its file.
  void Lay(const fs::path& data, const std::string& damaged) {
    for (const char* name : {"preferences.json.bak"}) fs::copy_file(saved / name, data / name);
    std::ofstream(data / "preferences.json", std::ios::binary) << damaged;
  }

  engine::test::TempFolder saved;
  std::string file;
};

TEST_F(DamagedSaves, AFileCutShortOrWithABitFlippedIsSetAsideAndTheBackupIsRead) {
  ASSERT_GT(file.size(), 100u);
  std::vector<std::pair<std::string, std::string>> damages;
  for (size_t size : {size_t{0}, size_t{1}, file.size() / 2, file.size() - 2})
    damages.push_back({"cut to " + std::to_string(size) + " bytes", file.substr(0, size)});
  std::mt19937 rng(7);
  for (int i = 0; i < 6; ++i) {
    std::string flipped = file;
    const size_t at = rng() % file.size();
    const int bit = static_cast<int>(rng() % 8);
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
    damages.push_back({"bit " + std::to_string(bit) + " of byte " + std::to_string(at) + " flipped", flipped});
  }
  for (const auto& [what, damaged] : damages) {
    SCOPED_TRACE(what);
    engine::test::TempFolder data;
    Lay(data.Path(), damaged);
    Game game(data.Path(), assets.Path());
    ASSERT_TRUE(game.Open());
    const Economy got = game.Read();
    EXPECT_TRUE(got == before || got == after) << got;
    ASSERT_NO_FATAL_FAILURE(game.ToLevel());
    EXPECT_EQ(game.Errors(), 0);
    // Kept for a look, out of the way of the next save.
    EXPECT_TRUE(fs::exists(data / "preferences.json.damaged"));
    // The next save is whole again.
    game.Win();
    game.Quit();
    Game again(data.Path(), assets.Path());
    EXPECT_EQ(again.Read().level, got.level + 1);
    EXPECT_EQ(again.Errors(), 0);
  }
}

// The newest save can't be opened (its permissions, say): the game plays on
// from the older one and says how to get it back, never writes over it,
// and once it opens again the next launch goes on from it.
TEST_F(DamagedSaves, AFileThatCannotBeOpenedIsLeftAsItIsAndTheNextLaunchGoesOnFromIt) {
  engine::test::TempFolder data;
  Lay(data.Path(), file);
  const std::string backup = ReadAll(data / "preferences.json.bak");
  auto faults = std::make_shared<DiskFaults>();
  faults->unreadable = data / "preferences.json";
  {
    Game game(data.Path(), assets.Path(), {}, faults);
    ASSERT_TRUE(game.Open());
    EXPECT_EQ(game.Read(), before);
    EXPECT_EQ(game.Errors("make the file readable again (check its permissions and owner)"), 1);
    ASSERT_NO_FATAL_FAILURE(game.ToLevel());
    game.Win();
    EXPECT_EQ(game.Read(), after);
    EXPECT_FALSE(game.Flush());
    game.Quit();
  }
  EXPECT_EQ(ReadAll(data / "preferences.json"), file);
  EXPECT_EQ(ReadAll(data / "preferences.json.bak"), backup);
  faults->unreadable.clear();
  Game again(data.Path(), assets.Path(), {}, faults);
  EXPECT_EQ(again.Read(), after);
  EXPECT_EQ(again.Errors(), 0);
}

// Every record the game keeps, in the store's own types or obscured as the
// game writes them, holding rubbish: the game starts without an error at
// every frame, with no negative coins, a level that has a board, and plays.
TEST_F(SaveFaults, EveryRecordHoldingRubbishStillStartsAGameWithSensibleValues) {
  // The records a few minutes of play leave.
  std::vector<std::string> keys;
  {
    engine::test::TempFolder data;
    Game game(data.Path(), assets.Path(), flow_test::ReturningPlayer(kFirstLevel, before.gold));
    ASSERT_NO_FATAL_FAILURE(game.ToLevel());
    game.Do("press GameUILayer/btn_chuizi");
    game.Win(4);
    game.Do("press LevelSuccessLayer/btn_next");
    game.Do("wait 3");
    keys = engine::Context::Current().Service<engine::PreferenceStore>().Keys();
  }
  ASSERT_GT(keys.size(), 15u);

  const std::string obscured[] = {"",           "abc",       "-5",    "0",    "99999999999999999999",
                                  "2147483647", "{\"a\": [", "[1, 2", "null", "\xff\xfe"};
  struct Rubbish {
    std::string what;
    engine::PreferenceValue value;
  };
  std::vector<Rubbish> cases;
  for (const std::string& text : obscured)
    cases.push_back({"obscured \"" + text + "\"", RecordCipher::Encode(text, RecordDataManager::SecretKey())});
  cases.push_back({"plain text", std::string("rubbish")});
  cases.push_back({"an int", int32_t{-1}});
  cases.push_back({"a float", std::numeric_limits<float>::quiet_NaN()});

  for (const Rubbish& rubbish : cases) {
    SCOPED_TRACE(rubbish.what);
    engine::test::TempFolder data;
    {
      engine::Context ctx;
      engine::PosixFileSystem disk;
      engine::PreferenceStore store(disk, data / "preferences.json");
      for (const std::string& key : keys) {
        if (auto* i = std::get_if<int32_t>(&rubbish.value)) store.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&rubbish.value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(rubbish.value));
      }
      ASSERT_TRUE(store.Flush());
    }
    Game game(data.Path(), assets.Path());
    ASSERT_TRUE(game.Open());
    game.Do("wait 4");
    game.Errors();
    // Settled: nothing is logged as an error at every frame, and no
    // dialog keeps opening.
    const auto layers = game.Layers();
    game.Do("wait 3");
    EXPECT_EQ(game.Errors(), 0);
    EXPECT_EQ(game.Layers(), layers);
    const Economy shown = game.Read();
    EXPECT_GE(shown.gold, 0);
    EXPECT_GE(shown.level, 1);
    EXPECT_GE(RecordDataManager::Instance()->PropHammerCount(), 0);
    // Past the last level there is none to play: the main menu says so.
    if (shown.level > kLastLevel) {
      EXPECT_EQ(game.Do("state")["scene"], "Start");
      continue;
    }
    // Into a level with a board, from the main menu or straight on.
    if (game.Do("state")["scene"] != "Game") {
      for (int i = 0; i < 3 && game.Layers().size() > 1; ++i) {
        game.Do("back");
        game.Do("wait 1");
      }
      game.Do("press MainLayer/btn_start");
      game.Do("wait 4");
    }
    const Reply state = game.Do("state");
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_FALSE(state["cells"].empty());
    EXPECT_EQ(game.Errors(), 0);
  }
}

}  // namespace
}  // namespace drive
