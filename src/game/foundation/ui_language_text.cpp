/*
 * Fills a text from a language key and listens for language changes only between enable and
 * disable.
 */
#include "game/foundation/ui_language_text.h"

#include "engine/core/context.h"
#include "engine/scene/node.h"
#include "game/foundation/language_manager.h"

void UILanguageText::Awake() {
  // A text set beforehand wins, so the component may drive one on another object.
  if (!fontText) fontText = GetNode().Get<engine::Text>();
}

void UILanguageText::OnEnable() {
  subscription_ = LanguageManager::OnLanguageChanged().Subscribe(Id(), [this] { Refresh(); });
}

void UILanguageText::OnDisable() {
  LanguageManager::OnLanguageChanged().Unsubscribe(subscription_);
  subscription_ = 0;
}

void UILanguageText::Refresh() {
  if (key.empty() || !fontText) return;
  fontText->SetText(LanguageManager::GetValueByKey(key, ""));
}
