// The win-streak rules popup. With show_tutorial set it reveals its pages
// one after another, input off meanwhile; otherwise it just pops open. Its
// buttons close it.
// OnCloseCallBack runs once it has closed; the opener clears both statics.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"

class WinStreakTipLayer : public engine::Component {
  ENGINE_COMPONENT(WinStreakTipLayer)

 public:
  std::vector<engine::Handle<engine::Node>> lst_tutorial_steps;  // the pages
  std::vector<float> lst_inteval_time;                           // seconds each page stays before the next
  bool useTest = true;
  engine::Handle<engine::Button> closeBtn, closeCross;

  static bool& show_tutorial();
  static std::function<void()>& OnCloseCallBack();

  // Once: a second press while it closes does nothing.
  void OnClickClose();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CoReveal();
  bool closing_ = false;
  bool inputHeld_ = false;
};
