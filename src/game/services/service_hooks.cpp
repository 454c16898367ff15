/*
 * Keeps two callbacks in the Context, set by the upper layers and called by the services. Setting
 * one replaces the one before, and setting an empty function unplugs it.
 */
#include "game/services/service_hooks.h"

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace {

struct Hooks {
  std::function<bool()> mainLayerExists;
  std::function<void(const std::string&)> showToast;
};

Hooks& TheHooks() { return engine::Context::Current().Service<Hooks>(); }

}  // namespace

namespace ServiceHooks {

void SetMainLayerExists(std::function<bool()> exists) { TheHooks().mainLayerExists = std::move(exists); }

bool MainLayerExists() {
  // Looks the hooks up without creating them. Both the service and the function may be absent, and
  // calling an empty std::function would throw.
  auto* hooks = engine::Context::Current().FindService<Hooks>();
  return hooks && hooks->mainLayerExists && hooks->mainLayerExists();
}

void SetShowToast(std::function<void(const std::string&)> show) { TheHooks().showToast = std::move(show); }

void ShowToast(std::string_view text) {
  auto* hooks = engine::Context::Current().FindService<Hooks>();
  if (hooks && hooks->showToast) {
    hooks->showToast(std::string(text));
  } else {
    engine::LogInfo("[ServiceHooks] toast: " + std::string(text));
  }
}

}  // namespace ServiceHooks
