// The out-of-moves dialog, over the HUD: five more moves for a rewarded
// advertisement or for 500 coins, else the level is replayed, with a warning
// first when a running win streak would be lost. Once it is closing it
// ignores every press and the back key, so nothing is paid or replayed
// twice; a revive only ever goes to the attempt it was asked for, and its
// coins are taken only together with the moves. One revive at a time: the
// coins are refused from the press that asks for an advertisement until
// its answer has come.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/layers/base_layer.h"

class GameManager;

class LevelFailLayer : public BaseLayer<LevelFailLayer>, public IBackKeyHandler {
  ENGINE_COMPONENT(LevelFailLayer)

 public:
  static constexpr int ReviveExtraMoves = 5;
  static constexpr int ReviveGoldCost = 500;

  // Set by the template.
  engine::Handle<engine::Node> failFlag;       // the plain out-of-moves content
  engine::Handle<engine::Node> winStreakFlag;  // the win-streak warning
  engine::Handle<engine::Button> btn_ad, btn_gold, btn_close, btn_home;
  bool _winStreakFlagShown = false;

  // Revive for an advertisement.
  void OnClickAd();
  // Revive for 500 coins; a toast when there are too few.
  void OnClickGold();
  // Replay the level (the first press may only warn about the streak).
  void OnClickClose2();
  // Leave to the main menu.
  void ToMain();
  void OnBackKey() override { OnClickClose2(); }

  bool IsClosing() const { return closing_; }

 protected:
  void Initialize() override;

 private:
  // The failed attempt this dialog was opened for.
  struct Attempt {
    engine::ObjectId controller;
    int level = 0;
    double startedAt = 0;
  };
  static Attempt CurrentAttempt();
  // The attempt is still the one on the board: not left, replayed,
  // rebuilt or won.
  bool IsOwnAttempt() const;
  void OnAdRewarded();
  // Closes the dialog and adds the moves; `pay` runs with them, and
  // neither does when the attempt has ended meanwhile.
  void Revive(std::function<void()> pay = {});
  engine::Node* Panel() const;

  Attempt attempt_;
  bool closing_ = false;
  bool adReviveUnderWay_ = false;
};
