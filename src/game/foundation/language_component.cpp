/*
 * Writes the text for a key into a text component, with Refresh as the one path for both the start
 * and language changes. Awake subscribes and OnDestroy unsubscribes with the id kept in between.
 * The on/off switch lives in the Context and is shared by all instances, and Refresh consults it
 * on each call.
 */
#include "game/foundation/language_component.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/foundation/language_manager.h"

namespace {

struct LanguageSwitch {
  bool enableLan = true;
};

// The pattern with {0}, {1}, ... filled; a pattern that does not match its
// arguments is a fault of the table: logged, and the pattern shown as it is.
std::string Filled(const std::string& pattern, const std::vector<std::string>& args) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const std::string& arg : args) store.push_back(arg);
  try {
    // "Level {0}" with "7" gives "Level 7"; "Level {1}" with that one argument throws and is shown
    // unchanged.
    return fmt::vformat(pattern, store);
  } catch (const fmt::format_error& error) {
    engine::LogError("[LanguageComponent] 格式错误：" + pattern + ": " + error.what());
    return pattern;
  }
}

}  // namespace

bool LanguageComponent::EnableLan() {
  auto* flag = engine::Context::Current().FindService<LanguageSwitch>();
  // No switch stored yet counts as on.
  return !flag || flag->enableLan;
}

void LanguageComponent::SetEnableLan(bool enabled) {
  // Only the flag changes: after switching on again, texts stay as they are until their next
  // Refresh.
  engine::Context::Current().Service<LanguageSwitch>().enableLan = enabled;
}

void LanguageComponent::Awake() {
  if (!text) text = GetNode().Get<engine::Text>();
  subscription_ = LanguageManager::OnLanguageChanged().Subscribe(Id(), [this] { Refresh(); });
}

void LanguageComponent::OnDestroy() { LanguageManager::OnLanguageChanged().Unsubscribe(subscription_); }

void LanguageComponent::Refresh() {
  if (!EnableLan() || key.empty()) return;
  if (!text) text = GetNode().Get<engine::Text>();
  if (!text) return;
  const std::string own = LanguageManager::GetValueByKey(key, "");
  if (extra.empty()) {
    // Set without formatting, so braces in the text stay literal.
    text->SetText(own);
  } else if (reverse_extra) {
    // Tested first, so reverse_extra wins when both flags are set; entries after extra[0] are
    // ignored.
    text->SetText(Filled(extra[0], {own}));
  } else if (extraIsKey) {
    text->SetText(Filled(own, {LanguageManager::GetValueByKey(extra[0], "")}));
  } else {
    text->SetText(Filled(own, extra));
  }
}
