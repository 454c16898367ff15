// The cell and the pieces. A cell is a dark socket in a lighter lip, with
// its tap target and the "blocks" the pile stands on. A piece is a bevelled
// slab of its colour with its emblem on top; the obstacles are slabs of
// their own with what makes them recognisable: wood planks, a tangle of
// roots that comes off hit by hit, a glass bottle lying on top.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <memory>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/motion/animator.h"
#include "engine/motion/particles.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/block_piece.h"
#include "game/puzzle/scene/obstacle_block.h"
#include "game/puzzle/scene/piece_look.h"
#include "game/puzzle/scene/pile_collider.h"
#include "game/puzzle/templates/puzzle_templates.h"

namespace {

engine::MeshRenderer& AddMesh(engine::Node& node, engine::MeshId mesh, glm::vec4 tint,
                              engine::Material material = PieceLook::PlainMaterial()) {
  auto& renderer = node.Add<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.material = material;
  renderer.tint = tint;
  return renderer;
}

// The slab every piece and obstacle stands on.
void AddSlab(engine::Node& root, int colorOrId) {
  auto& renderer =
      AddMesh(root, PieceLook::GetMeshes().piece, PieceLook::ColorOf(colorOrId), PieceLook::PieceMaterial());
  renderer.uvRect = PieceLook::EmblemUv(colorOrId);
  root.Add<BlockPiece>().Color = static_cast<HeapColor>(colorOrId);
}

// The hits left, cream with a dark outline look, lying on the top face.
void AddHitsText(engine::Node& root) {
  engine::Node& text = root.AddChild("num");
  text.SetLocalPosition({0, PieceLook::kPieceHeight / 2 + 0.03f, 0});
  text.SetLocalEulerAngles({90, 0, 0});
  auto& mesh = text.Add<engine::TextMesh>();
  engine::TextStyle style;
  style.size = 48;
  style.align = engine::HAlign::Center;
  mesh.SetStyle(style);
  mesh.characterSize = 0.0065f;
  mesh.color = engine::ColorFromHex(0xFFF4DC);
  mesh.sortingOrder = 1;
}

}  // namespace

void BuildCellTemplate(engine::Node& root) {
  root.Add<BlockBaseScript>();
  root.Add<PileCollider>();
  const PieceLook::Meshes& meshes = PieceLook::GetMeshes();
  AddMesh(root.AddChild("socket"), meshes.socketLip, PieceLook::SocketLipColor());
  AddMesh(root.AddChild("well"), meshes.socketCore, PieceLook::SocketCoreColor());
  root.AddChild("blocks");
}

void BuildPieceTemplate(engine::Node& root, int color) { AddSlab(root, color); }

void BuildWoodTemplate(engine::Node& root) {
  AddSlab(root, 101);
  root.Add<ObstacleBlock>();
  AddHitsText(root);
}

void BuildRootsTemplate(engine::Node& root, int obstacleId) {
  AddSlab(root, obstacleId);
  const PieceLook::Meshes& meshes = PieceLook::GetMeshes();
  const glm::vec4 strand = obstacleId == 102 ? engine::ColorFromHex(0x5A3A1E) : engine::ColorFromHex(0x4F6B2A);
  // Three thick strands round the rim, the hits left showing between them.
  for (int i = 0; i < 3; ++i) {
    const float a = glm::radians(90.0f + 120.0f * float(i));
    engine::Node& strand_i = root.AddChild("root" + std::to_string(i + 1));
    strand_i.SetLocalPosition({std::cos(a) * 0.215f, PieceLook::kPieceHeight / 2 + 0.02f, std::sin(a) * 0.215f});
    strand_i.SetLocalEulerAngles({0, 90.0f - glm::degrees(a), 8});
    strand_i.SetLocalScale({1.25f, 1.5f, 1.4f});
    AddMesh(strand_i, meshes.twig, strand * glm::vec4(1 + 0.15f * float(i), 1 + 0.15f * float(i), 1, 1));
  }
  if (obstacleId == 102) {
    // The burst of earth and leaves its roots and its end leave behind.
    engine::Node& boom = root.AddChild("EF_wang_boom");
    boom.SetLocalPosition({0, PieceLook::kPieceHeight, 0});
    auto& system = boom.Add<engine::ParticleSystem>();
    system.duration = 0.5f;
    system.looping = false;
    system.startLifetime = engine::MinMaxCurve::Between(0.35f, 0.6f);
    system.startSpeed = engine::MinMaxCurve::Between(1.2f, 2.4f);
    system.startSize = engine::MinMaxCurve::Between(0.06f, 0.12f);
    system.startRotation = engine::MinMaxCurve::Between(0, 360);
    system.startColor = engine::MinMaxGradient::Between(engine::ColorFromHex(0x7A5A3A), engine::ColorFromHex(0x6FA03A));
    system.gravityModifier = 0.5f;
    system.rateOverTime = 0;
    system.bursts = {{0, 18}};
    system.shape.type = engine::ParticleShape::Type::Sphere;
    system.shape.radius = 0.2f;
    system.simulationSpace = engine::SimulationSpace::World;
    auto& renderer = boom.Add<engine::ParticleRenderer>();
    if (const engine::Sprite* chip = PieceLook::AtlasSprite("fx_chip")) renderer.SetSprite(*chip);
    boom.SetActive(false);
  }
  root.Add<ObstacleBlock>();
  AddHitsText(root);
}

void BuildBottleTemplate(engine::Node& root) {
  AddSlab(root, 108);
  const PieceLook::Meshes& meshes = PieceLook::GetMeshes();
  engine::Node& bottle = root.AddChild("bottle");
  bottle.SetLocalPosition({0, PieceLook::kPieceHeight / 2 + 0.07f, 0});
  bottle.SetLocalEulerAngles({0, -30, 0});
  engine::Material glass = PieceLook::PlainMaterial();
  glass.alpha = 0.82f;
  AddMesh(bottle, meshes.bottle, engine::ColorFromHex(0x8FE3F0), glass);
  engine::Node& cork = bottle.AddChild("cork");
  cork.SetLocalPosition({0.225f, 0, 0});
  AddMesh(cork, meshes.cork, engine::ColorFromHex(0xB07A45));

  // Collected: the bottle hops up, spins and shrinks away.
  auto clip = std::make_shared<engine::Clip>();
  clip->name = "collect";
  clip->length = 0.8f;
  const float y0 = bottle.LocalPosition().y;
  clip->SetCurve("", "localPosition.y",
                 engine::AnimationCurve({{0, y0, 0, 3}, {0.35f, y0 + 0.55f, 0, 0}, {0.8f, y0 + 0.8f, 0, 0}}));
  clip->SetCurve("", "localEulerAngles.y", engine::AnimationCurve::Linear(0, -30, 0.8f, 330));
  for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
    clip->SetCurve("", axis, engine::AnimationCurve({{0, 1, 0, 0}, {0.3f, 1.25f, 0, 0}, {0.8f, 0, -3, 0}}));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states.push_back({"collect", clip, 1});
  bottle.Add<engine::Animator>().controller = controller;

  root.Add<ObstacleBlock>();
}
