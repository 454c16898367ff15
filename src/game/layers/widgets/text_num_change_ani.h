// A number that counts to its new value (the coin counter): StartChange
// reads the integer its text shows and runs it linearly to the target.
#pragma once

#include <glm/vec3.hpp>

#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

class TextNumChangeAni : public engine::Component {
  ENGINE_COMPONENT(TextNumChangeAni)

 public:
  engine::Handle<engine::Text> textNum;  // found on this object when unset
  bool isStart = false;                  // counting
  glm::vec3 curValueVec3{0};             // the counted value, in x

  // From the integer shown now (0 when the text is no integer) to targetNum
  // over `time` seconds; the text shows the value cut to an integer each
  // frame, and the target once more at the end.
  void StartChange(int targetNum, float time);
  // A new target while counting: on from the value reached, in the time
  // left; shown at once when not counting.
  void Retarget(int targetNum);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(int value);
  engine::Tween tween_;
};
