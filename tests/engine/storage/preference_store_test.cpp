/*
 * Plays launches, crashes, disk faults and damaged files against a preference store and checks
 * which values survive. The in-memory file system outlives the stores, so closing one store and
 * opening another on the same files stands for a relaunch: Saved does the first half and Reopened
 * the second. Describe turns a whole store into text, which lets entire states be compared as
 * strings. Time moves through Frame and RunFor, so delays and retries are tested by stepping
 * frames on a Context. In these tests a Context is created before its store and so outlives it.
 */
#include "engine/storage/preference_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "memory_file_system.h"

namespace engine {
namespace {

using test::MemoryFileSystem;
namespace fs = std::filesystem;

// The damage tests spell out names derived from this path, such as /data/preferences.json.damaged,
// so a change here has to be carried into them.
const fs::path kFile = "/data/preferences.json";

// The sink keeps a raw pointer to this object and nothing here removes it, so a capture must stay
// at one address and outlive whatever still logs. Tests declare the store after it, which destroys
// the store first.
struct LogCapture {
  explicit LogCapture(Context& ctx) {
    // The text arrives as a view, so it is copied into a string that can be searched after the
    // logging call has returned.
    ctx.Logger().AddSink([this](LogLevel level, std::string_view text) { entries.emplace_back(level, text); });
  }
  int Count(LogLevel level) const {
    int n = 0;
    for (const auto& entry : entries) n += entry.first == level;
    return n;
  }
  // Both conditions must hold for the same entry: the expected words logged at another level do
  // not count.
  bool Has(LogLevel level, std::string_view part) const {
    for (const auto& [l, text] : entries)
      if (l == level && text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<LogLevel, std::string>> entries;
};

// The clock moves first, so that the work done by RunFrame sees the new time.
void Frame(Context& ctx) {
  ctx.Time().BeginFrame(1.0 / 60);
  ctx.RunFrame();
}

void RunFor(Context& ctx, double seconds) {
  // The end time is fixed once, and the loop finishes because Frame advances the clock. It runs
  // whole steps, so it can pass the end by part of a frame; 0.9 seconds is about 54 steps.
  for (double end = ctx.Time().RealtimeSinceStartup() + seconds; ctx.Time().RealtimeSinceStartup() < end;) Frame(ctx);
}

// A store's contents as comparable text: each value with its type, floats by
// their bits, strings by their bytes.
std::string Describe(const PreferenceStore& store) {
  std::string out;
  // Keys are taken in the store's own order, so two stores with equal values in a different order
  // give different text.
  for (const auto& key : store.Keys()) {
    const PreferenceValue& value = *store.Find(key);
    out += key + "=";
    if (auto* i = std::get_if<int32_t>(&value)) out += "int " + std::to_string(*i);
    // Bits make a NaN equal to itself and tell -0.0 from 0.0, which == would not. Decimal text
    // would also lose small values: denorm_min prints as 0.000000, but its bits print as 1.
    if (auto* f = std::get_if<float>(&value)) out += "float bits " + std::to_string(std::bit_cast<uint32_t>(*f));
    if (auto* s = std::get_if<std::string>(&value)) {
      out += "string";
      // Through unsigned char the byte 0xff prints as 255 whether or not plain char is signed. The
      // test string of four bytes below gives "string 255 254 0 120", and an empty string gives
      // just "string".
      for (unsigned char c : *s) out += " " + std::to_string(c);
    }
    out += "\n";
  }
  return out;
}

// What the next launch reads.
std::string Reopened(MemoryFileSystem& files) {
  Context ctx;
  PreferenceStore store(files, kFile);
  return Describe(store);
}

// Writes a store of `values` and leaves it closed; returns its text.
std::string Saved(MemoryFileSystem& files, const std::function<void(PreferenceStore&)>& values) {
  // The store first loads what is already in `files`, so a second call edits the earlier values
  // instead of starting afresh, and its save turns the earlier file into the backup.
  Context ctx;
  PreferenceStore store(files, kFile);
  values(store);
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
  // used in a function that returns one.
  EXPECT_TRUE(store.Flush());
  // This text comes from the values in memory, not from the file, so comparing it with Reopened
  // tests the whole round trip.
  return Describe(store);
}

TEST(PreferenceStore, ReadsBackEveryValueExactlyInTheOrderItsKeyWasFirstSet) {
  MemoryFileSystem files;
  const std::string written = Saved(files, [](PreferenceStore& store) {
    store.SetInt("gold", 300);
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negativeZero", -0.0f);
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("huge", std::numeric_limits<float>::max());
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetFloat("-inf", -std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    store.SetString("name", "Zoë 龍 😀");
    store.SetString("escapes", "a\"b\\c\n\t/");
    // The explicit length keeps the zero byte and the x after it; built from the bare literal, the
    // string would end after two bytes.
    store.SetString("notUtf8", std::string("\xff\xfe\0x", 4));
    store.SetString("zeta", "last");
    store.DeleteKey("gold");
    store.SetInt("gold", 301);  // set again after a delete: now the last key
  });
  EXPECT_EQ(Reopened(files), written);
  // Deleting gold gave up its first place. Without the delete, setting it to 301 would have kept
  // it ahead of min.
  EXPECT_TRUE(written.ends_with("gold=int 301\n"));

  Context ctx;
  PreferenceStore store(files, kFile);
  // A read of another type gives the default, as a phone's store does.
  EXPECT_EQ(store.GetInt("tenth", 7), 7);
  // The stored 301 is not converted: it reads neither as "301" here nor as 301.0 below.
  EXPECT_EQ(store.GetString("gold", "d"), "d");
  EXPECT_EQ(store.GetFloat("gold", 2.5f), 2.5f);
  // An empty string is a stored value, so the default must not replace it.
  EXPECT_EQ(store.GetString("empty", "d"), "");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_FALSE(store.HasKey("missing"));

  store.DeleteAll();
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(Reopened(files), "");
  EXPECT_TRUE(files.Get(kFile).has_value()) << "an empty store is a file of no values, not a missing file";
}

TEST(PreferenceStore, ACrashAtAnyCallOfASaveLeavesTheOldValuesOrTheNewNeverAMix) {
  bool sawOld = false;
  // Each round starts from new files and crashes one call later than the last. The loop has no
  // upper bound: it ends with the first round whose save finishes before the crash point, so every
  // call of the save has been hit by then.
  for (int crashAt = 1;; ++crashAt) {
    SCOPED_TRACE("crash at call " + std::to_string(crashAt));
    MemoryFileSystem files;
    Saved(files, [](PreferenceStore& s) { s.SetInt("gold", 100); });  // becomes the backup
    const std::string before = Saved(files, [](PreferenceStore& s) {
      s.SetInt("gold", 200);
      s.SetString("name", "old");
    });
    std::string after;
    {
      // The store is already closed here, so nothing it does on closing can reach the files after
      // they come back.
      Context ctx;
      PreferenceStore store(files, kFile);
      store.SetInt("gold", 300);
      store.SetString("name", "new");
      store.SetInt("level", 7);
      // Taken before the save, since these are the values that a finished save must give back.
      after = Describe(store);
      // Armed after loading and editing, so that the crash falls in the save. The result of Flush
      // is ignored because it depends on the round.
      files.CrashAt(crashAt);
      store.Flush();
    }
    const bool crashed = files.Crashed();
    files.Recover();

    const std::string read = Reopened(files);
    if (crashed) {
      EXPECT_TRUE(read == before || read == after) << read;
      sawOld |= read == before;
    } else {
      EXPECT_EQ(read, after);
    }
    // The next launch saves again normally, whatever was left behind.
    const std::string next = Saved(files, [](PreferenceStore& s) { s.SetInt("gold", 400); });
    EXPECT_EQ(Reopened(files), next);
    if (!crashed) break;
  }
  EXPECT_TRUE(sawOld) << "a crash before the rename must leave the old values";
}

TEST(PreferenceStore, ADamagedFileIsSetAsideWithAWarningAndItsBackupIsRead) {
  // Each damage, as a disk or a hand edit might do it; `text` is the good file.
  const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages = {
      {"cut short", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
      {"a value changed", [](std::string text) { return text.replace(text.find("301"), 3, "999"); }},
      {"not JSON", [](const std::string&) { return std::string("\x01\x02 garbage"); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"checksum removed",
       [](std::string text) { return text.replace(text.find("\"checksum\""), 10, "\"checksun\""); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    MemoryFileSystem files;
    // This save becomes the backup once 301 is saved over it, so falling back shows as 300. The
    // changed value and the renamed checksum key both leave valid JSON, so parsing alone would not
    // notice them.
    const std::string older = Saved(files, [](PreferenceStore& s) { s.SetInt("gold", 300); });
    Saved(files, [](PreferenceStore& s) { s.SetInt("gold", 301); });
    const std::string damaged = damage(*files.Get(kFile));
    files.Put(kFile, damaged);

    Context ctx;
    // Attached before the store exists, because the warning is logged while the store is being
    // constructed.
    LogCapture log(ctx);
    {
      PreferenceStore store(files, kFile);
      EXPECT_EQ(Describe(store), older);
      EXPECT_TRUE(log.Has(LogLevel::Warning, kFile.string() + " is damaged")) << name;
      // The damaged bytes are kept exactly under a new name, which leaves the main name free until
      // the next save.
      EXPECT_EQ(files.Get("/data/preferences.json.damaged"), damaged);
      EXPECT_FALSE(files.Get(kFile).has_value());
      // Just over the one-second save delay. No value is set here, so the store itself must see
      // that the main file is missing.
      RunFor(ctx, 1.1);  // the main file is put back without a change
      EXPECT_TRUE(files.Get(kFile).has_value());
    }
    EXPECT_EQ(Reopened(files), older);
  }
}

TEST(PreferenceStore, WithBothCopiesDamagedItStartsEmptyKeepsBothAndSavesAgain) {
  MemoryFileSystem files;
  files.Put(kFile, "{");
  // This one is valid JSON of the wrong shape, whereas the main file does not parse at all.
  files.Put(FileSystem::BackupPath(kFile), "[]");
  Context ctx;
  LogCapture log(ctx);
  {
    PreferenceStore store(files, kFile);
    EXPECT_EQ(store.Keys().size(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(files.Get("/data/preferences.json.damaged"), "{");
    EXPECT_EQ(files.Get("/data/preferences.json.bak.damaged"), "[]");
    store.SetInt("gold", 5);
    EXPECT_TRUE(store.Flush());
  }
  Context next;
  PreferenceStore store(files, kFile);
  EXPECT_EQ(store.GetInt("gold"), 5);
}

TEST(PreferenceStore, AFailingDiskKeepsTheValuesAndTheLastGoodFileAndRetriesWithoutFloodingTheLog) {
  const std::vector<std::pair<const char*, std::function<void(MemoryFileSystem&, bool)>>> faults = {
      {"full disk", [](MemoryFileSystem& f, bool on) { f.SetFull(on); }},
      {"read-only disk", [](MemoryFileSystem& f, bool on) { f.SetReadOnly(on); }},
  };
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    MemoryFileSystem files;
    Context ctx;
    LogCapture log(ctx);
    PreferenceStore store(files, kFile);
    store.SetInt("gold", 300);
    // Fatal on failure, because the next line dereferences the file's text.
    ASSERT_TRUE(store.Flush());
    const std::string good = *files.Get(kFile);

    fault(files, true);
    store.SetInt("gold", 400);
    store.Save();
    Frame(ctx);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "cannot save " + kFile.string()));
    EXPECT_EQ(store.GetInt("gold"), 400);
    EXPECT_EQ(files.Get(kFile), good);
    EXPECT_FALSE(files.Get(FileSystem::TempPath(kFile)).has_value()) << "a partial temp file stays behind";

    // The baseline already includes the write that failed above, so later differences count
    // retries alone.
    const int tries = files.WriteCalls();
    RunFor(ctx, 0.9);
    EXPECT_EQ(files.WriteCalls(), tries) << "retried before the back-off";
    RunFor(ctx, 6);
    EXPECT_GT(files.WriteCalls(), tries);
    // Between one and three more writes may happen in these six seconds. Trying again in every
    // frame would make about 360.
    EXPECT_LT(files.WriteCalls(), tries + 4) << "retried too often";
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one error for a run of failures";
    EXPECT_EQ(files.Get(kFile), good);

    fault(files, false);
    // Long enough for the back-off wait already running when the disk recovers to end; no new
    // change or Save call triggers this write.
    RunFor(ctx, 8.1);
    EXPECT_FALSE(store.Dirty());
    EXPECT_TRUE(log.Has(LogLevel::Info, "failed tries"));
    EXPECT_EQ(Reopened(files), "gold=int 400\n");
  }
}

TEST(PreferenceStore, WritesBetweenFramesASecondAfterAChangeOrAfterAFrameThatAskedForASave) {
  MemoryFileSystem files;
  Context ctx;
  PreferenceStore store(files, kFile);
  // Opens a second store beside the live one, so it sees what was written and not what is still in
  // memory. A missing file gets its own text, since an empty store would read as "".
  auto savedGold = [&] { return files.Get(kFile) ? Reopened(files) : std::string("no file"); };

  store.SetInt("gold", 1);
  EXPECT_EQ(files.WriteCalls(), 0) << "written inside the frame";
  RunFor(ctx, 0.9);
  EXPECT_EQ(savedGold(), "no file");
  // Brings the total to about 1.05 seconds, just past the delay of one second.
  RunFor(ctx, 0.15);
  EXPECT_EQ(savedGold(), "gold=int 1\n");

  store.SetInt("gold", 2);
  store.Save();
  EXPECT_EQ(savedGold(), "gold=int 1\n") << "Save writes at the end of the frame, not at once";
  Frame(ctx);
  EXPECT_EQ(savedGold(), "gold=int 2\n");

  const int writes = files.WriteCalls();
  // Write calls are counted because writing the same value again would leave the same text and go
  // unnoticed.
  store.SetInt("gold", 2);  // no change
  store.Save();
  RunFor(ctx, 2);
  EXPECT_EQ(files.WriteCalls(), writes);

  store.SetInt("gold", 3);
  // Unlike Save, Flush has written by the time it returns, with no frame in between.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(savedGold(), "gold=int 3\n");
}

// The file is only looked at after Flush, which waits for the worker.
TEST(PreferenceStore, InTheBackgroundNoChangeIsLostAndAFailedWriteIsReportedOnceAndTriedAgain) {
  MemoryFileSystem files;
  Context ctx;
  LogCapture log(ctx);
  PreferenceStore store(files, kFile, {.writeInBackground = true});

  store.SetInt("gold", 1);
  store.Save();
  Frame(ctx);
  EXPECT_TRUE(store.Dirty()) << "clean before the write is known to have landed";
  // If the end of the first write simply marked the store clean, this 2 would be lost. Flush has
  // to notice it and write again.
  store.SetInt("gold", 2);  // while the write may still run
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(Reopened(files), "gold=int 2\n");

  files.SetFull(true);
  store.SetInt("gold", 3);
  store.Save();
  Frame(ctx);
  EXPECT_FALSE(store.Flush());
  // The failure in the background and the one seen by Flush belong to one run, so they share one
  // error.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Reopened(files), "gold=int 2\n");

  files.SetFull(false);
  RunFor(ctx, 3);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(log.Has(LogLevel::Info, "failed tries"));
  EXPECT_EQ(Reopened(files), "gold=int 3\n");
}

// A copy that cannot be read may hold the newest progress: it is never
// renamed, replaced or deleted, the game plays from what it can read
// without saving, the log says how to get the copy back, and once it reads
// again the next launch finds the progress it holds.
TEST(PreferenceStore, AFileThatCannotBeReadIsNeverWrittenOver) {
  const fs::path backup = FileSystem::BackupPath(kFile);
  struct Case {
    const char* what;
    fs::path unreadable;
    std::optional<std::string> backupText;  // the backup's text; none: the older save; empty: removed
    std::string plays;                      // what the store holds meanwhile
  };
  const Case cases[] = {
      {"the file, with a backup", kFile, std::nullopt, "gold=int 800\n"},
      {"the file, with a damaged backup", kFile, "{", ""},
      {"the file, with no backup", kFile, "", ""},
      {"the backup, with no file", backup, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    Saved(files, [](PreferenceStore& s) { s.SetInt("gold", 800); });
    const std::string newest = Saved(files, [](PreferenceStore& s) { s.SetInt("gold", 900); });
    if (c.backupText && c.backupText->empty()) files.Remove(backup);
    else if (c.backupText) files.Put(backup, *c.backupText);
    if (c.unreadable == backup) {
      // Copied before the main file is removed. It replaces the older 800, so the unreadable
      // backup holds the sole copy of 900.
      files.Put(backup, *files.Get(kFile));  // the newest progress, only in the backup
      files.Remove(kFile);
    }
    const std::optional<std::string> kept = files.Get(c.unreadable);
    files.FailReadsOf(c.unreadable, FileErrorKind::Denied);
    {
      Context ctx;
      LogCapture log(ctx);
      PreferenceStore store(files, kFile);
      EXPECT_EQ(Describe(store), c.plays);
      EXPECT_TRUE(log.Has(LogLevel::Error, "cannot read " + c.unreadable.string()));
      EXPECT_TRUE(log.Has(LogLevel::Error, "check its permissions"));
      store.SetInt("gold", 300);
      store.Save();
      // Passes the one-second delay too, so neither the requested save, the automatic one nor
      // Flush may touch the files.
      RunFor(ctx, 2);
      EXPECT_FALSE(store.Flush());
    }
    // Get still returns the text while reads by the store are failing, so this compares the bytes
    // before the fault is lifted.
    EXPECT_EQ(files.Get(c.unreadable), kept);
    files.MendReadsOf(c.unreadable);
    // The 300 set meanwhile is gone on purpose: the launch after the repair must find 900.
    EXPECT_EQ(Reopened(files), newest);
  }
}

}  // namespace
}  // namespace engine
