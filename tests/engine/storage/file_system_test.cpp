/*
 * Runs PosixFileSystem on a real temporary folder and checks what is on disk after good calls and
 * which error kind comes back from bad ones. Results convert to bool for success, and reads carry
 * both a value and a status.
 */
#include "engine/storage/file_system.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace engine {
namespace {

using test::TempFolder;

TEST(PosixFileSystem, AnAtomicWriteReplacesTheFileAndKeepsThePreviousOneAsABackup) {
  TempFolder dir;
  PosixFileSystem files;
  const auto file = dir / "prefs.json";
  ASSERT_TRUE(files.WriteAtomic(file, "first"));
  // The length is given because the text holds a zero byte: 6 + 1 + 5 = 12. Without it the string
  // would end at "second".
  ASSERT_TRUE(files.WriteAtomic(file, std::string("second\0bytes", 12)));
  EXPECT_EQ(files.ReadFile(file).value, std::string("second\0bytes", 12));
  EXPECT_EQ(files.ReadFile(FileSystem::BackupPath(file)).value, "first");
  EXPECT_EQ(files.List(dir.Path()).value, (std::vector<std::string>{"prefs.json", "prefs.json.bak"}))
      << "no temp file is left behind";
}

TEST(PosixFileSystem, ReportsEachFailureAsAValueThatNamesThePath) {
  TempFolder dir;
  PosixFileSystem files;
  // The folder is missing as well as the file, so the writes fail too instead of creating it.
  const auto missing = dir / "no" / "such.json";

  auto read = files.ReadFile(missing);
  EXPECT_FALSE(read);
  EXPECT_EQ(read.status.kind, FileErrorKind::NotFound);
  EXPECT_NE(read.status.text.find(missing.string()), std::string::npos) << read.status.text;

  EXPECT_EQ(files.WriteFile(missing, "x").kind, FileErrorKind::NotFound);
  EXPECT_EQ(files.WriteAtomic(missing, "x").kind, FileErrorKind::NotFound);
  EXPECT_EQ(files.Rename(missing, dir / "b").kind, FileErrorKind::NotFound);
  EXPECT_EQ(files.Remove(missing).kind, FileErrorKind::NotFound);
  EXPECT_EQ(files.List(missing).status.kind, FileErrorKind::NotFound);
  EXPECT_FALSE(files.ReadFile(dir.Path())) << "a folder is not a file";
  // The kernel's always-full device: the disk-full error, as a value.
  if (files.Kind("/dev/full") == FileKind::Other) {
    // Only tried where the device exists; elsewhere Kind gives another value and the check is
    // passed over.
    EXPECT_EQ(files.WriteFile("/dev/full", "x").kind, FileErrorKind::NoSpace);
  }

  ASSERT_TRUE(files.MakeDirectories(dir / "a" / "b"));
  EXPECT_TRUE(files.MakeDirectories(dir / "a" / "b")) << "an existing folder is fine";
  EXPECT_EQ(files.Kind(dir / "a" / "b"), FileKind::Directory);
  EXPECT_FALSE(files.Remove(dir / "a")) << "a folder that is not empty stays";
  EXPECT_TRUE(files.Remove(dir / "a" / "b"));
  EXPECT_FALSE(files.Exists(dir / "a" / "b"));
}

}  // namespace
}  // namespace engine
