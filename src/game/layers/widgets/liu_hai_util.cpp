/*
 * Moves its node down once, in Awake, by the screen height outside the safe area.
 */
#include "game/layers/widgets/liu_hai_util.h"

#include "engine/scene/node.h"
#include "engine/scene/screen.h"

void LiuHaiUtil::Awake() {
  const engine::Screen& screen = engine::TheScreen();
  if (screen.height <= 0) return;
  const float height = static_cast<float>(screen.height);
  // A 2400-pixel screen with a 2280-pixel safe area gives 120 * 1560 / 2400 = 78 units.
  const float inset = (height - screen.safeArea.height) * kReferenceHeight / height;
  if (inset <= 0) return;
  glm::vec3 position = GetNode().LocalPosition();
  position.y -= inset;
  GetNode().SetLocalPosition(position);
}
