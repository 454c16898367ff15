/*
 * Tests the path from the language table to the text on screen: looking a key up, choosing a
 * language, and the two components that write the result into a Text. The fixture puts a small
 * table in place before each test body runs. Choosing a language stores it and raises a notice,
 * and the components refresh on that notice, so the later tests run a frame first to let them
 * start listening.
 */
#include "game/foundation/language_manager.h"

#include <gtest/gtest.h>

#include "foundation_fixture.h"
#include "game/foundation/language_component.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/ui_language_text.h"

namespace {

class LanguageTest : public FoundationTest {
 protected:
  LanguageTest() {
    // The raw string leaves the backslashes to JSON, which reads \\n as a backslash and an n.
    // Turning that pair into a line break is the work of the lookup.
    PutTable("language", R"([
      {"key": "hello", "EN": "Hello", "FR": "Bonjour", "DE": ""},
      {"key": "dup", "EN": "first"},
      {"key": "dup", "EN": "second"},
      {"key": "escaped", "EN": "two\\nlines, \\\"quoted\\\""},
      {"key": "blank", "EN": ""},
      {"key": "level_num", "EN": "Level {0}"},
      {"key": "goal", "EN": "{0} of {1}"}
    ])");
  }
};

// An empty country means English, as does a country with no column, while "None" gives the key
// itself. Of two rows with one key the later wins, and an absent key is shown with its escapes
// resolved.
TEST_F(LanguageTest, LooksTextsUpWithEnglishAndTheKeyAsFallbacks) {
  const struct {
    const char* key;
    const char* country;
    const char* text;
  } cases[] = {
      {"hello", "", "Hello"},        {"hello", "FR", "Bonjour"},
      {"hello", "Klingon", "Hello"}, {"hello", "None", "hello"},
      {"absent", "", "absent"},      {"absent\\nkey", "", "absent\nkey"},
      {"dup", "", "second"},         {"escaped", "", "two\nlines, \"quoted\""},
  };
  for (auto& c : cases)
    EXPECT_EQ(LanguageManager::GetValueByKey(c.key, c.country), c.text) << c.key << " " << c.country;
  EXPECT_TRUE(Logged(engine::LogLevel::Error).empty());
}

TEST_F(LanguageTest, AnEmptyTextShowsTheKeyAndLogsAnError) {
  EXPECT_EQ(LanguageManager::GetValueByKey("blank", ""), "blank");
  // A column that is there but empty does not fall back to English, unlike a missing one: the row
  // has "Hello", yet the key is shown.
  EXPECT_EQ(LanguageManager::GetValueByKey("hello", "DE"), "hello");
  EXPECT_EQ(Logged(engine::LogLevel::Error), (std::vector<std::string>{"获取语言表字段错误：key:blank country: EN",
                                                                       "获取语言表字段错误：key:hello country: DE"}));
}

TEST_F(LanguageTest, AChosenLanguageIsStoredAndAnnouncedButTextsStayEnglish) {
  int announced = 0;
  LanguageManager::OnLanguageChanged().Subscribe([&] { ++announced; });
  LanguageManager::SetLanguage("FR");
  EXPECT_EQ(announced, 1);
  // Two notions of the current language part here: this one stays English and governs lookups
  // without a country, while curLanguage gives the stored choice.
  EXPECT_EQ(LanguageManager::GetLanguage(), "EN");
  EXPECT_EQ(LanguageManager::curLanguage(), "FR");
  EXPECT_EQ(RecordDataManager::Instance()->GetString(RecordDataManager::Keys::Language, ""), "FR");
  EXPECT_EQ(LanguageManager::GetValueByKey("hello"), "Hello");
}

// A text on a template, with the component that fills it.
template <class Filler>
Filler& TextWith(engine::World& world, const char* name, const char* key) {
  engine::Node& node = world.CreateNode(name);
  node.Add<engine::Text>().SetText("template");
  Filler& filler = node.Add<Filler>();
  // The key is set after the component is added, so the text is right only after a Refresh or a
  // frame that starts the component.
  filler.key = key;
  return filler;
}

TEST_F(LanguageTest, TemplateTextsFillPatternsFromKeysAndArguments) {
  const struct {
    const char* key;
    std::vector<std::string> extra;
    bool reverse_extra, extraIsKey;
    const char* text;
  } cases[] = {
      {"hello", {}, false, false, "Hello"},
      {"level_num", {"7"}, false, false, "Level 7"},
      {"goal", {"3", "10"}, false, false, "3 of 10"},
      {"hello", {"<{0}>"}, true, false, "<Hello>"},
      {"level_num", {"hello"}, false, true, "Level Hello"},
      {"goal", {"3"}, false, false, "{0} of {1}"},  // too few arguments: the pattern, and an error
  };
  // With reverse_extra the extra is the pattern and the key's text its argument: "<{0}>" and
  // "Hello" give "<Hello>". With extraIsKey the extra is looked up first, so "hello" goes into
  // "Level {0}" as "Hello".
  for (auto& c : cases) {
    auto& filler = TextWith<LanguageComponent>(world, "label", c.key);
    filler.extra = c.extra;
    filler.reverse_extra = c.reverse_extra;
    filler.extraIsKey = c.extraIsKey;
    filler.Refresh();
    EXPECT_EQ(filler.text->GetText(), c.text) << c.key;
  }
  EXPECT_EQ(Logged(engine::LogLevel::Error).size(), 1u);
}

TEST_F(LanguageTest, ALanguageChangeRefreshesTemplateTextsUnlessLanguageTextsAreOff) {
  auto& plain = TextWith<UILanguageText>(world, "title", "hello");
  auto& patterned = TextWith<LanguageComponent>(world, "label", "hello");
  auto& hidden = TextWith<UILanguageText>(world, "hidden", "hello");
  Frame();
  EXPECT_EQ(plain.fontText->GetText(), "Hello");
  EXPECT_EQ(patterned.text->GetText(), "Hello");

  // An inactive text takes no notice of a language change, which the "stale" it keeps below shows.
  hidden.GetNode().SetActive(false);
  hidden.fontText->SetText("stale");
  plain.fontText->SetText("stale");
  patterned.text->SetText("stale");
  // The switch holds back LanguageComponent only; a UILanguageText still refreshes.
  LanguageComponent::SetEnableLan(false);
  LanguageManager::SetLanguage("FR");
  EXPECT_EQ(plain.fontText->GetText(), "Hello");
  EXPECT_EQ(patterned.text->GetText(), "stale");
  EXPECT_EQ(hidden.fontText->GetText(), "stale");

  LanguageComponent::SetEnableLan(true);
  world.Destroy(&patterned.GetNode());
  Frame();
  LanguageManager::SetLanguage("DE");  // a destroyed text is no longer called
  // Only the title still listens: the label is destroyed and the hidden text is inactive.
  EXPECT_EQ(LanguageManager::OnLanguageChanged().Count(), 1u);
}

}  // namespace
