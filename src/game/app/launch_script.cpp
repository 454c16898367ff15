/*
 * Supplies the canvases to the layer and pointer code, applies the launch settings and drives the
 * repeated daily-reset check. The canvas sources are callbacks that look LaunchScript up at each
 * call, so they can be plugged before the start scene has made it. Initialize does the record
 * keeping, Start the first reset check and the display setup, and Update only counts time.
 */
#include "game/app/launch_script.h"

#include <locale>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/motion/tween.h"
#include "engine/scene/screen.h"
#include "game/foundation/common_util.h"
#include "game/foundation/number_text.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/layer_manager.h"
#include "game/progress/game_data.h"
#include "game/screens/flow/entry_flow_controller.h"
#include "game/services/ad_android_util.h"
#include "game/services/platform_util.h"

void PlugLaunchCanvases() {
  LayerManager::SetCanvasSource([]() -> std::optional<LayerCanvases> {
    if (!LaunchScript::Exists()) return std::nullopt;
    const LaunchScript& launch = *LaunchScript::Instance();
    // The scene builder fills these handles after it adds the component, so a returned struct can
    // still hold null canvases.
    return LayerCanvases{launch.canvas.Get(), launch.canvas_top.Get(), launch.canvas_screenWidth.Get()};
  });
  CommonUtil::SetMainCanvasSource([]() -> engine::Node* {
    if (!LaunchScript::Exists()) return nullptr;
    engine::Canvas* canvas = LaunchScript::Instance()->canvas.Get();
    return canvas ? &canvas->GetNode() : nullptr;
  });
}

void LaunchScript::Initialize() {
  engine::Screen& screen = engine::TheScreen();
  screen.multiTouch = false;
  screen.neverSleep = true;
  // Numbers and dates stored as text are written the same whatever the
  // device's language: the classic locale formats as en-US does.
  std::locale::global(std::locale::classic());
  RecordDataManager& records = *RecordDataManager::Instance();
  records.SetOpenCount(SaturatingAdd(records.OpenCount(), 1));
  GameData::SetFirstOpenTime();
}

void LaunchScript::Start() {
  GameData::CheckDailyReset();
  // Asked for its cache; anti-aliasing is off whatever the answer.
  PlatformUtil::GetInstance().GetTotalRam();
  engine::Screen& screen = engine::TheScreen();
  screen.antiAliasing = 0;
  screen.vSyncCount = 0;
  screen.targetFrameRate = 60;
  engine::SetTweenCapacity(1250, 50);
  if (AdAndroidUtil* ads = AdAndroidUtil::s_instance()) ads->CallAdjustAttributionNetwork();
  EntryFlowController::AttachToGameLoadLayer();
}

void LaunchScript::Update() {
  cur_sec_time += engine::Context::Current().Time().DeltaTime();
  // At most one tick is counted a frame: steps of 0.4 s tick at 1.2 s, and a single 5 s frame also
  // counts as one.
  if (cur_sec_time > 1.0f) {
    cur_sec_time = 0;  // the excess is dropped
    cur_min_time += 1.0f;
  }
  // The test is strict, so 60 ticks don't pass it and the 61st does.
  if (cur_min_time > 60.0f) {
    cur_min_time = 0;
    GameData::CheckDailyReset();
  }
}
