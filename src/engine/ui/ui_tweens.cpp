/*
 * Builds tweens that read and write UI component values through handles, and registers named
 * properties that let clips drive some of the same values. The single-float tweens share one
 * helper, while the colour tween repeats its pattern with four-component values. The clip
 * accessors are given a node instead of a component, so they look the component up on each call,
 * and a lone float travels in the x of a vec4.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/context.h"
#include "engine/motion/clip.h"
#include "engine/motion/tween_values.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

// The tween of one float of a component.
template <class C, class Get, class Set>
Tween Of(C& component, float to, float duration, Get get, Set set) {
  // The lambdas can run long after this call returns, so they hold a handle and test it: with the
  // component gone, the getter gives 0 and the setter does nothing.
  Handle<C> h(&component);
  return TweenTo([h, get] { return h ? get(*h) : 0.0f; },
                 [h, set](float v) {
                   if (C* c = h.Get()) set(*c, v);
                 },
                 to, duration)
      .SetTarget(component.Id())
      .SetLink(component);
}

}  // namespace

Tween Fade(Graphic& graphic, float alpha, float duration) {
  return Of(
      graphic, alpha, duration, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); });
}

Tween ColorTo(Graphic& graphic, const glm::vec4& color, float duration) {
  Handle<Graphic> h(&graphic);
  // White is only the fallback for an empty handle, as 0 is in the float helper.
  return TweenTo([h] { return h ? h->Color() : glm::vec4(1); },
                 [h](const glm::vec4& c) {
                   if (Graphic* g = h.Get()) g->SetColor(c);
                 },
                 color, duration)
      .SetTarget(graphic.Id())
      .SetLink(graphic);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
  return Of(
      group, alpha, duration, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tween FillTo(UiImage& image, float amount, float duration) {
  return Of(
      image, amount, duration, [](UiImage& i) { return i.FillAmount(); },
      [](UiImage& i, float a) { i.SetFillAmount(a); });
}

Tween ValueTo(Slider& slider, float value, float duration) {
  return Of(
      slider, value, duration, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); });
}

void RegisterUiClipProperties() {
  ClipProperties& properties = TheClipProperties();
  // "fillAmount" is registered last, so finding it means that the other two are in place as well.
  // A property added below it would not be covered by this test.
  if (properties.Find("fillAmount")) return;
  properties.Register("color", {[](const Node& n) {
                                  const Graphic* g = n.Get<Graphic>();
                                  return g ? g->Color() : glm::vec4(1);
                                },
                                [](Node& n, const glm::vec4& c) {
                                  if (Graphic* g = n.Get<Graphic>()) g->SetColor(c);
                                }});
  // A node without a canvas group reads as alpha 1, and a write to it is ignored.
  properties.Register("alpha", {[](const Node& n) {
                                  const CanvasGroup* g = n.Get<CanvasGroup>();
                                  return glm::vec4(g ? g->Alpha() : 1, 0, 0, 0);
                                },
                                [](Node& n, const glm::vec4& v) {
                                  if (CanvasGroup* g = n.Get<CanvasGroup>()) g->SetAlpha(v.x);
                                }});
  // Without an image the amount reads as 0, not 1 as for alpha.
  properties.Register("fillAmount", {[](const Node& n) {
                                       const UiImage* i = n.Get<UiImage>();
                                       return glm::vec4(i ? i->FillAmount() : 0, 0, 0, 0);
                                     },
                                     [](Node& n, const glm::vec4& v) {
                                       if (UiImage* i = n.Get<UiImage>()) i->SetFillAmount(v.x);
                                     }});
}

}  // namespace engine
