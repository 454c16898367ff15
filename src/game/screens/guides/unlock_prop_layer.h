// The booster unlock notice (layer UnlockPropLayer): presents a booster the
// first time it becomes available, with its icon, its name and what it does.
#pragma once

#include <any>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"

class UnlockPropLayer : public BaseLayer<UnlockPropLayer> {
  ENGINE_COMPONENT(UnlockPropLayer)

 public:
  engine::Handle<engine::UiImage> img_icon;     // the small icon beside the name
  engine::Handle<engine::UiImage> rewardImage;  // the big icon in the glow
  engine::Handle<engine::Text> text_name;
  engine::Handle<engine::Text> text_tip;
  engine::Handle<engine::Node> bg;  // the card the animations scale
  engine::Handle<engine::Button> btn_ok;
  int propType = 0;  // an ItemType value: 1 hammer, 2 bomb, 3 light ball

  // The boxed ItemType value; anything but an int does nothing, a value
  // other than 1..3 changes no content.
  void RefreshWithParms(const std::any& parms) override;
  void OnLanguageChanged() override;
  // Plays the close animation, then destroys the dialog and refreshes the
  // HUD's booster buttons. A second call does nothing.
  void OnClickOK();

 protected:
  void Initialize() override;

 private:
  void Refresh(int type);

  bool closing_ = false;
};

// The template "Prefabs/Layers/UnlockPropLayer".
void BuildUnlockPropLayer(engine::Node& root);
