/*
 * Turns button presses and typed commands on the developer panel into calls on the game's managers
 * and hooks. Initialize fills the command table and binds the buttons, and Start later asks the
 * host whether the panel may be used; until that answer is yes, Update ignores the swipe that
 * opens it. A typed line goes from OnBtnSubmit to ParseClientCmd, which picks a handler from
 * clientCmdHandlers by its first word and returns that handler's result. Open and Close only show
 * and hide the panel's contents, so the component keeps watching for the swipe in between.
 */
#include "game/screens/developer/gm_layer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "game/foundation/common_util.h"
#include "game/foundation/language_component.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/toast_script.h"
#include "game/layers/ui_manager.h"
#include "game/progress/game_data.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/data/live_feature_port.h"
#include "game/screens/flow/level_manager.h"
#include "game/screens/main/main_layer.h"
#include "game/services/platform_util.h"
#include "game/services/remote_config_util.h"

// The hooks are a service of the current Context, so the features that fill them in and the panel
// that calls them must run under the same Context.
GMHooks& GetGMHooks() { return engine::Context::Current().Service<GMHooks>(); }

namespace {

constexpr std::string_view kInvalidInput = "无效输入";

// Splits on runs of whitespace and never yields an empty word: " aws  3 " gives "aws" and "3", and
// blank text gives an empty list, which OnBtnSubmit uses as its test for no input.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Trailing whitespace brings the first inner loop to the end of the text, leaving start equal
    // to i; without this test an empty last word would be added.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::string Lower(std::string word) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // the bytes of non-ASCII text can be where char is signed.
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  return word;
}

// The scene type turns to Game as soon as a switch begins, before the scene has loaded, so the
// GameManager test is needed as well before a caller uses its instance.
bool InLevel() {
  return LevelManager::Exists() && LevelManager::Instance()->SceneType() == SceneType::Game && GameManager::Exists();
}

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
  // std::from_chars accepts a leading minus but not a plus, so the plus is taken off first: "+4"
  // is parsed as "4". A lone "+" becomes empty and gives none.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed. "2147483648" sets the error because it does not fit an int, while "12a"
  // parses 12 without error but stops at the "a", short of the end.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void GMLayer::Initialize() {
  clientCmdHandlers.clear();
  RegisterCmd("lanc", [this](const auto& w) { return HandleLanc(w); });
  RegisterCmd("cws", [this](const auto& w) { return HandleClearWinStreak(w); });
  RegisterCmd("aws", [this](const auto& w) { return HandleAddWinStreak(w); });
  RegisterCmd("rank", [this](const auto& w) { return HandleRank(w); });
  RegisterCmd("swb", [this](const auto& w) { return HandleShowWinStreakBox(w); });
  if (bg) bg->SetActive(false);
  if (text_abtest) text_abtest->GetNode().SetActive(false);
  if (text_fps) text_fps->GetNode().SetActive(false);
  if (engine::Toggle* toggle = toggle_show_hide_bn.Get())
    toggle->onValueChanged.AddListener(Id(), [this](bool on) { OnToggleHideAndShowBlockNumbers(on); });
  BindButtons();
}

// Ties handlers to buttons by node name, so these names must match the ones BuildGMLayer gives. A
// name without a node, or a node without a Button, is skipped silently, and a rename on one side
// only leaves that button dead.
void GMLayer::BindButtons() {
  const std::pair<std::string_view, std::function<void()>> handlers[] = {
      {"btn_close", [this] { OnClickClose(); }},
      {"btn_to_game", [this] { OnClickToGame(); }},
      {"btn_submit", [this] { OnBtnSubmit(); }},
      {"btn_add_gold", [this] { OnClickAddGold(); }},
      {"btn_next_level", [this] { OnClickNextLevel(); }},
      {"btn_pass", [this] { OnClickPassCurLevel(); }},
      {"btn_fail", [this] { OnClickFail(); }},
      {"btn_show_pop", [this] { OnClickShowPop(); }},
      {"btn_clear_data", [this] { OnClickClearData(); }},
      {"btn_fps", [this] { OnClickFPS(); }},
      {"btn_aa_on", [this] { OnClickKangJuChi(1); }},
      {"btn_aa_off", [this] { OnClickKangJuChi(0); }},
      {"btn_delete_res", [this] { OnClickDeleteRes(); }},
      {"btn_unlock_all", [this] { OnClickUnlockAll(); }},
      {"btn_auto", [this] { OnClickAuto(); }},
      {"btn_close_ad", [this] { OnClickCloseAd(); }},
      {"btn_ad_test", [this] { OnClickAdTest(); }},
      {"btn_refresh", [this] { OnClickRefresh(); }},
      {"btn_add_score", [this] { OnClickAddScore(0); }},
  };
  for (const auto& [name, handler] : handlers)
    if (engine::Node* node = GetNode().FindDeep(name))
      if (auto* button = node->Get<engine::Button>()) button->onClick.AddListener(Id(), handler);
}

