// The profile dialog: the player's name, typed in a field of at most 12
// characters, and the avatar, one of a grid of round tiles. OK keeps both;
// the close button keeps neither.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "game/layers/base_layer.h"

// One avatar tile, named "<anything>_<number>". It can be chosen only when
// its number has an image.
class HeadIconItem : public engine::Component {
  ENGINE_COMPONENT(HeadIconItem)

 public:
  int index = 0;  // the avatar's number; 0 when the name holds none
  engine::Handle<engine::Toggle> toggle;
  engine::Handle<engine::Node> selectedFlag;  // follows the toggle

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SubscriptionId flagListener_ = 0;
};

class UserHeadLayer : public BaseLayer<UserHeadLayer> {
  ENGINE_COMPONENT(UserHeadLayer)

 public:
  static constexpr int MAX_NAME_LENGTH = 12;  // characters (code points), not bytes

  engine::Handle<engine::Button> okBtn, closeBtn, renameBtn;
  engine::Handle<engine::InputField> inputField;
  engine::Handle<engine::UiImage> headImg;  // the big avatar
  engine::Handle<engine::Node> itemsParent;
  std::vector<engine::Handle<HeadIconItem>> items;
  std::string originalName;  // the name last saved

  // Saves the avatar whose tile is on, then the name, then closes (an empty
  // name is refused, but the dialog still closes).
  void OnOkBtnClick();
  // Saves the name; an empty one is put back as it was, with a toast.
  void OnRenameBtnClick();
  // Closes without saving; with an empty field it puts the name back, with
  // a toast, and stays.
  void OnCloseBtnClick();

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // False, with the name put back and a toast, when the field is empty.
  bool Rename();
  engine::SubscriptionId okListener_ = 0, renameListener_ = 0, closeListener_ = 0;
  std::vector<engine::SubscriptionId> itemListeners_;
};
