/*
 * Covers how player records are written and read back. The cipher puts a marker before a text,
 * XORs it with a repeating key and writes Base64; reading undoes this and falls back when a step
 * does not fit. The record tests go through the manager and look at the preference store beneath
 * it, or plant raw values there and read them through the manager. The named getters add defaults
 * and lower limits, and a change of coins raises a notice.
 */
#include "game/foundation/record_data_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation_fixture.h"
#include "game/foundation/record_cipher.h"

namespace {

using Keys = RecordDataManager::Keys;

TEST(RecordCipher, StoresTheMarkedTextXoredWithTheKeyAsBase64) {
  const std::string key = "ABCDEFGHIJKLMNOPQ";
  // The marker "Quon_" goes first: Q is 0x51 and A is 0x41, which XOR to 0x10; u and o give 0x37
  // and 0x2C, and these three bytes are "EDcs".
  EXPECT_EQ(RecordCipher::Encode("5", key), "EDcsKhpz");
  // An empty text still stores the five marker bytes, so it can be told from a missing record.
  EXPECT_EQ(RecordCipher::Encode("", key), "EDcsKho=");
  // Longer than the key, and not ASCII: the key repeats over the UTF-8 bytes.
  const std::string text = "名字 ✓ long enough to wrap the key";
  EXPECT_EQ(RecordCipher::Encode(text, key), "EDcsKhqj18Ws59xsr9LccD0uLCRkICgoPS4iazgibjgiMDFiNywgZiwtMA==");
  EXPECT_EQ(RecordCipher::Decode(RecordCipher::Encode(text, key), key), text);
}

TEST(RecordCipher, TellsBase64FromOtherText) {
  // An empty text decodes to no bytes, which is a success; an empty optional means failure.
  // Padding must be complete and come last, and the characters - and _ are refused.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"", ""},   {"TWFu", "Man"}, {"TWE=", "Ma"}, {"TQ==", "M"}, {"TW\r\nFu", "Man"},  // white space is skipped
      {"TQ", {}}, {"T===", {}},    {"TQ=a", {}},   {"TW=u", {}},  {"Quon_12", {}},     {"abc", {}}, {"TW-u", {}},
  };
  for (auto& [text, bytes] : cases) EXPECT_EQ(RecordCipher::Base64Decode(text), bytes) << text;
}

class RecordsTest : public FoundationTest {
 protected:
  // The fixture base is built before this member, so the context and the scene exist when the
  // manager is first asked for.
  RecordDataManager& records = *RecordDataManager::Instance();
  std::string Scheme(std::string_view text) { return RecordCipher::Encode(text, RecordDataManager::SecretKey()); }
};

TEST_F(RecordsTest, AFreshInstallStartsWithThePlayersStake) {
  // Nothing has been written yet, so these numbers are the defaults of the getters.
  EXPECT_EQ(records.Gold(), 300);
  EXPECT_EQ(records.CurPlayLevel(), 1);
  EXPECT_EQ(records.PropHammerCount(), 2);
  EXPECT_EQ(records.PropBombCount(), 2);
  EXPECT_EQ(records.PropLightBallCount(), 2);
  EXPECT_EQ(records.IsOpenMusic(), 1);
  EXPECT_EQ(records.IsOpenSound(), 1);
  EXPECT_EQ(records.IsOpenVibrate(), 1);
  EXPECT_EQ(records.ItemUseCount(), 0);
  EXPECT_EQ(records.BeforeCollectGoldTime(), 0);
  EXPECT_EQ(records.FirstOpenTime(), "");
  EXPECT_EQ(RecordDataManager::SecretKey().size(), 17u);
}

TEST_F(RecordsTest, EveryValueIsStoredObscuredAndReadBack) {
  records.SetInt("level", -42);
  records.SetString("name", "名字 ✓");
  // A time in milliseconds does not fit 32 bits, so this record needs the long form.
  records.SetBeforeCollectGoldTime(1'741'305'600'123);
  EXPECT_EQ(records.GetInt("level", 0), -42);
  EXPECT_EQ(records.GetString("name", ""), "名字 ✓");
  EXPECT_EQ(records.BeforeCollectGoldTime(), 1'741'305'600'123);
  // Numbers are turned into text before they are obscured, so an int and a string share one stored
  // form.
  EXPECT_EQ(Store().GetString("level"), Scheme("-42"));
  EXPECT_EQ(Store().GetString("name"), Scheme("名字 ✓"));
  EXPECT_EQ(Store().GetString(Keys::BeforeCollectGoldTime), Scheme("1741305600123"));

  // A plain int is read as it is and replaced by the stored form on the next write.
  Store().SetInt("old", 5);
  EXPECT_EQ(records.GetInt("old", 0), 5);
  records.SetInt("old", 6);
  EXPECT_EQ(Store().GetString("old"), Scheme("6"));
}

enum class Read { Int, Long, String };

