// The graphics service of a Context: meshes and textures by id, the back
// end that draws them, and the frame's draw list.
//
// Resources live here in memory and are uploaded to the back end when it is
// attached and again whenever they change, so the engine and its tests run
// the same with or without a GPU. Glyph pages of the text system are
// uploaded as single-channel textures when their version changes.
//
// In Phase::Render the cameras' passes are built into Frame(), ahead of
// whatever else Phase::Render adds (the UI); the host then calls Submit,
// which draws the list unless it equals the last one drawn and no resource
// changed: a still screen is not drawn again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/render_backend.h"
#include "engine/graphics/texture.h"

namespace engine {

class Graphics {
 public:
  // Registers the scene walk (render_system.h) in Phase::Render of the
  // current Context.
  Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Meshes, registered once and drawn by id.
  MeshId AddMesh(MeshData mesh);
  // Null for an unknown id.
  const MeshData* FindMesh(MeshId id) const;

  // Gives a texture's pixels again (decodes its file); empty when it can't.
  using TextureSource = std::function<std::optional<Image>()>;

  // RGBA textures. One with a source may be released while unused and is
  // loaded again from it when a frame draws it (ReleaseUnusedTextures).
  TextureId AddTexture(Image image, TextureOptions options = {}, TextureSource source = {});
  void ReplaceTexture(TextureId id, Image image);
  void RemoveTexture(TextureId id);
  // Null for an unknown or glyph-page id.
  const Image* FindTexture(TextureId id) const;
  // Texels; zero for an unknown id.
  glm::ivec2 TextureSize(TextureId id) const;

  // Releases the pixels, here and in the back end, of every texture with a
  // source that no frame drawn since the call before the last one used: the
  // ones the last two stretches between calls (a scene and the one before)
  // did without. Ids and sizes stay, so sprites that point at them stay
  // valid; the next frame that draws one loads it again from its source
  // first (a missing file then logs a warning and the texture draws as
  // none). Returns the texels released, in bytes.
  size_t ReleaseUnusedTextures();
  // Textures whose pixels are released now.
  size_t ReleasedTextureCount() const;
  // Releases the pixels of every texture with a source, used or not: each
  // loads again from its source when next drawn (the art's size changed).
  void ReloadTextures();

  // The texture of the text system's glyph page `page` (0 ≤ page).
  TextureId GlyphPageTexture(int page);

  // Attaching uploads every resource before the next frame; null detaches.
  // The back end must outlive its attachment.
  void SetBackend(RenderBackend* backend);
  RenderBackend* Backend() const { return backend_; }
  // A host that keeps one back end for the Context's whole life lets an
  // RGBA texture's pixels go once the back end holds them, so they are not
  // in memory twice; FindTexture then gives the size without pixels. Off by
  // default: attaching another back end needs them again.
  void SetReleasePixelsOnceUploaded(bool release) { releaseUploaded_ = release; }

  // The list that Phase::Render fills this frame.
  DrawList& Frame() { return current_; }
  // Uploads what changed, finishes the frame's list and draws it, unless
  // nothing changed since the last frame drawn. True when it drew. The list
  // is then kept for the comparison, and Frame() is an empty one.
  bool Submit();
  // The next Submit draws whatever it holds (after a resize or a lost
  // frame buffer).
  void Invalidate() { invalid_ = true; }
  // Whether the scene's passes are in Frame() already: the scene is walked
  // once between two Submits, by Phase::Render or by RenderFrame.
  bool SceneBuilt() const { return sceneBuilt_; }
  void SetSceneBuilt() { sceneBuilt_ = true; }

  // The last list handed to the back end.
  const DrawList& LastDrawn() const { return previous_; }
  uint64_t FramesDrawn() const { return framesDrawn_; }
  uint64_t FramesSkipped() const { return framesSkipped_; }
  size_t LastDrawCalls() const { return previous_.DrawCallCount(); }

 private:
  struct MeshEntry {
    MeshData data;
    bool live = false;
    bool uploaded = false;
  };
  struct TextureEntry {
    Image image;
    TextureOptions options;
    int glyphPage = -1;     // >= 0: pixels come from the text system
    uint64_t version = 0;   // bumped on every change
    uint64_t uploaded = 0;  // the version the back end holds
    bool live = false;
    TextureSource source;   // none: never released
    uint64_t lastUsed = 0;  // the stretch between releases it was last drawn in
    bool released = false;  // its pixels are gone until it is drawn again
  };
  void Sync();
  // Lets go of a texture's pixels, here and in the back end, until its
  // next draw loads them again. Returns the bytes released.
  size_t Release(size_t index);
  // Marks the textures of the list as used, loading released ones again.
  void RestoreUsed(const DrawList& list);
  void Use(TextureId id);

  std::vector<MeshEntry> meshes_{1};       // index 0 is MeshId::None
  std::vector<TextureEntry> textures_{1};  // index 0 is TextureId::None
  std::vector<TextureId> glyphPages_;
  std::vector<MeshId> deadMeshes_;
  std::vector<TextureId> deadTextures_;
  RenderBackend* backend_ = nullptr;
  DrawList current_, previous_;
  uint64_t resourceVersion_ = 0;
  uint64_t releases_ = 0;  // ReleaseUnusedTextures calls so far
  uint64_t framesDrawn_ = 0, framesSkipped_ = 0;
  bool invalid_ = true;
  bool sceneBuilt_ = false;
  bool releaseUploaded_ = false;
};

}  // namespace engine
