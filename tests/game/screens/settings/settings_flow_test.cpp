// The settings, language and profile dialogs as a player uses them: the
// whole game under the driver, with taps and typing that take a finger's
// path. Each test says what a player would lose.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "engine/scene/input.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/foundation/consts.h"
#include "game/foundation/language_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/screens/results/retry_confirm_layer.h"
#include "game/screens/settings/language_layer.h"
#include "game/screens/settings/language_select_com.h"
#include "game/screens/settings/set_layer.h"
#include "game/screens/settings/user_head_layer.h"
#include "game/services/platform_util.h"
#include "session.h"

namespace {

using Layer = Consts::Layer;
using Records = std::vector<std::pair<std::string, std::string>>;

const Records kReturningPlayer = {{"IsFirstOpen", "0"}};
// The settings' list, top to bottom.
const std::vector<std::string> kLanguageOrder = {"EN", "ES", "FR", "DE", "PT", "IT", "RU", "AR", "NL", "TR", "SV",
                                                 "NO", "FI", "HI", "ID", "TH", "VN", "CN", "TC", "JA", "KR"};

class SettingsFlow : public ::testing::Test {
 protected:
  // A new player lands in level 1; a returning one on the main menu.
  void Start(Records records = kReturningPlayer, glm::ivec2 size = {720, 1280}) {
    session_.reset();  // one game at a time
    drive::DriveOptions options;
    options.records = std::move(records);
    options.size = size;
    options.seed = 7;
    options.logToStderr = false;
    options.draw = false;  // plays only: no frame needs drawing
    auto opened = drive::Session::Open(std::move(options));
    ASSERT_TRUE(opened.session) << opened.error;
    session_ = std::move(opened.session);
    Run("wait 3");
  }

  drive::Reply Run(const std::string& line) { return commands_.Execute(*session_, line); }
  void Press(const std::string& path) {
    const drive::Reply reply = Run("press " + path);
    ASSERT_EQ(reply["ok"], true) << path << ": " << drive::JsonLine(reply);
    Run("wait 0.4");
  }
  // Opens a layer as its entry button would, and lets it settle.
  engine::Node* Open(Layer layer) {
    engine::Node* node = UIManager::Instance()->Show(layer);
    Run("wait 0.5");
    return node;
  }
  std::string Record(std::string_view key) { return session_->Runner().ReadRecord(key).value_or("(none)"); }
  std::vector<std::string> Sounds() {
    std::vector<std::string> sounds;
    const drive::Reply events = Run("events");
    for (const auto& sound : events["sounds"]) sounds.push_back(sound.get<std::string>());
    return sounds;
  }
  static std::string SpriteOf(const engine::Handle<engine::UiImage>& image) {
    return image && image->GetSprite() ? image->GetSprite()->name : "(none)";
  }

