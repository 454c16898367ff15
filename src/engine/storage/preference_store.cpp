/*
 * Holds typed values in a map and moves them to and from a checksummed JSON file. Construction
 * loads the main file, or its backup, and hooks the Save phase; the setters change the map and
 * mark it dirty through Touch. OnSavePhase then decides whether a write is due and runs it in
 * place or on a worker, and both ways end in FinishWrite, which keeps the retry state. The worker
 * gets its own copy of the encoded text, so the map and flags are touched only by the caller's
 * thread. TakeFinishedWrite must run before a new write is considered, since it turns a failed
 * background write back into unsaved changes.
 */
#include "engine/storage/preference_store.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/storage/file_system.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Values = OrderedMap<std::string, PreferenceValue>;

namespace {

// The file:
//   {"format": 1, "values": {"gold": {"int": 300}, "volume": {"float": 0.5},
//    "name": {"string": "Ann"}}, "checksum": "<16 hex digits>"}
// A float is written as the exact double of its value, so it reads back to
// the same bits; NaN and the infinities, which JSON lacks, as text. A string
// that is not valid UTF-8, which JSON cannot hold, is written as hex bytes.
// The checksum is FNV-1a (64 bits) of the compact text of "values".
constexpr int kFormat = 1;

std::string Tagged(std::string_view text) { return "[PreferenceStore] " + std::string(text); }

// The xor comes before the multiply, which is what makes this the 1a variant; swapping them would
// reject existing files. The product wraps modulo 2^64 by design, and unsigned char keeps bytes
// above 127 from being sign-extended into the hash.
uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Two lower-case digits per byte, high half first: byte 0xC3 gives "c3". FromHex accepts only this
// form.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Undoes Hex: "c3" gives 12 * 16 + 3 = 195. An odd length, an upper-case digit or any other
// character gives nullopt, while empty text gives an empty string.
std::optional<std::string> FromHex(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// Hashes the compact dump, so the indentation Encode adds to the file does not count, but the
// order of the keys does. That is why Json is the ordered variant: a sorted one would lose the
// order in which keys were set.
std::string ChecksumText(const Json& values) {
  // Sixteen digits, zero-padded, and the closing NUL.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv1a(values.dump())));
  return text;
}

// Leaves the check to the JSON library: its default dump throws type_error on a string that is not
// valid UTF-8. Set uses this to guard keys and EncodeValue to choose between "string" and "bytes".
bool IsUtf8(std::string_view text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

Json EncodeValue(const PreferenceValue& value) {
  Json out = Json::object();
  if (auto* i = std::get_if<int32_t>(&value)) {
    out["int"] = *i;
  } else if (auto* f = std::get_if<float>(&value)) {
    // The library would write a NaN or an infinity as null, which DecodeValue refuses, and one
    // refused value costs the whole file.
    if (std::isnan(*f)) out["float"] = "NaN";
    else if (std::isinf(*f)) out["float"] = *f > 0 ? "Infinity" : "-Infinity";
    else out["float"] = static_cast<double>(*f);
  } else {
    const auto& s = std::get<std::string>(value);
    if (IsUtf8(s)) out["string"] = s;
    else out["bytes"] = Hex(s);
  }
  return out;
}

// Every key must already be valid UTF-8, which Set sees to, or dump would throw. The checksum
// covers only the entries, not "format".
std::string Encode(const Values& values) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) entries[key] = EncodeValue(value);
  Json file = Json::object();
  file["format"] = kFormat;
  file["values"] = entries;
  file["checksum"] = ChecksumText(entries);
  return file.dump(1) + "\n";
}

std::optional<PreferenceValue> DecodeValue(const Json& entry) {
  // The single member's name is the type tag, so an entry such as {"int": 3, "float": 1} is
  // ambiguous and refused.
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const auto it = entry.begin();
  const std::string& type = it.key();
  const Json& v = it.value();
  if (type == "int" && v.is_number_integer()) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each has
    // its own range check. 2147483648 is refused here; read as int64_t first, a value near 2^64
    // would wrap to a small negative number and pass.
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      return static_cast<int32_t>(u);
    }
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(i);
  }
  if (type == "float") {
    // Takes integers too, so {"float": 2} reads as 2.0f.
    if (v.is_number()) return static_cast<float>(v.get<double>());
    if (v == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (v == "Infinity") return std::numeric_limits<float>::infinity();
    if (v == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (type == "string" && v.is_string()) return v.get<std::string>();
  if (type == "bytes" && v.is_string()) {
    // Bad hex falls through to the nullopt at the end.
    if (auto bytes = FromHex(v.get<std::string>())) return *bytes;
  }
  return std::nullopt;
}

// The values, or why the text is not a whole, undamaged store.
std::optional<Values> Decode(std::string_view text, std::string& why) {
  // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
  Json file = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (file.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  // Each contains() must stand before its lookup: operator[] on a non-const object would insert a
  // null under a missing key.
  if (!file.is_object() || !file.contains("format") || file["format"] != kFormat || !file.contains("values") ||
      !file["values"].is_object() || !file.contains("checksum")) {
    why = "not a preference file of format 1";
    return std::nullopt;
  }
  const Json& entries = file["values"];
  if (file["checksum"] != ChecksumText(entries)) {
    why = "checksum mismatch";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, entry] : entries.items()) {
    auto value = DecodeValue(entry);
    // One bad entry rejects the whole file, so that Load turns to the backup rather than going on
    // with part of the values.
    if (!value) {
      why = "bad value under \"" + key + "\"";
      return std::nullopt;
    }
    values[key] = std::move(*value);
  }
  return values;
}

// Floats are compared by their bits, because == would call NaN different from itself and mark the
// store dirty on every set, and would call 0.0 and -0.0 equal and lose the change of sign.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// Load acts on the difference: a Damaged file was read and refused, so it may be renamed, while an
// Unreadable one must stay untouched because its content is unknown.
enum class Outcome { Loaded, Missing, Damaged, Unreadable };

// values is filled only for Loaded, why only for Damaged and Unreadable.
struct Attempt {
  Outcome outcome;
  Values values;
  std::string why;
};

Attempt TryLoad(FileSystem& files, const fs::path& path) {
  auto read = files.ReadFile(path);
  if (!read) {
    if (read.status.kind == FileErrorKind::NotFound) return {Outcome::Missing, {}, {}};
    return {Outcome::Unreadable, {}, read.status.text};
  }
  std::string why;
  if (auto values = Decode(*read.value, why)) return {Outcome::Loaded, std::move(*values), {}};
  return {Outcome::Damaged, {}, why};
}

// Keeps a damaged file for a look later, out of the way of the next write.
void SetAside(FileSystem& files, const fs::path& path, const std::string& why) {
  // += appends to the file name itself, so "preferences.json" becomes "preferences.json.damaged"
  // and keeps its old extension.
  fs::path aside = path;
  aside += ".damaged";
  FileStatus moved = files.Rename(path, aside);
  LogWarning(Tagged(path.string() + " is damaged (" + why + "); " +
                    (moved ? "kept as " + aside.string() : "could not set it aside: " + moved.text)));
}

}  // namespace

// Leaves files_ and context_ null, which Flush, Now and the destructor check for.
PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(FileSystem& files, fs::path file, PreferenceStoreOptions options)
    : files_(&files), context_(&Context::Current()), file_(std::move(file)), options_(options) {
  Load();
  // The handler gets a weak pointer to this small shared cell rather than a bare this. Once the
  // store is gone lock() gives null and the handler does nothing.
  self_ = std::make_shared<PreferenceStore*>(this);
  context_->OnPhase(Phase::Save, [weak = std::weak_ptr<PreferenceStore*>(self_)] {
    if (auto self = weak.lock()) (*self)->OnSavePhase();
  });
}

// Dirty() also counts a write in flight, so Flush waits for it here and tries again if it failed.
// Without that, a late failure would go unnoticed.
PreferenceStore::~PreferenceStore() {
  if (files_ && Dirty()) Flush();
  self_.reset();
}

// Tries the main file, then the backup, and returns early once the main file loads, so a good
// start never looks at the backup. With both files missing the store starts empty, without a log
// line and free to write.
void PreferenceStore::Load() {
  Attempt main = TryLoad(*files_, file_);
  if (main.outcome == Outcome::Loaded) {
    values_ = std::move(main.values);
    return;
  }
  // Moved away before any later write, which could otherwise carry the damaged file into the
  // backup's place.
  if (main.outcome == Outcome::Damaged) SetAside(*files_, file_, main.why);
  if (main.outcome == Outcome::Unreadable) LogError(Tagged(main.why));

  const fs::path backup = FileSystem::BackupPath(file_);
  Attempt old = TryLoad(*files_, backup);
  switch (old.outcome) {
    case Outcome::Loaded:
      values_ = std::move(old.values);
      if (main.outcome == Outcome::Missing) LogWarning(Tagged(file_.string() + " is missing; reading its backup"));
      // Puts the main file back within the flush delay.
      if (main.outcome != Outcome::Unreadable) Touch();
      break;
    // The values stay empty here, but writing is still allowed unless the main file was
    // unreadable.
    case Outcome::Damaged: SetAside(*files_, backup, old.why); break;
    case Outcome::Unreadable: LogError(Tagged(old.why)); break;
    case Outcome::Missing: break;
  }
  // A write would rename the unreadable file over the backup, or bury it
  // under the values in memory: it may hold the newest progress, so nothing
  // is written this run and the player is told how to get it back.
  const bool mainUnreadable = main.outcome == Outcome::Unreadable;
  if (mainUnreadable || old.outcome == Outcome::Unreadable) {
    writesBlocked_ = true;
    const fs::path& unreadable = mainUnreadable ? file_ : backup;
    const std::string playing =
        old.outcome == Outcome::Loaded ? "plays from the older save in " + backup.string() : "plays from a new start";
    LogError(Tagged("cannot read " + unreadable.string() + ", so it is left as it is and nothing is saved: the game " +
                    playing + " for now; make the file readable again (check its permissions and owner) and " +
                    "start the game again to play on from it"));
  }
}

double PreferenceStore::Now() const { return context_ ? context_->Time().RealtimeSinceStartup() : 0.0; }

// Keeps the time of the first unsaved change, so a steady stream of changes cannot put off the
// write: with a delay of 1 second, changes at 10.0 and 10.9 are due at 11.0, not 11.9.
void PreferenceStore::Touch() {
  if (dirty_) return;
  dirty_ = true;
  changedAt_ = Now();
}

// Types are not converted: a key that holds the float 2 gives the default here, as in the other
// getters.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const PreferenceValue* value = Find(key);
  const int32_t* i = value ? std::get_if<int32_t>(value) : nullptr;
  return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const PreferenceValue* value = Find(key);
  const float* f = value ? std::get_if<float>(value) : nullptr;
  return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PreferenceValue* value = Find(key);
  const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
  return s ? *s : std::string(defaultValue);
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const { return values_.Find(std::string(key)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.Contains(std::string(key)); }

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.Size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  // Checked on entry because a bad key would otherwise make the dump throw at the next write, far
  // from the caller at fault. String values need no such check, as EncodeValue can write them as
  // bytes.
  if (!IsUtf8(key)) {
    LogError(Tagged("refused a key that is not valid UTF-8"));
    return;
  }
  std::string name(key);
  // Replaces in place, which keeps the key's position in the order.
  if (PreferenceValue* old = values_.Find(name)) {
    if (SameValue(*old, value)) return;
    *old = std::move(value);
  } else {
    values_[name] = std::move(value);
  }
  Touch();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  // Deleting a key that is not there leaves the store clean, so it causes no write.
  if (values_.Erase(std::string(key))) Touch();
}

void PreferenceStore::DeleteAll() {
  if (values_.Empty()) return;
  values_.Clear();
  Touch();
}

// Only raises a flag; OnSavePhase acts on it, so many calls in one frame cost one write.
void PreferenceStore::Save() { saveRequested_ = true; }

// Waits for the worker first, so that two writes never overlap and an older snapshot cannot land
// on top of a newer one. If that write failed, the store is dirty again and WriteNow tries at
// once, without looking at nextAttempt_.
bool PreferenceStore::Flush() {
  if (!files_) return true;
  TakeFinishedWrite(true);
  if (!dirty_) return true;
  return WriteNow();
}

void PreferenceStore::OnSavePhase() {
  // One write at a time: changes made meanwhile wait for the next.
  TakeFinishedWrite(false);
  if (inFlight_.valid()) return;
  // A request with nothing to write is dropped. Left standing, it would make some later change
  // skip its flush delay.
  if (!dirty_ || writesBlocked_) {
    saveRequested_ = false;
    return;
  }
  const double now = Now();
  // After a failure only nextAttempt_ counts, so calling Save() every frame cannot hammer a
  // failing disk.
  const bool due =
      failures_ > 0 ? now >= nextAttempt_ : saveRequested_ || now - changedAt_ >= options_.flushDelaySeconds;
  if (!due) return;
  if (options_.writeInBackground) StartBackgroundWrite();
  else WriteNow();
}

namespace {

// A free function that touches no member, since it also runs on the worker thread. If the folder
// cannot be made, that failure is returned and the write is not tried; a bare file name has no
// folder to make.
FileStatus WriteFileIn(FileSystem& files, const fs::path& file, std::string_view text) {
  FileStatus status;
  const fs::path folder = file.parent_path();
  if (!folder.empty() && files.Kind(folder) != FileKind::Directory) status = files.MakeDirectories(folder);
  if (status) status = files.WriteAtomic(file, text);
  return status;
}

}  // namespace

void PreferenceStore::StartBackgroundWrite() {
  // Taken as clean now; a change while the write runs marks the store dirty
  // again, and a failed write does too.
  dirty_ = false;
  saveRequested_ = false;
  // Encode runs in the capture, on the calling thread, so the worker never reads values_. The
  // future has to be kept: one from std::async blocks in its destructor until the task ends.
  inFlight_ = std::async(std::launch::async, [files = files_, file = file_, text = Encode(values_)] {
    return WriteFileIn(*files, file, text);
  });
}

void PreferenceStore::TakeFinishedWrite(bool wait) {
  if (!inFlight_.valid()) return;
  // A zero wait only asks whether the worker is done.
  if (!wait && inFlight_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // get() also empties the future, which is what lets OnSavePhase start the next write.
  const FileStatus status = inFlight_.get();
  if (!status) {
    // Must come before dirty_ is set: a change made during the write has its own earlier time,
    // which is kept.
    if (!dirty_) changedAt_ = Now();
    dirty_ = true;
  }
  FinishWrite(status);
}

// Unlike the background path, this clears dirty_ only after success, as nothing can change the
// values in between. While writes are blocked it returns false, so Flush reports that the values
// are not on disk.
bool PreferenceStore::WriteNow() {
  if (writesBlocked_) return false;
  const FileStatus status = WriteFileIn(*files_, file_, Encode(values_));
  FinishWrite(status);
  if (!status) return false;
  dirty_ = false;
  saveRequested_ = false;
  return true;
}

void PreferenceStore::FinishWrite(const FileStatus& status) {
  if (!status) {
    ++failures_;
    // With the default options the waits are 1, 2, 4, 8, then 8 seconds for every further failure:
    // the third gives 1 * 2^2 = 4.
    double wait = std::min(options_.retrySeconds * std::exp2(failures_ - 1), options_.maxRetrySeconds);
    nextAttempt_ = Now() + wait;
    // Once per run of failures: a disk that stays full should not fill the log.
    if (failures_ == 1)
      LogError(Tagged("cannot save " + file_.string() + ": " + status.text +
                      "; the values stay in memory and the save is tried again"));
    return;
  }
  // Logged before the reset, while failures_ still holds the count.
  if (failures_ > 0)
    LogInfo(Tagged("saved " + file_.string() + " after " + std::to_string(failures_) + " failed tries"));
  failures_ = 0;
}

}  // namespace engine
