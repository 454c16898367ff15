// Graphic: the base of everything a canvas draws. It fills a vertex stream
// in its node's local units (OnPopulateMesh), which the mesh effects on its
// node rewrite (mesh_effect.h); the canvas moves it to the screen. The mesh
// is rebuilt only when marked dirty or when the rectangle or the canvas
// scale changed.
//
// A subclass overrides OnPopulateMesh, calls SetVerticesDirty when what it
// draws changes and SetLayoutDirty when its preferred size may have.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/rect.h"
#include "engine/ui/listeners.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Canvas;

class Graphic : public Component {
 public:
  // Multiplies what it draws; part of the mesh (a change rebuilds it).
  const glm::vec4& Color() const { return color_; }
  void SetColor(const glm::vec4& color);
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha);

  // Whether raycasts find it. A transparent graphic still catches presses.
  bool raycastTarget = true;
  // Whether rectangular masks above clip its drawing (raycasts are clipped
  // either way).
  bool maskable = true;

  // A second colour multiplied at the canvas, outside the mesh: selectables
  // tint with it and toggles fade their mark. Applied at once.
  const glm::vec4& CrossFade() const { return crossFade_; }
  void CrossFadeColor(const glm::vec4& color);
  void CrossFadeAlpha(float alpha);

  void SetVerticesDirty();
  void SetLayoutDirty();
  void SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
  }

  // The nearest canvas at or above its node; null outside a canvas.
  Canvas* GetCanvas() const;
  // Screen pixels per canvas unit; 1 outside a canvas.
  float CanvasScale() const;

  // Whether a screen point inside its rectangle may hit it: every raycast
  // filter above agrees (canvas groups that block no raycasts refuse).
  // Clipping and the rectangle itself are the raycaster's part.
  bool PassesRaycastFilters(glm::vec2 screen) const;

  // A node-local point that the canvas puts on a whole screen pixel, moving
  // the whole mesh with it: text, whose glyphs lie whole pixels apart, stays
  // crisp. None leaves the mesh where it falls.
  virtual std::optional<glm::vec2> PixelSnapPoint() const { return std::nullopt; }

  // The mesh as last built, node-local, after effects. Rebuilds first when
  // dirty; true when it did.
  bool RebuildIfDirty();
  const VertexHelper& Mesh() const { return *mesh_; }
  // Bumped on every rebuild of the mesh.
  uint64_t MeshVersion() const { return *meshVersion_; }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  // Default: one plain quad over the rectangle in Color().
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Packed Color(), for OnPopulateMesh.
  Rgba8 PackedColor() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec4 color_{1};
  glm::vec4 crossFade_{1};
  Uncopied<VertexHelper> mesh_;
  Uncopied<uint64_t> meshVersion_;
  Uncopied<bool> clean_;  // a copy starts dirty
  Rect builtRect_{};
  float builtScale_ = 0;
};

}  // namespace engine