  std::unique_ptr<drive::Session> session_;
  drive::Commands commands_ = drive::MakeCommands();
};

TEST_F(SettingsFlow, SwitchesAreSavedAndApplied) {
  Start();
  ASSERT_TRUE(Open(Layer::SetLayer));
  SetLayer* layer = SetLayer::Instance();
  ASSERT_TRUE(layer);
  engine::AudioSource* music = AudioScript::Instance()->m_musicAudioSource.Get();
  ASSERT_TRUE(music);
  EXPECT_EQ(SpriteOf(layer->img_music), "Quon_MusicOn");

  Sounds();
  Press("SetLayer/btn_music");
  EXPECT_EQ(Record("IsOpenMusic"), "0");
  EXPECT_EQ(music->Volume(), 0);
  EXPECT_EQ(SpriteOf(layer->img_music), "Quon_MusicOff");
  Press("SetLayer/btn_music");
  EXPECT_EQ(Record("IsOpenMusic"), "1");
  EXPECT_EQ(music->Volume(), 1);

  // The sound switch clicks only as it comes on; off, no sound plays at all.
  Sounds();
  Press("SetLayer/btn_sound");
  EXPECT_EQ(Record("IsOpenSound"), "0");
  EXPECT_EQ(SpriteOf(layer->img_sound), "Quon_SoundOff");
  Press("SetLayer/btn_vibrate");
  EXPECT_TRUE(Sounds().empty());
  Press("SetLayer/btn_sound");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"btn"});

  // Vibration off: the device is no longer asked to vibrate.
  EXPECT_EQ(Record("IsOpenVibrate"), "0");
  EXPECT_EQ(SpriteOf(layer->img_vibrate), "Quon_VibrateOff");
  auto vibrations = [&] {
    PlatformUtil::GetInstance().Vibrate(40);
    const drive::Reply events = Run("events");
    int count = 0;
    for (const auto& call : events["host"]) count += call["method"] == "vibrate";
    return count;
  };
  EXPECT_EQ(vibrations(), 0);
  Press("SetLayer/btn_vibrate");
  EXPECT_EQ(vibrations(), 1);
  Press("SetLayer/btn_vibrate");

  // Closed and opened again, the dialog shows what was saved.
  Press("SetLayer/closeBtn");
  EXPECT_FALSE(SetLayer::Exist());
  ASSERT_TRUE(Open(Layer::SetLayer));
  EXPECT_EQ(SpriteOf(SetLayer::Instance()->img_vibrate), "Quon_VibrateOff");
  EXPECT_EQ(SpriteOf(SetLayer::Instance()->img_music), "Quon_MusicOn");
  EXPECT_EQ(SetLayer::Instance()->version->GetText().rfind("v", 0), 0u);
}

TEST_F(SettingsFlow, TheLanguageListNamesEveryLanguageInItsOwnScript) {
  Start();
  ASSERT_TRUE(Open(Layer::SetLayer));
  Press("SetLayer/btn_language");
  SetLayer* layer = SetLayer::Instance();
  ASSERT_TRUE(layer && layer->languagePanel->ActiveInHierarchy());
  EXPECT_FALSE(layer->mainPanel->ActiveInHierarchy());

  engine::Node& list = *layer->languageListTrans;

  std::vector<std::string> codes;
  for (size_t i = 0; i < list.ChildCount(); ++i)
    if (list.Child(i)->ActiveSelf()) codes.push_back(list.Child(i)->Name());
  EXPECT_EQ(codes, kLanguageOrder);
  const std::pair<const char*, const char*> names[] = {{"EN", "English"}, {"AR", "العربية"},  {"HI", "हिन्दी"},
                                                       {"TH", "ไทย"},     {"CN", "简体中文"}, {"TC", "繁體中文"},
                                                       {"KR", "한국어"},  {"RU", "Русский"}};
  for (auto [code, name] : names)
    EXPECT_EQ(list.Find(code)->Get<LanguageItem>()->languageName1->GetText(), name) << code;

  // At the top the up arrow is hidden; scrolling down brings it back.
  auto* select = layer->languagePanel->Get<LanguageSelectCom>();
  EXPECT_FALSE(select->upBtn->GetNode().ActiveSelf());
  Press("SetLayer/downBtn");
  EXPECT_TRUE(select->upBtn->GetNode().ActiveSelf());
  Press("SetLayer/upBtn");
  EXPECT_FALSE(select->upBtn->GetNode().ActiveSelf());
}

