// Toasts: a short message that rises over the top canvas for one second and
// is gone. Each toast is an object of its own, made from the template
// "Toast/Toast" (a child "Text" with a text), so two toasts at once are two.
#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

class ToastScript : public engine::Component {
  ENGINE_COMPONENT(ToastScript)

 public:
  static constexpr std::string_view TemplatePath = "Toast/Toast";
  static constexpr float RiseSeconds = 1;
  static constexpr float RiseTo = 200;  // local y it rises to, canvas units

  // Shows `text`. A toast that can't be made (no template, no top canvas)
  // logs "ToastScript.show异常：…" and shows nothing.
  static void show(std::string_view text);
};

// The toast template: a dark pill of white text, as tall as the text needs.
void BuildToast(engine::Node& root);
