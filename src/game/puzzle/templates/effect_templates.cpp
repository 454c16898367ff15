// The board's effects, pooled by path under "Prefabs/Effects/": the trail
// that runs down a clearing run and the burst at its end, wood chips, and
// the three boosters (a hammer that swings down, a bomb that swells and
// bursts into fire, a ball of light). Each ends by itself; the pool takes
// it back after its duration.
#include <memory>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/motion/animator.h"
#include "engine/motion/particles.h"
#include "engine/scene/world.h"
#include "game/puzzle/scene/piece_look.h"
#include "game/puzzle/templates/puzzle_templates.h"

namespace {

using engine::ColorFromHex;
using engine::MinMaxCurve;
using engine::MinMaxGradient;

// The settings of one particle system, with defaults for a short additive burst. Builders fill it
// with designated initializers, which C++ requires in declaration order, so moving a field here
// breaks the calls below. A field left out keeps its default: an effect that wants no burst has to
// say count = 0, or it gets 16 particles.
struct FxSpec {
  const char* sprite = "fx_dot";
  float duration = 0.5f;
  bool looping = false;
  MinMaxCurve lifetime = MinMaxCurve::Between(0.3f, 0.5f);
  MinMaxCurve speed = MinMaxCurve::Between(1.5f, 3);
  MinMaxCurve size = MinMaxCurve::Between(0.08f, 0.16f);
  MinMaxCurve delay = 0;
  MinMaxGradient color = MinMaxGradient(glm::vec4(1));
  float gravity = 0;
  float rate = 0;
  int count = 16;
  engine::ParticleShape::Type shape = engine::ParticleShape::Type::Sphere;
  float radius = 0.15f;
  engine::BlendMode blend = engine::BlendMode::Additive;
  bool shrink = true;
  engine::SimulationSpace space = engine::SimulationSpace::World;
};

// Adds a particle system and its renderer to the node and copies the spec into them. The spec is
// not kept, so a temporary is fine. The returned system lets a caller adjust it further.
engine::ParticleSystem& AddParticles(engine::Node& node, const FxSpec& b) {
  auto& system = node.Add<engine::ParticleSystem>();
  system.duration = b.duration;
  system.looping = b.looping;
  system.startDelay = b.delay;
  system.startLifetime = b.lifetime;
  system.startSpeed = b.speed;
  system.startSize = b.size;
  system.startRotation = MinMaxCurve::Between(0, 360);
  system.startColor = b.color;
  system.gravityModifier = b.gravity;
  system.rateOverTime = b.rate;
  // One burst at time 0. With a count of 0 the burst list is left alone and the particles come
  // from the rate.
  if (b.count > 0) system.bursts = {{0, b.count}};
  system.shape.type = b.shape;
  system.shape.radius = b.radius;
  system.simulationSpace = b.space;
  // Size falls in a straight line to nothing, so halfway through its life a particle has half its
  // start size.
  if (b.shrink) {
    system.hasSizeOverLifetime = true;
    system.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
  }
  system.hasColorOverLifetime = true;
  // Opaque for the first 70% of life, then fading to clear: a particle that lives 0.5 s starts to
  // fade at 0.35 s. This applies with or without shrinking.
  system.colorOverLifetime = engine::Gradient({{0, glm::vec4(1)}, {0.7f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}});
  auto& renderer = node.Add<engine::ParticleRenderer>();
  renderer.blend = b.blend;
  // When the atlas has no such sprite, the renderer keeps the one it started with.
  if (const engine::Sprite* sprite = PieceLook::AtlasSprite(b.sprite)) renderer.SetSprite(*sprite);
  return system;
}

// Wraps a clip in a controller whose single state bears the clip's name. The clip must not be
// null, since its name is read here; the controller then shares ownership of it.
std::shared_ptr<engine::AnimatorController> OneClip(std::shared_ptr<engine::Clip> clip) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states.push_back({clip->name, clip, 1});
  return controller;
}

// Emits steadily and loops. World-space particles stay where they were born as the node moves on,
// which draws the streak. At 70 a second and a mean life of 0.35 s, about 25 are alive at once.
void Trail(engine::Node& root) {
  AddParticles(root, {.sprite = "fx_spark",
                      .duration = 1,
                      .looping = true,
                      .lifetime = MinMaxCurve::Between(0.25f, 0.45f),
                      .speed = MinMaxCurve::Between(0.2f, 0.6f),
                      .size = MinMaxCurve::Between(0.1f, 0.2f),
                      .color = MinMaxGradient::Between(ColorFromHex(0xFFF4DC), ColorFromHex(0xFFB92E)),
                      .rate = 70,
                      .count = 0,
                      .radius = 0.3f});
}