// A pick is stored, but the game speaks English: the settings and the
// language dialog name and mark English, both right after the pick and
// after a relaunch on a save that holds it.
TEST_F(SettingsFlow, ThePickedLanguageIsStoredButTheListsShowEnglish) {
  // Every mark of the settings' list and of the language dialog on English.
  auto expectEnglish = [&] {
    SetLayer* layer = SetLayer::Instance();
    ASSERT_TRUE(layer);
    EXPECT_EQ(LanguageManager::GetLanguage(), "EN");
    EXPECT_EQ(layer->nowLanguageText->GetText(), "English");
    EXPECT_EQ(layer->curLanguage->GetText(), "English");
    for (const std::string& code : kLanguageOrder)
      EXPECT_EQ(layer->languageListTrans->Find(code)->Find("gou")->ActiveSelf(), code == "EN") << code;
    Press("SetLayer/btn_curLanguage");
    LanguageLayer* dialog = LanguageLayer::Instance();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->dropdown->Value(), static_cast<int>(GameLanguage::EN));
    for (const std::string& code : kLanguageOrder)
      EXPECT_EQ(dialog->list_content->Find(code)->Find("choiced")->ActiveSelf(), code == "EN") << code;
    Press("LanguageLayer/closeBtn");
  };

  {
    SCOPED_TRACE("picked");
    Start();
    ASSERT_TRUE(Open(Layer::SetLayer));
    Press("SetLayer/btn_language");
    Press("SetLayer/FR");
    EXPECT_EQ(Record("language"), "FR");
    // The pressed entry lights up as a toggle does; the check mark stays.
    engine::Node& list = *SetLayer::Instance()->languageListTrans;
    for (const std::string& code : kLanguageOrder)
      EXPECT_EQ(list.Find(code)->Get<LanguageItem>()->isOnFlag->ActiveSelf(), code == "FR") << code;
    expectEnglish();
  }
  {
    SCOPED_TRACE("relaunched");
    Start({{"IsFirstOpen", "0"}, {"language", "FR"}});
    ASSERT_TRUE(Open(Layer::SetLayer));
    EXPECT_EQ(SetLayer::Instance()->nowLanguageText->GetText(), "English");
    Press("SetLayer/btn_language");
    engine::Node& list = *SetLayer::Instance()->languageListTrans;
    for (const std::string& code : kLanguageOrder)
      EXPECT_EQ(list.Find(code)->Get<LanguageItem>()->isOnFlag->ActiveSelf(), code == "EN") << code;
    expectEnglish();
  }
}

// The language dialog's list and drop-down each store a pick and leave the
// other as it was; the drop-down offers the languages but not the empty
// option.
TEST_F(SettingsFlow, TheLanguageDialogStoresPicksFromItsListAndItsDropDown) {
  Start();
  ASSERT_TRUE(Open(Layer::LanguageLayer));
  LanguageLayer* dialog = LanguageLayer::Instance();
  ASSERT_TRUE(dialog);
  Press("LanguageLayer/AR");
  EXPECT_EQ(Record("language"), "AR");
  EXPECT_EQ(dialog->dropdown->Value(), static_cast<int>(GameLanguage::EN));
  EXPECT_TRUE(dialog->list_content->Find("EN")->Find("choiced")->ActiveSelf());
  EXPECT_FALSE(dialog->list_content->Find("AR")->Find("choiced")->ActiveSelf());

  Press("LanguageLayer/dropdown");
  ASSERT_TRUE(dialog->dropdown->IsExpanded());
  Run("wait 0.2");
  const drive::Reply ui = Run("ui");
  std::string french;
  bool unsetShown = false;
  for (const auto& object : ui["objects"]) {
    const std::string path = object["path"].get<std::string>();
    if (path.find("Item 0:") != std::string::npos) unsetShown = true;
    if (path.find("Item 7: Français") != std::string::npos && object["pressable"] == true) french = path;
  }
  EXPECT_FALSE(unsetShown);
  ASSERT_FALSE(french.empty()) << drive::JsonLine(ui);
  Press(french);
  EXPECT_EQ(Record("language"), "FR");
  EXPECT_EQ(dialog->dropdown->Value(), static_cast<int>(GameLanguage::FR));
  EXPECT_TRUE(dialog->list_content->Find("EN")->Find("choiced")->ActiveSelf());
  // The list's buttons still answer.
  Press("LanguageLayer/TR");
  EXPECT_EQ(Record("language"), "TR");
}

// The back key leaves the language dialog open; once its close button has
// closed it, back closes the settings, from either panel, with the close
// sound and the 0.13 s shrink of the card in view.
TEST_F(SettingsFlow, BackClosesTheSettingsFromEitherPanelWithTheCloseAnimation) {
  for (bool languagePanel : {false, true}) {
    SCOPED_TRACE(languagePanel ? "language panel" : "main panel");
    Start();
    ASSERT_TRUE(Open(Layer::SetLayer));
    engine::Node* card = SetLayer::Instance()->bg.Get();
    if (languagePanel) {
      Press("SetLayer/btn_language");
      card = SetLayer::Instance()->languagePanel->Find("languageBg");
      Press("SetLayer/btn_curLanguage");
      Run("back");
      Run("wait 0.3");
      EXPECT_TRUE(LanguageLayer::Exist());
      Press("LanguageLayer/closeBtn");
      EXPECT_FALSE(LanguageLayer::Exist());
    }
    ASSERT_TRUE(card && card->ActiveInHierarchy());
    Sounds();
    Run("back");  // two frames
    Run("wait 0.05");
    ASSERT_TRUE(SetLayer::Exist());
    EXPECT_LT(card->LocalScale().x, 1);
    EXPECT_GT(card->LocalScale().x, 0.7f);
    Run("wait 0.1");
    EXPECT_FALSE(SetLayer::Exist());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"close"});
  }
}

