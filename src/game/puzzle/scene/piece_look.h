// How the board looks: the shared meshes (one per shape, registered once
// per Context and drawn instanced), the piece palette, and the emblems of
// the shared atlas "Atlas/game" that sit on a piece's top face. Every piece
// of every colour is one batch: the same mesh and material, its colour in
// the tint and its emblem in the uv rectangle.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/graphics/draw_items.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/types.h"

namespace engine {
class Node;
}

namespace PieceLook {

// Piece and socket sizes, world units.
inline constexpr float kPieceRadius = 0.40f;   // centre to corner
inline constexpr float kPieceHeight = 0.10f;   // one slot
inline constexpr float kSocketRadius = 0.47f;  // the lip; neighbouring lips meet
inline constexpr float kSocketCoreRadius = 0.385f;
inline constexpr float kSocketHeight = 0.06f;

struct Meshes {
  engine::MeshId piece = engine::MeshId::None;       // centred on its slot
  engine::MeshId socketLip = engine::MeshId::None;   // top at y = 0
  engine::MeshId socketCore = engine::MeshId::None;  // the darker well inside the lip
  engine::MeshId twig = engine::MeshId::None;        // a root's strand
  engine::MeshId bottle = engine::MeshId::None;      // lying along x, centred
  engine::MeshId cork = engine::MeshId::None;
};
// Registered with the Context's Graphics on first use.
const Meshes& GetMeshes();

// The tint of a piece colour or obstacle id (white for an unknown one).
glm::vec4 ColorOf(int colorOrId);
// "emblem_3", "emblem_101".
std::string EmblemName(int colorOrId);
// Where the emblem lies in the atlas texture; the blank sprite's place
// when the atlas has no such emblem.
glm::vec4 EmblemUv(int colorOrId);
// The material every piece shares: the atlas texture on the top face
// (none while the atlas can't be loaded).
engine::Material PieceMaterial();
// A plain lit material.
engine::Material PlainMaterial();
// Gives a plain piece the look of another colour (tint and emblem).
void Paint(engine::Node& piece, int color);
// A sprite of the game atlas ("fx_spark"); null without one.
const engine::Sprite* AtlasSprite(const std::string& name);

// Palette of the board itself.
glm::vec4 SocketLipColor();
glm::vec4 SocketCoreColor();

}  // namespace PieceLook