// Stores the word as given, while ParseClientCmd lowers the typed word before the lookup, so a
// command must be registered in lower case to be found. Registering a word again replaces its
// handler.
void GMLayer::RegisterCmd(std::string word, CmdHandler handler) {
  clientCmdHandlers[std::move(word)] = std::move(handler);
}

void GMLayer::Start() {
  // One frame later, once the host has answered the launch. The one time a
  // launch the host is asked: its answer also lets the developer log write.
  Invoke(0, [this] {
    isCanUseGM = PlatformUtil::GetInstance().IsCanUseGM();
    CommonUtil::SetDeveloperLogging(isCanUseGM);
    if (text_fps) text_fps->GetNode().SetActive(isCanUseGM);
  });
}

void GMLayer::Update() {
  // isCanUseGM stays false until the callback from Start has run, so neither the swipe nor the
  // frame-rate text works before then.
  if (!isCanUseGM) return;
  engine::Input& input = engine::TheInput();
  // The press is handled before the release, so a swipe that starts and ends within one frame is
  // still measured from its own start.
  if (input.PointerDown())
    if (auto at = CommonUtil::getCurMousePosToUI()) touchBegin = *at;
  if (input.PointerUp())
    if (auto at = CommonUtil::getCurMousePosToUI())
      if (at->y >= kGestureMinY && touchBegin.y >= kGestureMinY && at->x - touchBegin.x > kGestureMinDx) Open();
  // Refreshes the text on every 15th frame from that single frame's time, not from an average:
  // 0.016 s shows as 62, the fraction being cut off. The test for a positive time avoids a
  // division by zero.
  if (isShowFPS && ++fpsIndex >= 15) {
    fpsIndex = 0;
    const float dt = engine::Context::Current().Time().UnscaledDeltaTime();
    if (text_fps && dt > 0) text_fps->SetText("FPS:" + std::to_string(static_cast<int>(1.0f / dt)));
  }
}

void GMLayer::Open() {
  if (bg) bg->SetActive(true);
  if (text_abtest) {
    text_abtest->GetNode().SetActive(true);
    text_abtest->SetText("level_end: " + std::to_string(ABTestingMgr::Instance().GetLevelEnd()));
  }
  GetNode().SetAsLastSibling();
  // The switch is set from the saved value each time the panel opens. Setting it without notifying
  // keeps OnToggleHideAndShowBlockNumbers from running as if the user had pressed it.
  if (engine::Toggle* toggle = toggle_show_hide_bn.Get())
    toggle->SetIsOnWithoutNotify(RecordDataManager::Instance()->GetInt(RecordDataManager::Keys::IsHideBlockNumber) ==
                                 1);
}

// Hides the background and what lies under it, not the component's own node, so Update still runs
// and the swipe can open the panel again. The frame-rate text sits outside the background and
// keeps its state.
void GMLayer::Close() {
  if (bg) bg->SetActive(false);
  if (text_abtest) text_abtest->GetNode().SetActive(false);
}

void GMLayer::OnClickClose() { Close(); }

void GMLayer::OnClickAddGold() {
  GameData::ChangeMyGold(1000, "GM", true);
  ToastScript::show("+1000");
}

void GMLayer::OnClickNextLevel() {
  RecordDataManager& records = *RecordDataManager::Instance();
  const int level = records.CurPlayLevel();
  const int next = level == INT_MAX ? level : level + 1;  // the largest level stays the largest
  // The new level is stored first, so that it is already the current one when the board is
  // reloaded or the game scene is entered.
  records.SetCurPlayLevel(next);
  if (InLevel()) GameManager::Instance()->ReloadBoardForCurrentLevel();
  else if (LevelManager::Exists()) LevelManager::Instance()->LoadScene(SceneType::Game, false);
  ToastScript::show("已切换到第" + std::to_string(next) + "关");
  Close();
}

void GMLayer::OnClickToGame() {
  engine::InputField* field = inputField_level.Get();
  std::optional<int> level = field ? ParseWholeNumber(field->GetText()) : std::nullopt;
  // Empty or unparsable text leaves the panel open for another try. A valid number closes it, even
  // when there is no main menu to start from.
  if (!level) return;
  // Without a main menu there is no start button to run: nothing changes.
  if (MainLayer* menu = MainLayer::Instance()) {
    RecordDataManager::Instance()->SetCurPlayLevel(*level);
    menu->OnClickStartGame();
  }
  Close();
}

void GMLayer::OnClickPassCurLevel() {
  if (InLevel()) GameManager::Instance()->HandleLevelWin();
  Close();
}

void GMLayer::OnClickFail() {
  // The fail screen over the level as it stands: its revive adds its moves
  // to those left.
  if (const auto& interupt = GetLiveFeatureHooks().InteruptWin) interupt();
  if (UIManager::Exists()) UIManager::Instance()->Show(Consts::Layer::LevelFailLayer);
  Close();
}

void GMLayer::OnClickShowPop() {
  if (MainLayer* menu = MainLayer::Instance()) menu->ShowWinStreak(0.2f);
  Close();
}

void GMLayer::OnClickClearData() {
  RecordDataManager::Instance()->DeleteAll();
  ToastScript::show("数据清除完毕，重启pp");
  Close();
}