void BurstFx(engine::Node& root) {
  AddParticles(root, {.sprite = "fx_spark",
                      .duration = 0.5f,
                      .size = MinMaxCurve::Between(0.14f, 0.26f),
                      .color = MinMaxGradient::Between(ColorFromHex(0xFFF4DC), ColorFromHex(0xFFB92E)),
                      .count = 20,
                      .radius = 0.2f});
  // The ring has its own node because it needs a second system with other settings. A fixed life
  // and a narrow speed range keep its dots together: they travel between 2.5 × 0.35 ≈ 0.88 and 3.2
  // × 0.35 = 1.12 units.
  engine::Node& ring = root.AddChild("ring");
  AddParticles(ring, {.sprite = "fx_dot",
                      .duration = 0.4f,
                      .lifetime = 0.35f,
                      .speed = MinMaxCurve::Between(2.5f, 3.2f),
                      .size = MinMaxCurve::Between(0.05f, 0.09f),
                      .color = MinMaxGradient(ColorFromHex(0xFFFFFF)),
                      .count = 24,
                      .shape = engine::ParticleShape::Type::Circle,
                      .radius = 0.05f});
}

// Alpha blending keeps the chips brown, where the additive default would turn them into light.
// They fall under gravity and hold their size, so only the fade removes them.
void WoodChips(engine::Node& root) {
  AddParticles(root, {.sprite = "fx_chip",
                      .duration = 0.6f,
                      .lifetime = MinMaxCurve::Between(0.45f, 0.7f),
                      .speed = MinMaxCurve::Between(1.5f, 3),
                      .size = MinMaxCurve::Between(0.08f, 0.15f),
                      .color = MinMaxGradient::Between(ColorFromHex(0xC58A4E), ColorFromHex(0x8A5A2E)),
                      .gravity = 0.8f,
                      .count = 16,
                      .blend = engine::BlendMode::Alpha,
                      .shrink = false});
}

void Hammer(engine::Node& root) {
  const PieceLook::Meshes& meshes = PieceLook::GetMeshes();
  // Handle and head hang off this pivot, both offset along negative x, so turning the pivot about
  // z swings them as one. The clip finds the node by the name "swing"; rename both together.
  engine::Node& pivot = root.AddChild("swing");
  engine::Node& handle = pivot.AddChild("handle");
  handle.SetLocalPosition({-0.45f, 0, 0});
  auto& h = handle.Add<engine::MeshRenderer>();
  h.mesh = meshes.twig;
  h.tint = ColorFromHex(0xC58A4E);
  handle.SetLocalScale({3.0f, 1.6f, 1.3f});
  engine::Node& head = pivot.AddChild("head");
  head.SetLocalPosition({-0.95f, 0, 0});
  head.SetLocalEulerAngles({0, 0, 90});
  auto& hr = head.Add<engine::MeshRenderer>();
  hr.mesh = meshes.twig;
  hr.tint = ColorFromHex(0xF0384A);
  head.SetLocalScale({1.4f, 5.0f, 4.0f});
  // Raised, then down onto the pile, a bounce, and gone.
  auto clip = std::make_shared<engine::Clip>();
  clip->name = "swing";
  clip->length = 0.6f;
  // With the head 0.95 out along negative x, -70° holds it about 0.89 above the pivot and 25°
  // brings it about 0.40 below at 0.22 s. It then rebounds to 12° and settles at 18°.
  clip->SetCurve("swing", "localEulerAngles.z",
                 engine::AnimationCurve({{0, -70, 0, 0}, {0.22f, 25, 0, 0}, {0.3f, 12, 0, 0}, {0.6f, 18, 0, 0}}));
  // Full size until 0.45 s, then down to zero exactly at the clip's end. Scaling the pivot shrinks
  // handle and head together.
  for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
    clip->SetCurve("swing", axis, engine::AnimationCurve({{0, 1, 0, 0}, {0.45f, 1, 0, 0}, {0.6f, 0, 0, 0}}));
  root.Add<engine::Animator>().controller = OneClip(clip);
  // A child of the root, not of the pivot, so the dust neither turns nor shrinks with the hammer.
  // Its 0.22 s delay matches the key where the swing reaches its lowest point; change the two
  // together.
  engine::Node& dust = root.AddChild("dust");
  dust.SetLocalPosition({0, -1.2f, 0});
  AddParticles(dust, {.sprite = "fx_dot",
                      .duration = 0.3f,
                      .lifetime = MinMaxCurve::Between(0.2f, 0.35f),
                      .speed = MinMaxCurve::Between(1.5f, 2.5f),
                      .delay = 0.22f,
                      .color = MinMaxGradient(ColorFromHex(0xFFF4DC)),
                      .count = 18,
                      .shape = engine::ParticleShape::Type::Circle,
                      .radius = 0.1f});
}

