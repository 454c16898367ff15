// Tweens of UI values, on motion's getter/setter value tweens. Each targets
// the component it changes (KillTweensOf(component) stops it) and is linked
// to it, so destroying the component kills the tween first. Start values
// are read when the tween starts.
//
//   Fade(*maskGroup, 0, 0.2f).OnComplete([=] { mask->SetActive(false); });
//
// Keyframe clips animate UI values by these property names (clip.h):
//   "color"      the node's graphic's colour (r g b a)
//   "alpha"      the node's canvas group's alpha (x)
//   "fillAmount" the node's image's fill amount (x)
#pragma once

#include <glm/vec4.hpp>

#include "engine/motion/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Slider;
class UiImage;

Tween Fade(Graphic& graphic, float alpha, float duration);  // its colour's alpha
Tween ColorTo(Graphic& graphic, const glm::vec4& color, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween FillTo(UiImage& image, float amount, float duration);
// Raises the slider's onValueChanged as it goes.
Tween ValueTo(Slider& slider, float value, float duration);

// Adds the properties above to the Context's clip property registry. The UI
// service does it when it starts; calling it again changes nothing.
void RegisterUiClipProperties();

}  // namespace engine
