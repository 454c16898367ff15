// What draws: the desktop's OpenGL ES back end implements it, tests may
// record instead. Graphics (graphics.h) uploads resources through it before
// it hands over a frame's list.
#pragma once

#include <glm/vec2.hpp>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Creates the texture or replaces its pixels; the view is read at once.
  virtual void UploadTexture(TextureId id, const TexturePixels& pixels) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  virtual void UploadMesh(MeshId id, const MeshData& mesh) = 0;
  virtual void DestroyMesh(MeshId id) = 0;

  // Draws a finished list into the frame; ids it doesn't know are skipped.
  virtual void Draw(const DrawList& list) = 0;
  // Drawable pixels of the frame.
  virtual glm::ivec2 FrameSize() const = 0;
  // The last drawn frame, rows top first; empty before the first.
  virtual Image ReadPixels() = 0;
};

}  // namespace engine