void Bomb(engine::Node& root) {
  engine::Node& body = root.AddChild("body");
  auto& b = body.Add<engine::MeshRenderer>();
  b.mesh = PieceLook::GetMeshes().cork;
  b.tint = ColorFromHex(0x3B1D6E);
  // The clip below writes the same scale with absolute values, not factors of 5, so this one holds
  // only until the animation first applies.
  body.SetLocalScale(5);
  auto clip = std::make_shared<engine::Clip>();
  clip->name = "fuse";
  clip->length = 0.6f;
  // Swells from 3 to 5, eases back to 4.4, jumps to 6 and collapses to 0 in the last 0.05 s. The
  // same keys on all three axes keep the shape undistorted.
  for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
    clip->SetCurve(
        "body", axis,
        engine::AnimationCurve({{0, 3, 0, 0}, {0.2f, 5, 0, 0}, {0.4f, 4.4f, 0, 0}, {0.55f, 6, 0, 0}, {0.6f, 0, 0, 0}}));
  root.Add<engine::Animator>().controller = OneClip(clip);
  // Kept beside the body, not under it, so the swelling does not carry over to the sparks.
  // Emission runs for 0.5 s at 40 a second, about 20 sparks, and the last are gone by 0.7 s.
  engine::Node& fuse = root.AddChild("fuse");
  fuse.SetLocalPosition({0, 0.2f, 0});
  AddParticles(fuse, {.sprite = "fx_spark",
                      .duration = 0.5f,
                      .looping = false,
                      .lifetime = 0.2f,
                      .speed = MinMaxCurve::Between(0.5f, 1.2f),
                      .color = MinMaxGradient::Between(ColorFromHex(0xFFB92E), ColorFromHex(0xFFF4DC)),
                      .rate = 40,
                      .count = 0,
                      .radius = 0.03f});
}

// Two bursts start together: large dots on the root for the fire, and smaller sparks on a child.
void BombFire(engine::Node& root) {
  AddParticles(root, {.sprite = "fx_dot",
                      .duration = 0.3f,
                      .lifetime = MinMaxCurve::Between(0.3f, 0.5f),
                      .speed = MinMaxCurve::Between(2.5f, 4.5f),
                      .size = MinMaxCurve::Between(0.2f, 0.4f),
                      .color = MinMaxGradient::Between(ColorFromHex(0xFF8A1F), ColorFromHex(0xF0384A)),
                      .count = 30,
                      .radius = 0.25f});
  // Sparks are faster and can live longer than the fire, up to 5 × 0.6 = 3 units of travel against
  // 4.5 × 0.5 = 2.25, so some fly out past it while gravity bends their paths.
  engine::Node& sparks = root.AddChild("sparks");
  AddParticles(sparks, {.sprite = "fx_spark",
                        .duration = 0.3f,
                        .lifetime = MinMaxCurve::Between(0.3f, 0.6f),
                        .speed = MinMaxCurve::Between(3, 5),
                        .color = MinMaxGradient::Between(ColorFromHex(0xFFB92E), ColorFromHex(0xFFF4DC)),
                        .gravity = 0.4f,
                        .count = 24});
}

// Two systems share one centre, 0.6 above the root; move both positions together. The core's
// particles drift only 0.2 × 0.25 = 0.05 units, so the overlapping additive dots read as one
// steady glow.
void LightBall(engine::Node& root) {
  engine::Node& core = root.AddChild("core");
  core.SetLocalPosition({0, 0.6f, 0});
  AddParticles(core, {.sprite = "fx_dot",
                      .duration = 0.6f,
                      .lifetime = 0.25f,
                      .speed = 0.2f,
                      .size = MinMaxCurve::Between(0.5f, 0.8f),
                      .color = MinMaxGradient::Between(ColorFromHex(0x9AD8FF), ColorFromHex(0xFFF4DC)),
                      .rate = 40,
                      .count = 4,
                      .radius = 0.05f});
  // The loose sparks around the core: 12 at once, then 50 a second for 0.6 s, about 42 in all.
  // They travel between 0.3 and 1.25 units.
  engine::Node& swirl = root.AddChild("swirl");
  swirl.SetLocalPosition({0, 0.6f, 0});
  AddParticles(swirl, {.sprite = "fx_spark",
                       .duration = 0.6f,
                       .lifetime = MinMaxCurve::Between(0.3f, 0.5f),
                       .speed = MinMaxCurve::Between(1, 2.5f),
                       .color = MinMaxGradient::Between(ColorFromHex(0x9AD8FF), ColorFromHex(0xFFFFFF)),
                       .rate = 50,
                       .count = 12,
                       .radius = 0.3f});
}

}  // namespace

// The builders are local to this file, so other code reaches them only through these path strings,
// which must match what callers ask for. The functions themselves are handed over, not finished
// nodes.
void RegisterEffectTemplates(engine::World& world) {
  world.RegisterTemplate("Prefabs/Effects/EF_xiaochu1", Trail);
  world.RegisterTemplate("Prefabs/Effects/EF_xiaochu2", BurstFx);
  world.RegisterTemplate("Prefabs/Effects/Woodblock_suipian", WoodChips);
  world.RegisterTemplate("Prefabs/Effects/chuizi", Hammer);
  world.RegisterTemplate("Prefabs/Effects/TNT", Bomb);
  world.RegisterTemplate("Prefabs/Effects/TNT_fire", BombFire);
  world.RegisterTemplate("Prefabs/Effects/lightball", LightBall);
}
