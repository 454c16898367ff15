/*
 * Checks how the data folder is chosen from the environment values and that only one holder at a
 * time can lock it. The choice is a plain function of its arguments, so the test sets no real
 * environment variable; the lock test works in a TempFolder.
 */
#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_folder.h"

namespace engine {
namespace {

using test::TempFolder;

TEST(DataFolder, DefaultsToTheXdgDataFolderThenTheHomeFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> folder;
  };
  // Null stands for an unset variable. An empty or relative first value is passed over, and
  // without an absolute home there is then no folder.
  const Case cases[] = {
      {"/xdg", "/home/u", "/xdg/tumblecomb"},
      {"", "/home/u", "/home/u/.local/share/tumblecomb"},
      {"relative/xdg", "/home/u", "/home/u/.local/share/tumblecomb"},
      {nullptr, "/home/u", "/home/u/.local/share/tumblecomb"},
      {nullptr, "relative", std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(DefaultDataFolder("tumblecomb", c.xdg, c.home), c.folder);
  }
}

TEST(DataFolder, ASecondHolderIsRefusedWithAMessageThatNamesTheFolder) {
  TempFolder dir;
  const auto folder = dir / "data";
  DataFolderLock first = AcquireDataFolderLock(folder);
  ASSERT_TRUE(first) << first.Error();
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the folder is made";

  // A second open of the lock file is another open file description, so
  // flock refuses it as it would another process.
  DataFolderLock second = AcquireDataFolderLock(folder);
  EXPECT_FALSE(second);
  EXPECT_NE(second.Error().find(folder.string()), std::string::npos) << second.Error();
  // Both locks are asked for by this process, so the holder named is its own id.
  EXPECT_NE(second.Error().find("process " + std::to_string(getpid())), std::string::npos) << second.Error();

  DataFolderLock moved = std::move(first);
  EXPECT_FALSE(AcquireDataFolderLock(folder)) << "a moved lock is still held";
  moved.Release();
  EXPECT_TRUE(AcquireDataFolderLock(folder)) << "released on quit";
}

}  // namespace
}  // namespace engine
