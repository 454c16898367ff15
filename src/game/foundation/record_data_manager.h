// The only gateway to the player's saved state. Every record is a string of
// the preference store in the obscured form of record_cipher.h; a record
// that can't be read that way falls back to a plain value of the same key,
// then to the caller's default. Nothing is held in memory: every read and
// write goes to the store at once, and only Save() asks it to flush.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "game/foundation/singleton.h"

namespace engine {
class PreferenceStore;
}

class RecordDataManager : public SingletonMono<RecordDataManager> {
  ENGINE_COMPONENT(RecordDataManager)

 public:
  // The record keys shared by the game.
  struct Keys {
    static constexpr std::string_view UserName = "UserName";
    static constexpr std::string_view Head = "Head";
    static constexpr std::string_view Gold = "gold";
    static constexpr std::string_view IsOpenVibrate = "IsOpenVibrate";
    static constexpr std::string_view IsOpenMusic = "IsOpenMusic";
    static constexpr std::string_view IsOpenSound = "IsOpenSound";
    static constexpr std::string_view IsHideBlockNumber = "IsHideBlockNumber";
    static constexpr std::string_view OpenCount = "OpenCount";
    static constexpr std::string_view FirstOpenTime = "FirstOpenTime";
    static constexpr std::string_view PropHammerCount = "PropHammerCount";
    static constexpr std::string_view ItemUseCount = "ItemUseCount";
    static constexpr std::string_view PropBombCount = "PropBombCount";
    static constexpr std::string_view PropLightBallCount = "PropLightBallCount";
    static constexpr std::string_view CurPlayLevel = "CurPlayLevel";
    static constexpr std::string_view BeforeCollectGoldTime = "BeforeCollectGoldTime";
    static constexpr std::string_view ShopGoldAdCount = "ShopGoldAdCount";
    static constexpr std::string_view PassLevelCount = "PassLevelCount";
    static constexpr std::string_view UseSpinWheelCount = "UseSpinWheelCount";
    static constexpr std::string_view IsShowRankGuide = "IsShowRankGuide";
    static constexpr std::string_view Language = "language";
    static constexpr std::string_view RatingLayer = "ratingLayer";
    static constexpr std::string_view BeforeAutoShowSpinTime = "beforeAutoShowSpinTime";
    static constexpr std::string_view IsShowUnlockHammer = "IsShowUnlockHammer";
    static constexpr std::string_view IsShowUnlockBomb = "IsShowUnlockBomb";
    static constexpr std::string_view IsShowUnlockLightBall = "IsShowUnlockLightBall";
    static constexpr std::string_view AdsReviveSuccessCount = "AdsReviveSuccessCount";
    static constexpr std::string_view IsFirstOpen = "IsFirstOpen";
    static constexpr std::string_view IsShowedSpinQiPao = "IsShowedSpinQiPao";
    static constexpr std::string_view LastResetDate = "LAST_RESET_DATE_KEY";
    static constexpr std::string_view NewUserLevelEndUploaded = "NewUserLevelEndUploaded";
  };

  static constexpr std::string_view EncryptPrefix = "Quon_";
  // The record key of this build (17 bytes).
  static std::string_view SecretKey();

  // Raised by SetGold when the amount changes: (timestamp, latestGold), the
  // UTC Unix seconds and the new amount.
  static engine::Signal<int64_t, int>& OnGoldValueChanged();

  int GetInt(std::string_view key, int defaultValue = 0);
  void SetInt(std::string_view key, int value);
  int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
  // A stored empty text reads as "", not as the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  // Every record of the game.
  void DeleteAll();
  // Asks the store to write at the end of this frame.
  void Save();

  // Typed records. No setter flushes. A count (coins, boosters, uses) reads
  // as 0 when its record holds a negative number, which no play can make.
  int Gold() { return GetCount(Keys::Gold, 300); }
  // No write and no notice when the amount is unchanged.
  void SetGold(int value);
  // At least 1: level 0 or below has no board.
  int CurPlayLevel() { return std::max(1, GetInt(Keys::CurPlayLevel, 1)); }
  void SetCurPlayLevel(int value) { SetInt(Keys::CurPlayLevel, value); }
  int PropHammerCount() { return GetCount(Keys::PropHammerCount, 2); }
  void SetPropHammerCount(int value) { SetInt(Keys::PropHammerCount, value); }
  int PropBombCount() { return GetCount(Keys::PropBombCount, 2); }
  void SetPropBombCount(int value) { SetInt(Keys::PropBombCount, value); }
  int PropLightBallCount() { return GetCount(Keys::PropLightBallCount, 2); }
  void SetPropLightBallCount(int value) { SetInt(Keys::PropLightBallCount, value); }
  int ItemUseCount() { return GetCount(Keys::ItemUseCount, 0); }
  void SetItemUseCount(int value) { SetInt(Keys::ItemUseCount, value); }
  int OpenCount() { return GetCount(Keys::OpenCount, 0); }
  void SetOpenCount(int value) { SetInt(Keys::OpenCount, value); }
  std::string FirstOpenTime() { return GetString(Keys::FirstOpenTime, ""); }
  void SetFirstOpenTime(std::string_view value) { SetString(Keys::FirstOpenTime, value); }
  // The three switches and the developer one: 1 on, 0 off.
  int IsOpenVibrate() { return GetInt(Keys::IsOpenVibrate, 1); }
  void SetIsOpenVibrate(int value) { SetInt(Keys::IsOpenVibrate, value); }
  int IsOpenMusic() { return GetInt(Keys::IsOpenMusic, 1); }
  void SetIsOpenMusic(int value) { SetInt(Keys::IsOpenMusic, value); }
  int IsOpenSound() { return GetInt(Keys::IsOpenSound, 1); }
  void SetIsOpenSound(int value) { SetInt(Keys::IsOpenSound, value); }
  int IsHideBlockNumber() { return GetInt(Keys::IsHideBlockNumber, 0); }
  void SetIsHideBlockNumber(int value) { SetInt(Keys::IsHideBlockNumber, value); }
  // Unix seconds of the last free-coin claim.
  int64_t BeforeCollectGoldTime() { return GetLong(Keys::BeforeCollectGoldTime, 0); }
  void SetBeforeCollectGoldTime(int64_t value);
  int ShopGoldAdCount() { return GetCount(Keys::ShopGoldAdCount, 0); }
  void SetShopGoldAdCount(int value) { SetInt(Keys::ShopGoldAdCount, value); }
  int PassLevelCount() { return GetCount(Keys::PassLevelCount, 0); }
  void SetPassLevelCount(int value) { SetInt(Keys::PassLevelCount, value); }
  int UseSpinWheelCount() { return GetCount(Keys::UseSpinWheelCount, 0); }
  void SetUseSpinWheelCount(int value) { SetInt(Keys::UseSpinWheelCount, value); }

 protected:
  bool DontDestroyOnLoadEnabled() const override { return true; }

 private:
  static engine::PreferenceStore& Store();
  int GetCount(std::string_view key, int defaultValue) { return std::max(0, GetInt(key, defaultValue)); }
  void SaveEncrypted(std::string_view key, std::string_view text);
  std::optional<std::string> LoadDecrypted(std::string_view key);
  template <class T>
  std::optional<T> TryGetFromEncrypted(std::string_view key);
};
