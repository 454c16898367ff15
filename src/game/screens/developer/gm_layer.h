// The developer panel: hidden in the start scene, opened by a rightward
// swipe along the top of the screen where the host allows the developer
// features. Buttons for cheats and diagnostics, and a command line for the
// win streak, the leaderboard score and the text components.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/layers/base_layer.h"

// What the panel calls in the win-streak model and screen, which plug in
// here. Unplugged, the call does nothing.
struct GMHooks {
  // WinStreakRewardEntity.GM_ResetRewardInfo and GM_AddWinCount(n).
  std::function<void()> GM_ResetRewardInfo;
  std::function<void(int)> GM_AddWinCount;
  // WinStreakLayer.ShowClaimRewardLayer(id), and the first step's id of the
  // win-streak table (none without steps).
  std::function<void(int)> ShowClaimRewardLayer;
  std::function<std::optional<int>()> FirstWinStreakStepId;
};
GMHooks& GetGMHooks();

class GMLayer : public BaseLayer<GMLayer> {
  ENGINE_COMPONENT(GMLayer)

 public:
  using CmdHandler = std::function<bool(const std::vector<std::string>& words)>;
  static constexpr float kGestureMinY = 580;   // main-canvas units above its centre
  static constexpr float kGestureMinDx = 100;  // main-canvas units to the right

  // Template objects.
  engine::Handle<engine::Node> bg;
  engine::Handle<engine::Text> text_fps;
  engine::Handle<engine::Text> text_abtest;
  engine::Handle<engine::InputField> inputField_level;
  engine::Handle<engine::InputField> GMInputField;
  engine::Handle<engine::Toggle> toggle_show_hide_bn;

  bool IsOpen() const { return bg && bg->ActiveSelf(); }
  void Open();
  void Close();

  // Handlers.
  void OnClickClose();
  void OnClickAddGold();
  void OnClickNextLevel();
  void OnClickToGame();
  void OnClickPassCurLevel();
  void OnClickFail();
  void OnClickShowPop();
  void OnClickClearData();
  void OnClickFPS();
  void OnClickKangJuChi(int i);
  void OnClickDeleteRes();
  void OnClickUnlockAll();
  void OnClickAuto();
  void OnClickCloseAd();
  void OnClickAdTest() {}
  void OnClickRefresh() {}
  void OnClickAddScore(int) {}
  void OnToggleHideAndShowBlockNumbers(bool isOn);
  void OnBtnSubmit();

  // Runs one command line; false when it failed.
  bool ParseClientCmd(std::string_view text);

 protected:
  void Initialize() override;
  void Start() override;
  void Update() override;

 private:
  void RegisterCmd(std::string word, CmdHandler handler);
  void BindButtons();
  bool HandleLanc(const std::vector<std::string>& words);
  bool HandleClearWinStreak(const std::vector<std::string>& words);
  bool HandleAddWinStreak(const std::vector<std::string>& words);
  bool HandleRank(const std::vector<std::string>& words);
  bool HandleShowWinStreakBox(const std::vector<std::string>& words);

  std::map<std::string, CmdHandler> clientCmdHandlers;
  bool isCanUseGM = false;
  bool isShowFPS = false;
  int fpsIndex = 0;
  glm::vec2 touchBegin{0, 0};
};

// A whole number that fits an int, or none: "12", "-3", "+4"; not "1.5",
// "12a", "" or one past the largest int.
std::optional<int> ParseWholeNumber(std::string_view text);

// The panel's template, "Prefabs/Layers/GMLayer": its own canvas over all
// the others, so it never counts as an open layer.
void BuildGMLayer(engine::Node& root);
inline constexpr std::string_view kGMLayerTemplatePath = "Prefabs/Layers/GMLayer";
