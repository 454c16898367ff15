/*
 * Holds the parts of a layer that don't depend on its class: the Context's table of live layers by
 * type, and the language subscription that lasts from enable to disable.
 */
#include "game/layers/base_layer.h"

#include <unordered_map>

#include "engine/core/context.h"
#include "game/foundation/language_manager.h"
#include "game/layers/layer_manager.h"
#include "game/services/ad_android_util.h"

namespace {

struct LayerInstanceTable {
  std::unordered_map<std::type_index, engine::ObjectId> ids;
};

}  // namespace

namespace LayerInstances {

// Gives an empty id both when the table doesn't exist yet and when the type was never set; only
// Set creates the table.
engine::ObjectId Find(std::type_index type) {
  auto* table = engine::Context::Current().FindService<LayerInstanceTable>();
  if (!table) return {};
  auto it = table->ids.find(type);
  return it == table->ids.end() ? engine::ObjectId{} : it->second;
}

void Set(std::type_index type, engine::ObjectId id) {
  engine::Context::Current().Service<LayerInstanceTable>().ids[type] = id;
}

}  // namespace LayerInstances

void LayerComponent::NoteCreated() {
  layerId_ = LayerManager::LayerBeingMade();
  if (layerId_) LayerManager::NoteLayer(*layerId_, GetNode());
}

void LayerComponent::OnEnable() {
  // A duplicate is already marked for destruction by Awake, so it must not subscribe or touch the
  // banner. Its subscription stays 0, which OnDisable then skips.
  if (duplicate_) return;
  languageSubscription_ = LanguageManager::OnLanguageChanged().Subscribe(Id(), [this] { OnLanguageChanged(); });
  // The banner shows whenever a layer opens outside the main menu (the HUD
  // at each level start included).
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance(); ads && !LayerManager::IsLayerOpen(Consts::Layer::MainLayer))
    ads->UpdateBannerVisiable(true);
}

void LayerComponent::OnDisable() {
  if (languageSubscription_) LanguageManager::OnLanguageChanged().Unsubscribe(languageSubscription_);
  languageSubscription_ = 0;
}
