/*
 * Builds the board's shared meshes and answers for a piece's colour, emblem and material. The
 * meshes and the atlas lookup are made on first use and kept as services of the current Context,
 * so later calls get the stored result. One number, a piece colour or an obstacle id, selects both
 * the tint in ColorOf and the sprite name in EmblemName. Paint puts the two together on a node
 * that already has a renderer.
 */
#include "game/puzzle/scene/piece_look.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/node.h"
#include "game/foundation/atlas_util.h"

namespace PieceLook {

namespace {

// A surface of revolution about the x axis: `profile` holds (x, radius)
// from one end to the other; the ends are closed by the first and last
// point lying on the axis.
engine::MeshData BuildLathe(const std::vector<glm::vec2>& profile, int segments) {
  // Each profile point becomes a ring of segments + 1 vertices, and neighbouring rings are then
  // joined by two triangles per segment. The bottle's 9 points and 20 segments give 9 * 21 = 189
  // vertices and 8 * 20 * 2 = 320 triangles.
  engine::MeshData m;
  const float kTau = 2 * std::numbers::pi_v<float>;
  const int rings = static_cast<int>(profile.size());
  for (int i = 0; i < rings; ++i) {
    // Profile slope gives the normal's lean along the axis.
    const glm::vec2 prev = profile[size_t(std::max(0, i - 1))], next = profile[size_t(std::min(rings - 1, i + 1))];
    const glm::vec2 along = next - prev;
    // The slope turned by a quarter points away from the axis as long as the profile runs towards
    // larger x. At the bottle's shoulder (0.02, 0.085) the neighbours differ by (0.25, -0.025), so
    // the normal is about (0.1, 0.995), leaning towards the neck. Neighbours that coincide get (0,
    // 1), since normalizing a zero vector gives no usable normal.
    const glm::vec2 n2 = glm::length(along) > 1e-6f ? glm::normalize(glm::vec2(-along.y, along.x)) : glm::vec2(0, 1);
    // The loop includes s == segments, so the ring's first position is stored again at the full
    // turn; the quads below can then use s + 1 without wrapping round.
    for (int s = 0; s <= segments; ++s) {
      const float a = kTau * float(s) / float(segments);
      const float c = std::cos(a), sn = std::sin(a);
      m.positions.emplace_back(profile[size_t(i)].x, profile[size_t(i)].y * c, profile[size_t(i)].y * sn);
      m.normals.push_back(glm::normalize(glm::vec3(n2.x, n2.y * c, n2.y * sn)));
      m.uvs.emplace_back(-1, -1);
      m.colors.emplace_back(1, 1, 1, 1);
    }
  }
  const uint32_t stride = uint32_t(segments + 1);
  for (int i = 0; i + 1 < rings; ++i)
    for (int s = 0; s < segments; ++s) {
      // a and b lie on ring i, c and d beside them on the next ring. Where an end ring has radius
      // 0 its vertices coincide, so one triangle of each quad there has no area and the other
      // closes the end.
      const uint32_t a = uint32_t(i) * stride + uint32_t(s), b = a + 1, c = a + stride, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  return m;
}

// Moves a mesh along y only; normals stay valid because nothing is turned or scaled. The caller
// picks the dy that puts the mesh's origin where it is needed.
engine::MeshData Centred(engine::MeshData mesh, float dy) {
  for (glm::vec3& p : mesh.positions) p.y += dy;
  return mesh;
}

}  // namespace

// The local type Registered is the key under which the Context holds the ids, so no other code can
// fetch or replace them by accident. A new Context finds none and registers its own set with its
// own Graphics.
const Meshes& GetMeshes() {
  struct Registered {
    Meshes meshes;
  };
  auto& ctx = engine::Context::Current();
  if (auto* found = ctx.FindService<Registered>()) return found->meshes;
  auto& graphics = ctx.Service<engine::Graphics>();
  auto reg = std::make_unique<Registered>();
  Meshes& m = reg->meshes;
  m.piece = graphics.AddMesh(Centred(
      engine::BuildHexPrism(
          {.radius = kPieceRadius, .height = kPieceHeight, .bevel = 0.028f, .bevelSegments = 3, .seamShade = 0.42f}),
      -kPieceHeight / 2));
  m.socketLip = graphics.AddMesh(Centred(
      engine::BuildHexPrism({.radius = kSocketRadius, .height = kSocketHeight, .bevel = 0.03f, .seamShade = 0.7f}),
      -kSocketHeight));
  // Same height as the lip but shifted 0.004 less, so the core's top lies just above the lip's; at
  // equal height the two faces would share a plane and flicker.
  m.socketCore = graphics.AddMesh(Centred(
      engine::BuildHexPrism({.radius = kSocketCoreRadius, .height = kSocketHeight, .bevel = 0.022f, .seamShade = 1.0f}),
      -kSocketHeight + 0.004f));
  m.twig = graphics.AddMesh(engine::BuildRoundedBox({0.30f, 0.045f, 0.06f}, 0.022f));
  // The points run from x = -0.20 to 0.21 and begin and end at radius 0, which closes the bottle;
  // BuildLathe adds no caps of its own.
  m.bottle = graphics.AddMesh(BuildLathe({{-0.20f, 0.0f},
                                          {-0.20f, 0.070f},
                                          {-0.17f, 0.085f},
                                          {0.02f, 0.085f},
                                          {0.08f, 0.060f},
                                          {0.11f, 0.032f},
                                          {0.19f, 0.030f},
                                          {0.20f, 0.036f},
                                          {0.21f, 0.0f}},
                                         20));
  m.cork = graphics.AddMesh(engine::BuildRoundedBox({0.06f, 0.052f, 0.052f}, 0.015f));
  // Taken before the move below empties reg. The object itself stays at the same address when its
  // ownership passes to the Context, so the reference remains good after the return.
  const Meshes& out = reg->meshes;
  ctx.SetService(std::move(reg));
  return out;
}

// Colours use 1 to 11 and obstacles start at 101, so one switch serves both without a clash. A new
// id needs a case here and an "emblem_<id>" sprite; without them it shows white with the blank
// emblem.
glm::vec4 ColorOf(int colorOrId) {
  switch (colorOrId) {
    case 1: return engine::ColorFromHex(0x2F6BFF);    // Blue
    case 2: return engine::ColorFromHex(0xF0384A);    // Red
    case 3: return engine::ColorFromHex(0xFFD12E);    // Yellow
    case 4: return engine::ColorFromHex(0x35C24D);    // Green
    case 5: return engine::ColorFromHex(0x9B4DF2);    // Purple
    case 6: return engine::ColorFromHex(0xFF8A1F);    // Orange
    case 7: return engine::ColorFromHex(0xF5F2EA);    // White
    case 8: return engine::ColorFromHex(0x6E6A80);    // Black: its emblem darkens the face around a light moon
    case 9: return engine::ColorFromHex(0x12BFB0);    // Cyan
    case 10: return engine::ColorFromHex(0xFF7FC4);   // Pink
    case 11: return engine::ColorFromHex(0x9AD8FF);   // LightBlue
    case 101: return engine::ColorFromHex(0xC58A4E);  // wood
    case 102: return engine::ColorFromHex(0x7A5A3A);  // roots
    case 103: return engine::ColorFromHex(0x5E7A3A);  // mossy roots
    case 108: return engine::ColorFromHex(0xBFEFF2);  // bottle
    default: return glm::vec4(1);
  }
}

std::string EmblemName(int colorOrId) { return "emblem_" + std::to_string(colorOrId); }

namespace {

// The game atlas, asked for once per Context: a missing atlas is reported
// once instead of for every piece made.
const engine::SpriteAtlas* GameAtlas() {
  struct Looked {
    const engine::SpriteAtlas* atlas = nullptr;
  };
  auto& ctx = engine::Context::Current();
  // The stored pointer may be null: a failed lookup is remembered like a successful one and isn't
  // repeated in this Context.
  if (auto* found = ctx.FindService<Looked>()) return found->atlas;
  auto looked = std::make_unique<Looked>();
  looked->atlas = AtlasUtil::GetAtlas_game();
  const engine::SpriteAtlas* atlas = looked->atlas;
  ctx.SetService(std::move(looked));
  return atlas;
}

}  // namespace

const engine::Sprite* AtlasSprite(const std::string& name) {
  const engine::SpriteAtlas* atlas = GameAtlas();
  // Null has two causes, no atlas or no sprite of that name, and callers can't tell them apart.
  return atlas ? atlas->Find(name) : nullptr;
}

// Falls back in two steps, from the id's own emblem to "emblem_blank" and then to an all-zero
// rectangle, so a caller gets a value even without an atlas. The order is u0, v0, u1, v1.
glm::vec4 EmblemUv(int colorOrId) {
  const engine::Sprite* sprite = AtlasSprite(EmblemName(colorOrId));
  if (!sprite) sprite = AtlasSprite("emblem_blank");
  if (!sprite) return {0, 0, 0, 0};
  const engine::UvRect uv = sprite->Uv();
  return {uv.u0, uv.v0, uv.u1, uv.v1};
}

engine::Material PieceMaterial() {
  engine::Material material;
  if (const engine::SpriteAtlas* atlas = GameAtlas()) material.texture = atlas->Texture();
  return material;
}

engine::Material PlainMaterial() { return {}; }

// Changes the tint and uv rectangle and leaves mesh and material alone, which keeps a repainted
// piece in the common batch. A node without a renderer is left as it is.
void Paint(engine::Node& piece, int color) {
  if (auto* renderer = piece.Get<engine::MeshRenderer>()) {
    renderer->tint = ColorOf(color);
    renderer->uvRect = EmblemUv(color);
  }
}

glm::vec4 SocketLipColor() { return engine::ColorFromHex(0x6745C8); }
glm::vec4 SocketCoreColor() { return engine::ColorFromHex(0x2A1463); }

}  // namespace PieceLook
