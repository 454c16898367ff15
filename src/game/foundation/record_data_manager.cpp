/*
 * Reads and writes the player's records through the preference store. Setters turn a value into
 * text and pass it to SaveEncrypted. Getters try LoadDecrypted first and, when that gives nothing
 * usable, read the same key again as a plain value before settling for the default. Reading does
 * not convert a plain record; it takes the encoded form at the next set. Exceptions are caught
 * around the reads and writes of values, while HasKey, DeleteKey, DeleteAll and Save pass them on.
 */
#include "game/foundation/record_data_manager.h"

#include <exception>

#include "build_settings.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/storage/preference_store.h"
#include "game/foundation/common_util.h"
#include "game/foundation/number_text.h"
#include "game/foundation/record_cipher.h"

// The array's size includes the terminating zero, which SecretKey leaves out. The 17 here and the
// one there must change together.
static_assert(sizeof(BuildSettings::kRecordKey) == 17 + 1, "the record key has 17 characters");
// The marker is spelled out in two headers; this keeps them equal.
static_assert(RecordDataManager::EncryptPrefix == RecordCipher::kMarker);

namespace {

struct RecordEvents {
  engine::Signal<int64_t, int> onGoldValueChanged;
};

std::string Joined(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  std::string out;
  out.append(a).append(b).append(c).append(d);
  return out;
}

}  // namespace

std::string_view RecordDataManager::SecretKey() { return {BuildSettings::kRecordKey, 17}; }

engine::Signal<int64_t, int>& RecordDataManager::OnGoldValueChanged() {
  return engine::Context::Current().Service<RecordEvents>().onGoldValueChanged;
}

engine::PreferenceStore& RecordDataManager::Store() {
  return engine::Context::Current().Service<engine::PreferenceStore>();
}

// The store reports its own failures as values; these guards keep a fault
// in one record (an exception from below) from ending the game.
void RecordDataManager::SaveEncrypted(std::string_view key, std::string_view text) {
  try {
    Store().SetString(key, RecordCipher::Encode(text, SecretKey()));
  } catch (const std::exception& e) {
    engine::LogWarning(Joined("[RecordDataManager] SetString 崩溃保护 ", key, ": ", e.what()));
  }
}

// Empty when the record is missing, cannot be read or is not in the encoded form. A read that
// throws also deletes the key, so the caller's plain read finds no record and ends at the default.
// A text that does not decode is kept, since it may be a plain value.
std::optional<std::string> RecordDataManager::LoadDecrypted(std::string_view key) {
  std::string stored;
  try {
    stored = Store().GetString(key, "");
  } catch (const std::exception& e) {
    engine::LogError(Joined("[RecordDataManager] GetString 崩溃保护 key=", key, ": ", e.what()));
    Store().DeleteKey(key);
    return std::nullopt;
  }
  if (stored.empty()) return std::nullopt;
  try {
    return RecordCipher::Decode(stored, SecretKey());
  } catch (const std::exception& e) {
    engine::LogWarning(Joined("[RecordDataManager] 解密失败 key=", key, ": ", e.what()));
    return std::nullopt;
  }
}

template <class T>
std::optional<T> RecordDataManager::TryGetFromEncrypted(std::string_view key) {
  std::optional<std::string> text = LoadDecrypted(key);
  if (!text || text->empty()) return std::nullopt;
  // A number too large for T counts as unreadable: a record of 3000000000 gives nothing for
  // int32_t but is read in full by GetLong.
  return TryParseInteger<T>(*text);
}

int RecordDataManager::GetInt(std::string_view key, int defaultValue) {
  if (auto value = TryGetFromEncrypted<int32_t>(key)) return *value;
  try {
    return Store().GetInt(key, defaultValue);
  } catch (const std::exception&) {
    Store().DeleteKey(key);
    return defaultValue;
  }
}

void RecordDataManager::SetInt(std::string_view key, int value) { SaveEncrypted(key, std::to_string(value)); }

int64_t RecordDataManager::GetLong(std::string_view key, int64_t defaultValue) {
  if (auto value = TryGetFromEncrypted<int64_t>(key)) return *value;
  std::string plain;
  try {
    // The default travels as text: for a missing key its digits come back and are parsed again
    // below. A plain text that is no integer ends at the default as well.
    plain = Store().GetString(key, std::to_string(defaultValue));
  } catch (const std::exception&) {
    Store().DeleteKey(key);
    return defaultValue;
  }
  return TryParseInteger<int64_t>(plain).value_or(defaultValue);
}

std::string RecordDataManager::GetString(std::string_view key, std::string_view defaultValue) {
  if (std::optional<std::string> text = LoadDecrypted(key)) return *text;
  try {
    // A text that did not decode is returned here just as it is stored.
    return Store().GetString(key, defaultValue);
  } catch (const std::exception&) {
    Store().DeleteKey(key);
    return std::string(defaultValue);
  }
}

void RecordDataManager::SetString(std::string_view key, std::string_view value) { SaveEncrypted(key, value); }

bool RecordDataManager::HasKey(std::string_view key) { return Store().HasKey(key); }
void RecordDataManager::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void RecordDataManager::DeleteAll() { Store().DeleteAll(); }
void RecordDataManager::Save() { Store().Save(); }

void RecordDataManager::SetGold(int value) {
  // Compared with what Gold() reports, its default included: without a record that is 300, so
  // SetGold(300) writes nothing and raises nothing.
  if (Gold() == value) return;
  SetInt(Keys::Gold, value);
  // Follows the write, so a listener calling Gold() reads the new record. The signal carries
  // `value` as passed, whereas Gold() shows a negative amount as 0.
  OnGoldValueChanged().Emit(CommonUtil::GetTimeStamp_Second(), value);
}

void RecordDataManager::SetBeforeCollectGoldTime(int64_t value) {
  // SetInt takes an int, so the 64-bit value goes to SaveEncrypted directly, to be read back by
  // GetLong.
  SaveEncrypted(Keys::BeforeCollectGoldTime, std::to_string(value));
}