// The language, profile and review dialogs show at their full size from
// their first frame and take presses at once: no open animation.
TEST_F(SettingsFlow, TheLanguageProfileAndReviewDialogsOpenWithoutAnAnimation) {
  Start();
  for (Layer layer : {Layer::LanguageLayer, Layer::UserHeadLayer, Layer::ReviewLayer}) {
    SCOPED_TRACE(Consts::LayerName(layer));
    engine::Node* node = UIManager::Instance()->Show(layer);
    ASSERT_TRUE(node);
    Run("wait 0.02");
    EXPECT_EQ(node->Find("bg")->LocalScale(), glm::vec3(1));
    EXPECT_TRUE(LayerManager::IsCanUIInteaction());
    UIManager::CloseLayer(node);
    Run("wait 0.1");
  }
}

// Of these dialogs only the settings answer the back key: the language,
// profile and review dialogs stay until a button closes them.
TEST_F(SettingsFlow, TheBackKeyLeavesTheLanguageProfileAndReviewDialogsOpen) {
  for (Layer layer : {Layer::LanguageLayer, Layer::UserHeadLayer, Layer::ReviewLayer}) {
    SCOPED_TRACE(Consts::LayerName(layer));
    Start();
    ASSERT_TRUE(Open(layer));
    Sounds();
    Run("back");
    Run("wait 0.5");
    EXPECT_TRUE(LayerManager::IsLayerOpen(layer));
    EXPECT_EQ(Sounds(), std::vector<std::string>{});
  }
}

// The settings' rating dialog asks nothing of the platform: each of its
// buttons closes it back to the settings, silently. Only the rating prompt
// starts the review flow.
TEST_F(SettingsFlow, EveryButtonOfTheReviewDialogOnlyClosesIt) {
  for (const char* button : {"yesBtn", "noBtn", "closeBtn"}) {
    SCOPED_TRACE(button);
    Start();
    ASSERT_TRUE(Open(Layer::SetLayer));
    Press("SetLayer/btn_review");
    ASSERT_TRUE(LayerManager::IsLayerOpen(Layer::ReviewLayer));
    Run("events");
    Press(std::string("ReviewLayer/") + button);
    EXPECT_FALSE(LayerManager::IsLayerOpen(Layer::ReviewLayer));
    EXPECT_TRUE(SetLayer::Exist());
    const drive::Reply events = Run("events");
    EXPECT_TRUE(events["sounds"].empty()) << drive::JsonLine(events);
    for (const auto& call : events["host"]) EXPECT_NE(call["class"], "ReviewManager") << drive::JsonLine(call);
    Run("wait 2");
    const drive::Reply later = Run("events");
    for (const auto& call : later["host"]) EXPECT_NE(call["class"], "ReviewManager") << drive::JsonLine(call);
  }
}

