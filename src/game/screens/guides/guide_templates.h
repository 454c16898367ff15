// Pieces the two guide dialogs' templates share, over the kit's theme.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace guide_kit {

inline constexpr float kFrameSize = 380;    // the picture's violet frame
inline constexpr float kPictureSize = 336;  // the picture (and video) inside it
inline constexpr float kGlowSize = 300;     // the booster notice's sunburst
inline constexpr float kRewardIconSize = 200;
inline constexpr float kNameIconSize = 64;

// A child that a layout column keeps at that height (a column that fills
// its width stretches it across; centre fixed-size boxes inside it).
engine::Node& FixedBox(engine::Node& parent, std::string name, glm::vec2 size);
// Shows the text of a language key and keeps the key on the text, so a
// later language change shows it again.
void ShowKey(engine::Text* text, std::string_view key);
// An image that keeps its sprite's proportions and takes no touches.
engine::UiImage& PictureImage(engine::Node& node, const engine::Sprite* sprite);

}  // namespace guide_kit
