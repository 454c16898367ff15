/*
 * Checks how resource paths turn into files: which paths are refused, which folder and extension
 * win, and where the assets folder is found. The fixture uses a real temporary folder because the
 * refusals include symbolic links that lead outside, while the search for the assets folder mostly
 * runs in memory. A refused path logs an error and a missing resource does not, so the tests count
 * errors as well as results.
 */
#include "engine/storage/resources.h"

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/storage/assets_root.h"
#include "engine/storage/file_system.h"
#include "memory_file_system.h"
#include "temp_folder.h"

namespace engine {
namespace {

using test::MemoryFileSystem;
using test::TempFolder;
namespace fs = std::filesystem;

// A shipped assets folder, an override folder, and a folder outside both
// that links try to reach.
class ResourcesTest : public ::testing::Test {
 protected:
  // The members, `resources` among them, are built before this runs, so Resources must accept
  // folders that do not exist yet.
  void SetUp() override {
    dir.Write("assets/datas/level.json", "{\"rows\": 1}");
    dir.Write("assets/datas/level.txt", "plain");
    dir.Write("assets/BoardConfig/Level_7.json", "shipped");
    // The length of 5 keeps the zero byte, which shows later that bytes are not cut off there.
    dir.Write("assets/Sounds/btn.ogg", std::string("Og\0gS", 5));
    dir.Write("assets/texts/bom.txt", "\xEF\xBB\xBFhello");
    dir.Write("override/BoardConfig/Level_7.json", "tester's");
    dir.Write("outside/secret.json", "secret");
    fs::create_directory_symlink(dir / "outside", dir / "assets/outdir");
    fs::create_symlink(dir / "outside/secret.json", dir / "assets/escape.json");
    fs::create_symlink(dir / "outside/secret.json", dir / "override/evil.json");
    fs::create_symlink(dir / "assets/datas/level.txt", dir / "assets/alias.txt");
    ctx.Logger().AddSink([this](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  }

  TempFolder dir;
  PosixFileSystem files;
  Context ctx;
  int errors = 0;
  Resources resources{files, dir / "assets", dir / "override"};
};

TEST_F(ResourcesTest, APathThatWouldLeaveTheAssetsFolderIsLoggedAndFindsNothing) {
  // Paths are refused for their form as well as their target: "datas/../datas/level" and
  // "datas//level" would reach a shipped file if they were tidied first. The length of 16 keeps
  // ".png" behind the zero byte; cut there, the path would be the valid "datas/level".
  const std::string cases[] = {
      "",
      "/etc/passwd",
      (dir / "outside/secret.json").string(),
      "../outside/secret",
      "datas/../../outside/secret",
      "datas/../datas/level",
      "./datas/level",
      "datas//level",
      "datas/level/",
      "datas\\level",
      std::string("datas/level\0.png", 16),
      "escape",         // a link to a file outside
      "outdir/secret",  // a link to a folder outside
      "evil",           // the same in the override folder
  };
  for (const auto& path : cases) {
    SCOPED_TRACE(path);
    errors = 0;
    EXPECT_FALSE(resources.LoadText(path));
    EXPECT_FALSE(resources.LoadBytes(path, Resources::kTextExtensions));
    EXPECT_FALSE(resources.Exists(path));
    // One error from each of the three calls above, so Exists has to report a refused path too.
    EXPECT_EQ(errors, 3);
  }
  EXPECT_EQ(resources.LoadText("alias"), "plain") << "a link that stays inside is fine";
}

TEST_F(ResourcesTest, FindsAPathWithOrWithoutItsExtensionInTheOverrideFolderFirst) {
  EXPECT_EQ(resources.LoadText("datas/level"), "{\"rows\": 1}") << ".json comes before .txt";
  EXPECT_EQ(resources.LoadText("datas/level.txt"), "plain");
  EXPECT_EQ(resources.LoadText("BoardConfig/Level_7"), "tester's");
  EXPECT_EQ(resources.ResolveFile("BoardConfig/Level_7", Resources::kTextExtensions),
            dir / "override/BoardConfig/Level_7.json");
  EXPECT_EQ(resources.LoadText("texts/bom"), "hello") << "the byte order mark is dropped";
  EXPECT_EQ(resources.LoadBytes("Sounds/btn.ogg"), std::string("Og\0gS", 5));
  // Extensions are tried against the name as given: there is no btn.wav, so the second one
  // matches.
  EXPECT_EQ(resources.ResolveFile("Sounds/btn", {".wav", ".ogg"}), dir / "assets/Sounds/btn.ogg");

  EXPECT_FALSE(resources.LoadText("datas")) << "a folder is not a resource";
  EXPECT_FALSE(resources.LoadText("datas/missing"));
  EXPECT_FALSE(resources.LoadBytes("Sounds/btn")) << "bytes need the extension or a list of them";
  // Covers all the lookups above, including the folder and the missing names.
  EXPECT_EQ(errors, 0) << "a missing resource is the caller's to report";

  // Without an override folder the same path falls through to the shipped copy, which shows that
  // "tester's" came from the override.
  Resources shippedOnly(files, dir / "assets");
  EXPECT_EQ(shippedOnly.LoadText("BoardConfig/Level_7"), "shipped");
}

TEST(AssetsRoot, IsFoundBesideTheExecutableOrInTheNearestFolderAbove) {
  MemoryFileSystem files;
  files.Put("/game/assets/datas/level.json", "{}");
  files.MakeDirectories("/game/build/bin");
  files.MakeDirectories("/elsewhere");
  // The search climbs from /game/build/bin through /game/build to /game, the first folder that
  // holds assets.
  EXPECT_EQ(FindAssetsRoot(files, "/game/build/bin"), fs::path("/game/assets"));
  // A trailing slash adds an empty last part to the path, which must not upset the climb.
  EXPECT_EQ(FindAssetsRoot(files, "/game/build/bin/"), fs::path("/game/assets"));
  EXPECT_EQ(FindAssetsRoot(files, "/game"), fs::path("/game/assets"));
  EXPECT_EQ(FindAssetsRoot(files, "/elsewhere"), std::nullopt);

  auto exe = ExecutableFolder();
  ASSERT_TRUE(exe);
  EXPECT_TRUE(exe->is_absolute());
  // The executable is on the real disk, so the in-memory files cannot answer this.
  EXPECT_EQ(PosixFileSystem().Kind(*exe), FileKind::Directory);
}

}  // namespace
}  // namespace engine
