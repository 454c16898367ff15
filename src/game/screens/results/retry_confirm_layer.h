// The confirmation of a retry or of a return to the main menu, opened from
// the settings dialog. When a running win streak or a leaderboard place is
// at stake it takes a second press, and its tips say what would be lost.
// Once a confirmation is under way it ignores every further press.
#pragma once

#include <any>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"

// What a retry would cost, as flags.
enum class RetryInActivity { none = 0, winstreak = 1, rank = 2, All = 3 };
inline RetryInActivity operator|(RetryInActivity a, RetryInActivity b) {
  return static_cast<RetryInActivity>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RetryInActivity value, RetryInActivity flag) {
  return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

class RetryConfirmLayer : public BaseLayer<RetryConfirmLayer>, public IBackKeyHandler {
  ENGINE_COMPONENT(RetryConfirmLayer)

 public:
  bool isToMain = false;  // back-to-menu mode; else retry mode
  engine::Handle<engine::Text> text_heart, text_heartTime;
  glm::vec3 fullHeartPos{17, 0, 0};
  std::vector<engine::Handle<engine::Node>> tip_heart, tip_winstreak, tips1;
  std::vector<engine::Handle<engine::UiImage>> tips2;
  std::vector<engine::Handle<engine::Node>> tips2Rows;  // the rows holding tips2, shown with them
  engine::Handle<engine::Button> btn_retry, btn_main;
  std::vector<engine::Handle<engine::Button>> closeButtons;
  RetryInActivity retryInActivity = RetryInActivity::none;
  int need_close_count = 1;
  int cur_close_count = 0;
  bool isClickClose = false;

  // Opened with true: back-to-menu mode.
  void RefreshWithParms(const std::any& parms) override;
  void OnClickRetry();
  void OnClickToMain();
  // Back to the settings dialog.
  void OnClickClose();
  void OnBackKey() override { OnClickClose(); }

 protected:
  void Initialize() override;

 private:
  void Refresh();
  void RefreshStakes();
  void RefreshTips();
  void ShowModePanel();
  // The confirmation is complete: closes, then `after`.
  void Confirm(engine::Node* panel, std::function<void()> after);
};

// Logs "战斗失败，累计连胜清0" and ends the win streak, unless the level on
// the board has been won.
void InteruptWinStreak();