TEST_F(SettingsFlow, TheNameKeepsTwelveCharactersOfAnyScriptAndRefusesControlCharacters) {
  Start();
  ASSERT_TRUE(Open(Layer::UserHeadLayer));
  UserHeadLayer* layer = UserHeadLayer::Instance();
  ASSERT_TRUE(layer);
  engine::InputField& field = *layer->inputField;
  EXPECT_EQ(field.GetText(), GameData::GetUserName());

  struct Case {
    std::string typed, kept;
  };
  const Case cases[] = {
      // 13 characters, 4 bytes each: cut at 12 characters, not at 12 bytes.
      {"🐝🐝🐝🐝🐝🐝🐝🐝🐝🐝🐝🐝🐝", "🐝🐝🐝🐝🐝🐝🐝🐝🐝🐝🐝🐝"},
      {"مرحبا بالعالم", "مرحبا بالعال"},
      {"{\"Zoë\"} 李雪 ok", "{\"Zoë\"} 李雪 o"},
      {std::string("ab\x01\x7F\tc") + "\xC2\x85" + "d", "abcd"},
  };
  for (const Case& c : cases) {
    Press("UserHeadLayer/inputField");
    field.SetText("");
    session_->Runner().Input().QueueText(c.typed);
    Run("wait 0.1");
    EXPECT_EQ(field.GetText(), c.kept);
    EXPECT_EQ(field.textComponent->GetText(), c.kept);  // what the keyboard typed is what shows
    Press("UserHeadLayer/renameBtn");
    EXPECT_EQ(GameData::GetUserName(), c.kept);
  }
}

TEST_F(SettingsFlow, OkSavesTheAvatarAndNameAndCloseKeepsNeither) {
  Start({{"IsFirstOpen", "0"}, {"UserName", "Pip"}, {"Head", "2"}});
  ASSERT_TRUE(Open(Layer::UserHeadLayer));
  UserHeadLayer* layer = UserHeadLayer::Instance();
  ASSERT_EQ(layer->items.size(), 10u);
  EXPECT_TRUE(layer->items[1]->toggle->IsOn());
  EXPECT_TRUE(layer->items[1]->selectedFlag->ActiveSelf());

  // Close: nothing is kept.
  Press("UserHeadLayer/HeadIcon_7");
  EXPECT_EQ(SpriteOf(layer->headImg), "7");
  EXPECT_FALSE(layer->items[1]->selectedFlag->ActiveSelf());
  Press("UserHeadLayer/inputField");
  Run("type Mo");
  Sounds();
  Press("UserHeadLayer/closeBtn");
  EXPECT_FALSE(UserHeadLayer::Exist());
  EXPECT_EQ(Sounds(), std::vector<std::string>{});  // it closes silently
  EXPECT_EQ(Record("Head"), "2");
  EXPECT_EQ(GameData::GetUserName(), "Pip");

  // An empty field: close refuses and puts the name back; OK keeps the
  // avatar, leaves the name as it was and closes.
  ASSERT_TRUE(Open(Layer::UserHeadLayer));
  layer = UserHeadLayer::Instance();
  layer->inputField->SetText("");
  Press("UserHeadLayer/closeBtn");
  ASSERT_TRUE(UserHeadLayer::Exist());
  EXPECT_EQ(layer->inputField->GetText(), "Pip");
  layer->inputField->SetText("");
  Press("UserHeadLayer/HeadIcon_10");
  Press("UserHeadLayer/okBtn");
  EXPECT_FALSE(UserHeadLayer::Exist());
  EXPECT_EQ(GameData::GetHead(), 10);
  EXPECT_EQ(GameData::GetUserName(), "Pip");

  // A typed name and an avatar, kept by OK.
  ASSERT_TRUE(Open(Layer::UserHeadLayer));
  EXPECT_TRUE(UserHeadLayer::Instance()->items[9]->toggle->IsOn());
  Press("UserHeadLayer/inputField");
  Run("type py");
  Press("UserHeadLayer/HeadIcon_4");
  Press("UserHeadLayer/okBtn");
  EXPECT_EQ(GameData::GetHead(), 4);
  EXPECT_EQ(GameData::GetUserName(), "Pippy");
}

TEST_F(SettingsFlow, AnAvatarWithoutANumberOrAnImageCannotBeChosen) {
  Start();
  ASSERT_TRUE(Open(Layer::UserHeadLayer));
  engine::Node& parent = *UserHeadLayer::Instance()->itemsParent;
  for (const char* name : {"HeadIcon", "HeadIcon_x", "HeadIcon_11"}) {
    engine::Node& tile = parent.AddChild(name);
    tile.SetActive(false);  // built whole, then woken, as a template is
    tile.AddChild("IsSelect");
    tile.AddChild("HeadIcon").Add<engine::UiImage>();
    auto& item = tile.Add<HeadIconItem>();
    item.toggle = &tile.Add<engine::Toggle>();
    tile.SetActive(true);
    Run("wait 0.1");
    EXPECT_FALSE(item.toggle->IsInteractable()) << name;
    EXPECT_FALSE(tile.Find("HeadIcon")->ActiveSelf()) << name;
    EXPECT_FALSE(tile.Find("IsSelect")->ActiveSelf()) << name;
  }
}

