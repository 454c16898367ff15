// The OpenGL ES 3.0 back end. It draws into the window's back buffer, for
// Window::Swap to show, or into a frame buffer of its own that is only read
// back (the driver, tests). Needs a current GLES 3 context (window/window.h)
// for its whole life.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/render_backend.h"

namespace desktop {

class GlBackend final : public engine::RenderBackend {
 public:
  struct Made {
    std::unique_ptr<GlBackend> backend;
    std::string error;  // why there is none
  };
  enum class Target {
    Buffer,  // a frame buffer of its own, read back and never shown
    // The window's back buffer, which needs a depth buffer (WindowOptions::
    // depthBuffer). Nothing is copied, so the first picture comes sooner;
    // what a frame drew can be read back until the window swaps.
    Window,
  };
  // Fails when the context is not GLES 3 or the shaders don't build.
  static Made Create(glm::ivec2 frameSize, Target target = Target::Buffer);
  ~GlBackend() override;

  void UploadTexture(engine::TextureId id, const engine::TexturePixels& pixels) override;
  void DestroyTexture(engine::TextureId id) override;
  void UploadMesh(engine::MeshId id, const engine::MeshData& mesh) override;
  void DestroyMesh(engine::MeshId id) override;
  void Draw(const engine::DrawList& list) override;
  glm::ivec2 FrameSize() const override { return size_; }
  engine::Image ReadPixels() override;

  // The drawable's new size; the next Draw draws at it.
  void Resize(glm::ivec2 frameSize);
  // Draw calls of the last Draw (meshes, quads and UI; not the smoothing).
  int DrawCalls() const { return drawCalls_; }
  // Smooths the edges of each camera's picture (on by default).
  void SetSmoothEdges(bool on) { smoothEdges_ = on; }

 private:
  GlBackend() = default;
  struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  struct GpuTexture {
    GLuint name = 0;
    bool coverage = false;
  };
  bool Init(std::string& error);
  void MakeTargets();
  void MakeCopyTarget();
  GLuint DrawFrame() const { return target_ == Target::Window ? 0 : frame_; }
  void DrawPass(const engine::DrawList& list, const engine::Pass& pass);
  void SmoothEdges(const engine::Viewport& vp);
  void DrawMeshes(const engine::DrawList& list, const engine::Pass& pass, bool transparent);
  void DrawCommands(const engine::DrawList& list, engine::IndexRange range, bool ui, const engine::Viewport& vp);
  void BindTexture(engine::TextureId id);
  void SetBlend(engine::BlendMode mode);
  engine::Viewport Resolve(const engine::Viewport& vp) const;

  glm::ivec2 size_{0};
  Target target_ = Target::Buffer;
  bool drawn_ = false;
  bool smoothEdges_ = true;
  int drawCalls_ = 0;
  GLuint frame_ = 0, color_ = 0, depth_ = 0;  // Target::Buffer's; color_ is a texture
  GLuint copyFrame_ = 0, copy_ = 0;           // the picture before smoothing, made when first needed
  GLuint meshProgram_ = 0, quadProgram_ = 0, edgeProgram_ = 0;
  GLuint emptyVao_ = 0;
  GLint edgeTexel_ = -1;
  GLuint instanceBuffer_ = 0;
  GLuint quadVao_ = 0, quadVertices_ = 0, quadIndices_ = 0;
  GLuint uiVao_ = 0, uiVertices_ = 0, uiIndices_ = 0;
  GLint quadMode_ = -1, quadMatrix_ = -1;
  struct {
    GLint view, projection, baseColor, alpha, lit, textured, orthographic, texture;
    GLint lightDirection, lightColor, ambient, specular, shininess, rim;
  } mesh_{};
  std::vector<GpuMesh> meshes_;
  std::vector<GpuTexture> textures_;
};

}  // namespace desktop