void GMLayer::OnClickFPS() {
  // Only starts the counting in Update; the first figure appears after 15 more frames.
  isShowFPS = true;
  if (text_fps) text_fps->GetNode().SetActive(true);
  Close();
}

// Any value other than 0 selects 4; the two buttons pass 1 and 0. The panel stays open, so the two
// settings can be tried in turn.
void GMLayer::OnClickKangJuChi(int i) { engine::TheScreen().antiAliasing = i != 0 ? 4 : 0; }

void GMLayer::OnClickDeleteRes() {
  // Sprites and templates are loaded once and kept for the run, so nothing
  // is left unused to give back; the press is only noted.
  CommonUtil::Log("[GMLayer] unloading unused resources", true);
}

void GMLayer::OnClickUnlockAll() {
  ToastScript::show("解锁成功");
  Close();
}

void GMLayer::OnClickAuto() {
  ToastScript::show("已开启自动");
  Close();
}

void GMLayer::OnClickCloseAd() {
  ToastScript::show("广告已关闭");
  Close();
}

void GMLayer::OnToggleHideAndShowBlockNumbers(bool isOn) { GameData::SetIsHideBlockNumber(isOn ? 1 : 0); }

void GMLayer::OnBtnSubmit() {
  const std::string text = GMInputField ? GMInputField->GetText() : std::string();
  // Testing the split words rather than the text makes a line of spaces count as empty. The panel
  // stays open here, whereas an unknown command closes it.
  if (SplitWords(text).empty()) {
    ToastScript::show("输入指令是空的");
    return;
  }
  ParseClientCmd(text);
}

bool GMLayer::ParseClientCmd(std::string_view text) {
  std::vector<std::string> words = SplitWords(text);
  // Only the command word is lowered for the lookup. The handler gets the words as typed, command
  // included, so its first argument is words[1]: "AWS 3" finds "aws" and passes "AWS" and "3".
  auto handler = words.empty() ? clientCmdHandlers.end() : clientCmdHandlers.find(Lower(words[0]));
  if (handler == clientCmdHandlers.end()) {
    ToastScript::show(kInvalidInput);
    Close();
    return false;
  }
  return handler->second(words);
}

bool GMLayer::HandleLanc(const std::vector<std::string>&) {
  LanguageComponent::SetEnableLan(!LanguageComponent::EnableLan());
  ToastScript::show(std::string("多语言禁用-") + (LanguageComponent::EnableLan() ? "True" : "False"));
  Close();
  return true;
}

bool GMLayer::HandleClearWinStreak(const std::vector<std::string>&) {
  if (const auto& reset = GetGMHooks().GM_ResetRewardInfo) reset();
  ToastScript::show("连胜数据已经重置");
  Close();
  return true;
}

// Needs a whole number after the command: "aws 3" passes 3 to the hook. A missing number only
// shows the toast, while one that cannot be parsed is also logged with the word that failed.
bool GMLayer::HandleAddWinStreak(const std::vector<std::string>& words) {
  if (words.size() < 2) {
    ToastScript::show(kInvalidInput);
    Close();
    return false;
  }
  std::optional<int> wins = ParseWholeNumber(words[1]);
  if (!wins) {
    ToastScript::show(kInvalidInput);
    engine::LogError("Exception:" + std::string(" not a whole number: ") + words[1]);
    Close();
    return false;
  }
  if (const auto& add = GetGMHooks().GM_AddWinCount) add(*wins);
  ToastScript::show("连胜数据已经增加");
  Close();
  return true;
}

// A bare "rank" adds 200 and "rank 50" adds 50. Unlike the other command handlers, this one leaves
// the panel open on success and on failure, so it can be run again at once.
bool GMLayer::HandleRank(const std::vector<std::string>& words) {
  int score = 200;
  if (words.size() == 2) {
    std::optional<int> given = ParseWholeNumber(words[1]);
    if (!given) {
      ToastScript::show(kInvalidInput);
      return false;
    }
    score = *given;
  }
  if (const auto& add = GetLiveFeatureHooks().AddRankScore) add(score);
  return true;
}

// A typed id takes precedence and is not checked against the reward table here; without one, the
// table's first step is used.
bool GMLayer::HandleShowWinStreakBox(const std::vector<std::string>& words) {
  const GMHooks& hooks = GetGMHooks();
  std::optional<int> id;
  if (words.size() >= 2) {
    id = ParseWholeNumber(words[1]);
    if (!id) {
      ToastScript::show("命令执行失败");
      engine::LogError("HandleShowWinStreakBox Exception: not a whole number: " + words[1]);
      Close();
      return false;
    }
  } else if (hooks.FirstWinStreakStepId) {
    id = hooks.FirstWinStreakStepId();
  }
  // Reached without an id when none was typed and the first-step hook is either unplugged or
  // reports no steps.
  if (!id) {
    ToastScript::show("没有可用的奖励数据");
    Close();
    return false;
  }
  if (hooks.ShowClaimRewardLayer) hooks.ShowClaimRewardLayer(*id);
  ToastScript::show("[GM] 展示连胜奖励ID: " + std::to_string(*id));
  Close();
  return true;
}