// Retry and the main menu are offered only in a level: retry only while it
// is being played (over the success screen the level is won and settled),
// and each asks first, in the retry dialog.
TEST_F(SettingsFlow, RetryAndMainMenuShowOnlyInALevelAndAskFirst) {
  Start();
  ASSERT_TRUE(Open(Layer::SetLayer));
  EXPECT_FALSE(SetLayer::Instance()->levelButtons->ActiveInHierarchy());  // nothing to leave on the main menu
  Press("SetLayer/closeBtn");

  // Confirms the retry dialog, with a second press when something is at stake.
  auto confirm = [&](const std::string& button) {
    for (int i = 0; i < 2 && RetryConfirmLayer::Exist(); ++i) Press("RetryConfirmLayer/" + button);
    Run("wait 1");
    EXPECT_FALSE(RetryConfirmLayer::Exist()) << button;
  };

  // Level 4, its boosters' unlock notices already seen.
  Start({{"IsFirstOpen", "0"},
         {"CurPlayLevel", "4"},
         {"IsShowUnlockHammer", "1"},
         {"IsShowUnlockBomb", "1"},
         {"IsShowUnlockLightBall", "1"}});
  Press("MainLayer/btn_start");
  Run("wait 3");
  ASSERT_EQ(Run("state")["scene"], "Game");
  const int fullMoves = Run("state")["moves"];
  for (int col = 0; col < 4 && Run("state")["moves"] == fullMoves; ++col) {
    Run("cell " + std::to_string(col) + " 2");
    Run("settle");
  }
  ASSERT_LT(Run("state")["moves"].get<int>(), fullMoves);
  ASSERT_TRUE(Open(Layer::SetLayer));
  EXPECT_TRUE(SetLayer::Instance()->retryButton->ActiveInHierarchy());
  Press("SetLayer/btn_retry");
  EXPECT_FALSE(SetLayer::Exist());
  ASSERT_TRUE(RetryConfirmLayer::Exist());
  EXPECT_TRUE(RetryConfirmLayer::Instance()->GetNode().Find("bg")->ActiveSelf());
  EXPECT_FALSE(RetryConfirmLayer::Instance()->GetNode().Find("bg_main")->ActiveSelf());
  confirm("btn_retry");
  const drive::Reply replayed = Run("state");
  EXPECT_EQ(replayed["moves"], fullMoves);  // the same level from its first move
  EXPECT_EQ(replayed["level"], 4);

  // Over the success screen only the way home is left.
  GameManager::Instance()->HandleLevelWin();
  Run("wait 4");
  ASSERT_TRUE(Open(Layer::SetLayer));
  EXPECT_TRUE(SetLayer::Instance()->levelButtons->ActiveInHierarchy());
  EXPECT_FALSE(SetLayer::Instance()->retryButton->ActiveInHierarchy());
  Press("SetLayer/btn_main");
  ASSERT_TRUE(RetryConfirmLayer::Exist());
  EXPECT_TRUE(RetryConfirmLayer::Instance()->GetNode().Find("bg_main")->ActiveSelf());
  confirm("btn_main");
  Run("wait 1");
  const drive::Reply home = Run("state");
  EXPECT_EQ(home["scene"], "Start");  // the start scene alone: the main menu
  ASSERT_FALSE(home["layers"].empty());
  EXPECT_EQ(home["layers"][0], "MainLayer");
  for (const char* gone : {"GameUILayer", "LevelSuccessLayer", "RetryConfirmLayer"})
    EXPECT_EQ(std::find(home["layers"].begin(), home["layers"].end(), gone), home["layers"].end()) << gone;
  EXPECT_EQ(Record("CurPlayLevel"), "5");
}

}  // namespace
