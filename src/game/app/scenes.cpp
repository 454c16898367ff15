#include "game/app/scenes.h"

#include <string>

#include "engine/scene/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "game/app/launch_script.h"
#include "game/foundation/consts.h"
#include "game/foundation/object_pool.h"
#include "game/layers/audio_script.h"
#include "game/layers/kit/backdrop.h"
#include "game/layers/kit/theme.h"
#include "game/layers/layer_manager.h"
#include "game/layers/toast_script.h"
#include "game/layers/ui_manager.h"
#include "game/puzzle/templates/puzzle_templates.h"
#include "game/screens/developer/gm_layer.h"
#include "game/screens/flow/level_manager.h"
#include "game/screens/screen_templates.h"
#include "game/services/service_objects.h"

namespace {

constexpr int kSoundChannels = 6;

engine::Node& AddCanvas(engine::World& world, std::string name, int order, float maxAspect) {
  engine::Node& node = world.CreateNode(std::move(name));
  node.Add<engine::Canvas>().SetSortOrder(order);
  auto& scaler = node.Add<engine::CanvasScaler>();
  scaler.referenceResolution = {theme::kDesignWidth, theme::kDesignHeight};
  scaler.screenMatchMode = engine::ScreenMatchMode::Expand;
  scaler.maxAspect = maxAspect;
  node.Add<engine::GraphicRaycaster>();
  return node;
}

void AddAudio(engine::Node& parent) {
  engine::Node& audio = parent.AddChild("AudioScript");
  audio.AddChild(std::string(AudioScript::MusicNodeName)).Add<engine::AudioSource>().SetMusic(true);
  engine::Node& sound = audio.AddChild(std::string(AudioScript::SoundNodeName));
  for (int i = 0; i < kSoundChannels; ++i) sound.AddChild("Channel" + std::to_string(i)).Add<engine::AudioSource>();
  audio.Add<AudioScript>();
}

}  // namespace

void BuildStartScene(engine::Scene&) {
  engine::World& world = engine::TheWorld();

  // Drawn first: it clears to the dusk colour and lays the backdrop, and the
  // board's camera draws over it.
  engine::Node& camera = world.CreateNode("UICamera");
  camera.SetLayer(kBackdropNodeLayer);
  auto& cam = camera.Add<engine::Camera>();
  cam.depth = -100;
  cam.clearColor = theme::Color(theme::kBackdropTop);
  cam.cullingMask = 1u << kBackdropNodeLayer;
  camera.Add<kit::Backdrop>();

  world.CreateNode("EventSystem").Add<engine::EventSystem>();
  engine::Node& normal = AddCanvas(world, "Canvas", kNormalCanvasOrder, 0.75f);
  engine::Node& screenWidth = AddCanvas(world, "Canvas_ScreenWidth", kScreenWidthCanvasOrder, 0);
  engine::Node& top = AddCanvas(world, "Canvas_Top", kTopCanvasOrder, 0.75f);

  // The managers live as long as the start scene, which is the whole run.
  // Under one root, they stay where they are when the scene wakes.
  engine::Node& managers = world.CreateNode("Managers");
  managers.AddChild("UIManager").Add<UIManager>();
  managers.AddChild("LevelManager").Add<LevelManager>();
  managers.AddChild("ObjectPool").Add<ObjectPool>();
  AddAudio(managers);

  auto& launch = world.CreateNode("LaunchScript").Add<LaunchScript>();
  launch.canvas = normal.Get<engine::Canvas>();
  launch.canvas_top = &top;
  launch.canvas_screenWidth = &screenWidth;

  // The developer panel, hidden, on a canvas of its own.
  if (world.HasTemplate(std::string(kGMLayerTemplatePath))) world.Instantiate(std::string(kGMLayerTemplatePath));

  // Last: the message receiver moves itself out of the scene as it wakes.
  AddServiceObjects(world);

  // At launch the loading bar fills over the start scene.
  const std::string loadingBar = Consts::LayerTemplatePath(Consts::Layer::GameLoadLayer);
  if (world.HasTemplate(loadingBar))
    if (engine::Node* bar = world.Instantiate(loadingBar, &normal))
      LayerManager::NoteLayer(Consts::Layer::GameLoadLayer, *bar);
}

void BuildGameScene(engine::Scene& scene) {
  // Level play: the level controller, the board generator and the tap
  // ray-caster live here, exactly as long as the scene.
  BuildPuzzleScene(scene);
}

void RegisterScenes(engine::World& world) {
  world.RegisterScene(kStartSceneBuildIndex, "Start", BuildStartScene);
  world.RegisterScene(kGameSceneBuildIndex, "Game", BuildGameScene);
}

void RegisterTemplates(engine::World& world) {
  world.RegisterTemplate(std::string(ToastScript::TemplatePath), BuildToast);
  RegisterPuzzleTemplates(world);
  RegisterScreenTemplates(world);
}