// A record that is not in the stored form falls back to the plain value of
// its key, then to the default; none of these is deleted or logged.
TEST_F(RecordsTest, UnreadableRecordsFallBackToThePlainValueThenTheDefault) {
  // As long as the real key, so the text fails because it decodes to no marker, not because of a
  // length.
  const std::string otherKey = "another-key-17chr";
  const std::string foreign = RecordCipher::Encode("12", otherKey);
  // The marker is right but the byte after it is not valid UTF-8. Such a record is accepted, with
  // the byte read as the replacement character U+FFFD.
  const std::string badBytes =
      RecordCipher::Base64Encode(RecordCipher::Xor("Quon_\xff", RecordDataManager::SecretKey()));
  const std::string wrongMarker =
      RecordCipher::Base64Encode(RecordCipher::Xor("quon_5", RecordDataManager::SecretKey()));
  struct Case {
    const char* name;
    engine::PreferenceValue stored;
    Read read;
    std::string defaultText;
    std::string expected;
  };
  // 2147483648 is one more than an int holds, so it gives the default as an int and its value as a
  // long. Plain decimal text is accepted for a long but not for an int: "17" gives the default 3.
  const Case cases[] = {
      {"empty text as a string", Scheme(""), Read::String, "x", ""},
      {"empty text as an int", Scheme(""), Read::Int, "7", "7"},
      {"plain marker text", std::string("Quon_12"), Read::Int, "0", "12"},
      {"plain int", int32_t{5}, Read::Int, "0", "5"},
      {"text that is no number", Scheme("abc"), Read::Int, "4", "4"},
      {"white space round a number", Scheme(" 42 "), Read::Int, "0", "42"},
      {"too large for an int", Scheme("2147483648"), Read::Int, "1", "1"},
      {"the same as a long", Scheme("2147483648"), Read::Long, "1", "2147483648"},
      {"another key's text as a string", foreign, Read::String, "d", foreign},
      {"another key's text as an int", foreign, Read::Int, "9", "9"},
      {"plain decimal text as a long", std::string("1700000000123"), Read::Long, "0", "1700000000123"},
      {"plain decimal text as an int", std::string("17"), Read::Int, "3", "3"},
      {"wrong case of the marker", wrongMarker, Read::Int, "2", "2"},
      {"bytes that are no UTF-8", badBytes, Read::String, "", "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    // The cases share the key "k", so what an earlier one stored must go first.
    Store().DeleteAll();
    std::visit(
        [&](auto& v) {
          // The type decides how the value is planted: only an int or a string is written, and a
          // value of another type would leave the key unset.
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>) Store().SetInt("k", v);
          else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) Store().SetString("k", v);
        },
        c.stored);
    std::string got;
    switch (c.read) {
      // The default is converted only in the branch that needs it, so a default such as "x" never
      // reaches std::stoi.
      case Read::Int: got = std::to_string(records.GetInt("k", std::stoi(c.defaultText))); break;
      case Read::Long: got = std::to_string(records.GetLong("k", std::stoll(c.defaultText))); break;
      case Read::String: got = records.GetString("k", c.defaultText); break;
    }
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_TRUE(records.HasKey("k")) << c.name;
  }
  EXPECT_TRUE(logs.empty());
}

// A damaged record must not show negative coins, take a price for a booster
// that stays below one, or open a level that has no board.
TEST_F(RecordsTest, ADamagedRecordNeverReadsAsNegativeCountsOrALevelBelowOne) {
  for (std::string_view key : {Keys::Gold, Keys::PropHammerCount, Keys::PropBombCount, Keys::PropLightBallCount,
                               Keys::ItemUseCount, Keys::PassLevelCount})
    records.SetInt(key, -5);
  // The limit is applied on reading: -5 was stored through the general SetInt, past the named
  // setters.
  EXPECT_EQ(records.Gold(), 0);
  EXPECT_EQ(records.PropHammerCount(), 0);
  EXPECT_EQ(records.PropBombCount(), 0);
  EXPECT_EQ(records.PropLightBallCount(), 0);
  EXPECT_EQ(records.ItemUseCount(), 0);
  EXPECT_EQ(records.PassLevelCount(), 0);
  records.SetGold(7);
  EXPECT_EQ(records.Gold(), 7);
  // The smallest int has no positive counterpart, so it would catch a limit worked out by negating
  // the value.
  for (int level : {0, -3, std::numeric_limits<int>::min()}) {
    records.SetCurPlayLevel(level);
    EXPECT_EQ(records.CurPlayLevel(), 1) << level;
  }
  records.SetCurPlayLevel(12);
  EXPECT_EQ(records.CurPlayLevel(), 12);
}

TEST_F(RecordsTest, CoinsChangingRaiseOneNoticeWithTheNewAmount) {
  ctx.Time().SetWallClock(1'741'305'600'000);
  std::vector<std::pair<int64_t, int>> notices;
  RecordDataManager::OnGoldValueChanged().Subscribe([&](int64_t at, int gold) { notices.emplace_back(at, gold); });
  records.SetGold(300);  // the default: no change
  EXPECT_TRUE(notices.empty());
  // Setting the amount that is already read returns without writing, so the record still does not
  // exist.
  EXPECT_FALSE(records.HasKey(Keys::Gold));
  records.SetGold(350);
  records.SetGold(350);
  // The first 350 raises the notice and the second changes nothing. The time is in seconds:
  // 1'741'305'600'000 ms becomes 1'741'305'600.
  EXPECT_EQ(notices, (std::vector<std::pair<int64_t, int>>{{1'741'305'600, 350}}));
  EXPECT_EQ(records.Gold(), 350);
}

TEST_F(RecordsTest, IsOneObjectKeptAcrossSceneChanges) {
  EXPECT_EQ(records.GetNode().Name(), "Singleton_RecordDataManager");
  EXPECT_EQ(records.GetNode().GetScene()->Name(), "DontDestroyOnLoad");
  EXPECT_EQ(RecordDataManager::Instance(), &records);
}

}  // namespace
