#include "game/app/register_game.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/context.h"
#include "engine/graphics/texture.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "engine/storage/preference_store.h"
#include "game/app/launch_script.h"
#include "game/app/live_features.h"
#include "game/app/scenes.h"
#include "game/foundation/atlas_util.h"
#include "game/foundation/config_entity.h"
#include "game/foundation/language_entity.h"
#include "game/foundation/record_cipher.h"
#include "game/foundation/record_data_manager.h"
#include "game/foundation/table_preload.h"
#include "game/layers/kit/sprites.h"
#include "game/layers/kit/theme.h"
#include "game/layers/layer_manager.h"
#include "game/layers/toast_script.h"
#include "game/services/service_hooks.h"

void RegisterGame(engine::Context& context, RecordWriter& writeRecord, RecordReader& readRecord) {
  // Before the first scene loads its art, and again whenever the screen
  // changes size.
  auto fitArt = [] {
    const engine::Screen& screen = engine::TheScreen();
    engine::SetHalfSizeArt(HalfSizeArtFits(screen.width, screen.height));
  };
  fitArt();
  context.OnPhase(engine::Phase::Layout, fitArt);
  // Every table is read first: one that is missing or malformed throws a
  // TableError naming the file and the place, before any record is written.
  // Naming the tables here also keeps their loaders in the program, which a
  // static library would otherwise leave out while nothing else uses them.
  PreloadTable<ConfigEntity>();
  PreloadTable<LanguageEntity>();
  PreloadTables();
  engine::World& world = engine::TheWorld();
  RegisterScenes(world);
  RegisterTemplates(world);
  PlugLaunchCanvases();
  PlugLiveFeatures();
  ServiceHooks::SetMainLayerExists([] { return LayerManager::IsLayerOpen(Consts::Layer::MainLayer); });
  ServiceHooks::SetShowToast([](const std::string& text) { ToastScript::show(text); });

  writeRecord = [](engine::PreferenceStore& store, std::string_view key, std::string_view text) {
    store.SetString(key, RecordCipher::Encode(text, RecordDataManager::SecretKey()));
  };
  readRecord = [](engine::PreferenceStore& store, std::string_view key) -> std::optional<std::string> {
    if (!store.HasKey(key)) return std::nullopt;
    const std::string stored = store.GetString(key);
    if (std::optional<std::string> text = RecordCipher::Decode(stored, RecordDataManager::SecretKey())) return text;
    return stored;  // a plain value, as the records fall back to
  };
}

bool HalfSizeArtFits(int width, int height) {
  const float scale = std::min(width / theme::kDesignWidth, height / theme::kDesignHeight);
  return scale <= 1.001f;
}

std::vector<std::string_view> ImagesToDecodeAhead() { return {kit::kUiAtlasPath, AtlasUtil::kGameAtlasPath}; }
