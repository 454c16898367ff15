/*
 * Types into a text field through the input queue and checks the text, the caret and the events it
 * raises. Tapping the field focuses it, and text queued without focus is ignored. Type and Press
 * run a frame for what they queue, so the field can be read right after them. The listeners record
 * the value changes and finished edits in order, which shows missing and doubled events alike.
 */
#include "engine/ui/input_field.h"

#include "../ui_fixture.h"
#include "engine/graphics/text/utf8.h"

namespace engine {
namespace {

// A name field at screen y 600 to 700, and a button elsewhere.
struct InputFieldTest : UiFixture {
  Node& canvas = AddCanvas();
  Node& node = Box(canvas, "inputField", {160, 600, 400, 100});
  InputField& field = node.Add<InputField>();
  Text& shown = Stretch(node, "Text").Add<Text>();
  std::vector<std::string> changes, ends;

  InputFieldTest() {
    AddEventSystem();
    node.Add<UiImage>();
    field.textComponent = &shown;
    field.placeholder = &Stretch(node, "Placeholder").Add<Text>();
    field.onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field.onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    AddButton(canvas, "renameBtn", {160, 1000, 400, 100});
    Frame();
  }

  void Focus() { Tap({360, 650}); }
  void Type(const std::string& text) {
    input.QueueText(text);
    Frame();
  }
  void Press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // A frame follows each key down, so five presses are five separate edits; no key up is
      // queued.
      input.QueueKeyDown(key);
      Frame();
    }
  }
};

TEST_F(InputFieldTest, EditsMultiByteTextOneCodePointAtATime) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field.GetText(), "");
  Focus();
  ASSERT_TRUE(field.IsFocused());
  Type("aé日🙂");
  // Four code points, though they take 1 + 2 + 3 + 4 = 10 bytes in UTF-8.
  EXPECT_EQ(field.CaretPosition(), 4);
  Press(Key::Home);
  Press(Key::Right);
  Press(Key::Delete);  // é
  EXPECT_EQ(field.GetText(), "a日🙂");
  Press(Key::End);
  // The caret goes from 3 to 2, between 日 and the emoji, so Backspace removes 日 and leaves the
  // caret at 1.
  Press(Key::Left);
  Press(Key::Backspace);  // 日
  EXPECT_EQ(field.GetText(), "a🙂");
  Type("ß");
  EXPECT_EQ(field.GetText(), "aß🙂");
  EXPECT_EQ(field.CaretPosition(), 2);
  Press(Key::End);
  Press(Key::Backspace, 5);  // more than there is
  EXPECT_EQ(field.GetText(), "");
  EXPECT_EQ(shown.GetText(), "");
  EXPECT_TRUE(field.placeholder->Enabled());
  for (const std::string& s : changes) EXPECT_TRUE(IsValidUtf8(s)) << s;
  // One change for the first text, one each for Delete, Backspace and ß, and three for the code
  // points left at the end. The two presses on the empty field and the unfocused text add none.
  EXPECT_EQ(changes.size(), 7u);

  // A broken byte sequence from the keyboard never gets in.
  Type("x\xE6\x97y");
  EXPECT_EQ(field.GetText(), "xy");
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCodePoints) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"abcdefghijklm", "abcdefghijkl"},
      {"日本語の名前はとても長いです", "日本語の名前はとても長い"},
      {"🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂", "🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂🙂"},
  };
  // The typed cases are thirteen code points long, whatever their size in bytes: twelve emoji
  // alone take 48.
  field.SetCharacterLimit(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field.SetText("");
    Focus();
    Type(c.typed);
    EXPECT_EQ(field.GetText(), c.kept);
    Type("z");
    EXPECT_EQ(field.GetText(), c.kept) << "a thirteenth cannot be typed";
  }
  // Set in code, and a limit set later, cut the text too.
  field.SetCharacterLimit(0);
  field.SetText("Ünïcödé Nämé Lóng");
  field.SetCharacterLimit(7);
  EXPECT_EQ(field.GetText(), "Ünïcödé");
}

TEST_F(InputFieldTest, TheContentTypeFiltersWhatIsTyped) {
  using T = InputField::ContentType;
  struct Case {
    T type;
    const char* typed;
    const char* kept;
  };
  // A minus counts just at the start of an integer. A name loses leading and doubled spaces and
  // digits, and gets a capital at the start of each word, accented letters included; the letter
  // after an apostrophe stays as it is.
  const Case cases[] = {
      {T::Standard, "a1 -b\t!", "a1 -b!"},
      {T::IntegerNumber, "-12a-3.5", "-1235"},
      {T::Name, "  anna  o'neil 2x", "Anna O'neil X"},
      {T::Name, "élodie ünal", "Élodie Ünal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field.contentType = c.type;
    field.SetText("");
    Focus();
    Type(c.typed);
    EXPECT_EQ(field.GetText(), c.kept);
  }
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEditOnce) {
  Focus();
  Type("Bo");
  Press(Key::Enter);
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"Bo"});
  Type("b");
  EXPECT_EQ(field.GetText(), "Bo");

  Focus();
  Tap({360, 650});  // a second tap on the field keeps it
  EXPECT_TRUE(field.IsFocused());
  Type("b");
  Down({360, 1050});  // the rename button
  // The press alone ends the edit. The release after it must not add a third entry to ends.
  EXPECT_FALSE(field.IsFocused());
  Up({360, 1050});
  EXPECT_EQ(ends, (std::vector<std::string>{"Bo", "Bob"}));
}

TEST_F(InputFieldTest, TheCaretFollowsTheTextWhileFocused) {
  Focus();
  Frame();
  Node* caret = shown.GetNode().Find("Caret");
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(caret->ActiveSelf());
  float empty = ScreenRectOf(*caret).Center().x;
  Type("Hello");
  float after = ScreenRectOf(*caret).Center().x;
  // The caret's centre has to move right by more than 40 units for five letters, which rules out a
  // caret that stays put.
  EXPECT_GT(after, empty + 40);
  Press(Key::Home);
  EXPECT_NEAR(ScreenRectOf(*caret).Center().x, empty, 0.5f);
  Press(Key::Enter);
  // Ending the edit hides the caret but keeps its node, so the pointer found earlier still serves.
  EXPECT_FALSE(caret->ActiveSelf());
}

}  // namespace
}  // namespace engine
