/*
 * Owns the meshes and textures, keeps the back end's copies in step with them and submits a frame
 * only when it differs from the last. An id is an index into the entry arrays, and removed entries
 * keep their slot, so ids stay valid and are not reused. Changes to a resource only mark its entry
 * or queue its id; the uploads and destructions happen together while a frame is submitted.
 * Textures with a source can give up their pixels and are loaded again once a draw list names
 * them.
 */
#include "engine/graphics/graphics.h"

#include <utility>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/graphics/render_system.h"
#include "engine/graphics/text/text_system.h"

namespace engine {

Graphics::Graphics() {
  // Looked up at each frame rather than captured: the handler outlives
  // nothing it holds.
  Context::Current().OnPhase(Phase::Render, [] {
    // A scene that is already built for this frame is left alone, so it is not added twice;
    // Submit() clears that mark for the next frame.
    Context& context = Context::Current();
    auto* graphics = context.FindService<Graphics>();
    if (graphics && !graphics->SceneBuilt()) context.Service<RenderSystem>().Build(graphics->Frame());
  });
}

MeshId Graphics::AddMesh(MeshData mesh) {
  meshes_.push_back({std::move(mesh), true, false});
  return static_cast<MeshId>(meshes_.size() - 1);
}

const MeshData* Graphics::FindMesh(MeshId id) const {
  const auto i = static_cast<size_t>(id);
  return i < meshes_.size() && meshes_[i].live ? &meshes_[i].data : nullptr;
}

TextureId Graphics::AddTexture(Image image, TextureOptions options, TextureSource source) {
  TextureEntry& entry = textures_.emplace_back();
  entry.image = std::move(image);
  entry.options = options;
  // Starts at 1 because an uploaded value of 0 means that the back end has no copy; the mismatch
  // makes Sync() upload it.
  entry.version = 1;
  entry.live = true;
  entry.source = std::move(source);
  entry.lastUsed = releases_;
  return static_cast<TextureId>(textures_.size() - 1);
}

// Does nothing for id 0, unknown or removed textures and glyph pages, whose pixels belong to the
// text system. The id stays the same, and the higher version makes Sync() upload again.
void Graphics::ReplaceTexture(TextureId id, Image image) {
  const auto i = static_cast<size_t>(id);
  if (i == 0 || i >= textures_.size() || !textures_[i].live || textures_[i].glyphPage >= 0) return;
  textures_[i].image = std::move(image);
  textures_[i].released = false;
  ++textures_[i].version;
}

void Graphics::RemoveTexture(TextureId id) {
  const auto i = static_cast<size_t>(id);
  if (i == 0 || i >= textures_.size() || !textures_[i].live || textures_[i].glyphPage >= 0) return;
  textures_[i] = {};
  deadTextures_.push_back(id);
}

// The image may have its size but no pixels: Release() empties them, and so does Sync() when
// releaseUploaded_ is set.
const Image* Graphics::FindTexture(TextureId id) const {
  const auto i = static_cast<size_t>(id);
  if (i >= textures_.size() || !textures_[i].live || textures_[i].glyphPage >= 0) return nullptr;
  return &textures_[i].image;
}

glm::ivec2 Graphics::TextureSize(TextureId id) const {
  const auto i = static_cast<size_t>(id);
  if (i >= textures_.size() || !textures_[i].live) return {0, 0};
  if (textures_[i].glyphPage >= 0) {
    auto* text = Context::Current().FindService<TextSystem>();
    // A page can have a texture id before the text system has made the page; its size is zero
    // until then.
    if (!text || textures_[i].glyphPage >= text->PageCount()) return {0, 0};
    const GlyphPage& page = text->Page(textures_[i].glyphPage);
    return {page.width, page.height};
  }
  return {textures_[i].image.width, textures_[i].image.height};
}

TextureId Graphics::GlyphPageTexture(int page) {
  if (page < 0) return TextureId::None;
  // Fills every page up to the one asked for, so that glyphPages_ can be indexed by page number:
  // asking for page 2 first creates entries for 0, 1 and 2.
  while (static_cast<int>(glyphPages_.size()) <= page) {
    TextureEntry& entry = textures_.emplace_back();
    entry.glyphPage = static_cast<int>(glyphPages_.size());
    entry.live = true;
    glyphPages_.push_back(static_cast<TextureId>(textures_.size() - 1));
  }
  return glyphPages_[page];
}

// Each call ends one stretch. A texture last used when releases_ was 5 survives the calls that
// make it 6 and 7 and goes at 8, since 5 + 2 < 8. Textures without a source stay, as nothing could
// bring them back.
size_t Graphics::ReleaseUnusedTextures() {
  // Kept through two stretches: the menu and a level take turns, and each
  // keeps its own art for the other's next turn.
  constexpr uint64_t kKeptStretches = 2;
  ++releases_;
  size_t bytes = 0;
  for (size_t i = 1; i < textures_.size(); ++i) {
    TextureEntry& texture = textures_[i];
    if (texture.live && texture.source && !texture.released && texture.lastUsed + kKeptStretches < releases_)
      bytes += Release(i);
  }
  return bytes;
}

// Only drops the pixels; Use() loads each texture again when a frame next draws it, so unused ones
// cost nothing.
void Graphics::ReloadTextures() {
  for (size_t i = 1; i < textures_.size(); ++i)
    if (textures_[i].live && textures_[i].source && !textures_[i].released) Release(i);
}

size_t Graphics::Release(size_t index) {
  TextureEntry& texture = textures_[index];
  // Computed from the size rather than from the vector, which may already be empty after an
  // upload. A 256 by 128 image counts as 131072 bytes.
  const size_t bytes = static_cast<size_t>(texture.image.width) * texture.image.height * 4;
  std::vector<uint8_t>().swap(texture.image.rgba);  // the size stays for TextureSize
  texture.released = true;
  if (texture.uploaded != 0 && backend_) deadTextures_.push_back(static_cast<TextureId>(index));
  texture.uploaded = 0;
  return bytes;
}

size_t Graphics::ReleasedTextureCount() const {
  size_t count = 0;
  for (const TextureEntry& texture : textures_) count += texture.live && texture.released;
  return count;
}

void Graphics::Use(TextureId id) {
  const auto i = static_cast<size_t>(id);
  if (i == 0 || i >= textures_.size()) return;
  TextureEntry& texture = textures_[i];
  // Noted before the early return below, so that textures still in memory also count as used.
  texture.lastUsed = releases_;
  if (!texture.live || !texture.released || !texture.source) return;
  std::optional<Image> image = texture.source();
  if (!image) {
    LogWarning("a released texture could not be loaded again");
    texture.source = {};  // not tried again every frame
    return;
  }
  texture.image = std::move(*image);
  texture.released = false;
  // Release() set uploaded to 0, and the new version keeps the two different, so the next Sync()
  // uploads the pixels.
  ++texture.version;
}

void Graphics::RestoreUsed(const DrawList& list) {
  for (const MeshBatch& batch : list.Batches()) Use(batch.material.texture);
  for (const DrawCommand& command : list.QuadCommands()) Use(command.texture);
  for (const DrawCommand& command : list.UiCommands()) Use(command.texture);
}

// The new back end holds none of the resources, so everything is marked for upload. The queued
// removals concern the previous one and are dropped, and the next frame is drawn even if it equals
// the last.
void Graphics::SetBackend(RenderBackend* backend) {
  backend_ = backend;
  for (auto& mesh : meshes_) mesh.uploaded = false;
  for (auto& texture : textures_) texture.uploaded = 0;
  deadMeshes_.clear();
  deadTextures_.clear();
  invalid_ = true;
}

void Graphics::Sync() {
  if (!backend_) return;
  // Destruction comes before the uploads because one id can need both: a texture released and then
  // used again before this call is queued here and also waiting for upload.
  for (TextureId id : deadTextures_) backend_->DestroyTexture(id);
  for (MeshId id : deadMeshes_) backend_->DestroyMesh(id);
  if (!deadTextures_.empty() || !deadMeshes_.empty()) ++resourceVersion_;
  deadTextures_.clear();
  deadMeshes_.clear();

  for (size_t i = 1; i < meshes_.size(); ++i) {
    MeshEntry& mesh = meshes_[i];
    if (!mesh.live || mesh.uploaded) continue;
    backend_->UploadMesh(static_cast<MeshId>(i), mesh.data);
    mesh.uploaded = true;
    ++resourceVersion_;
  }
  auto* text = Context::HasCurrent() ? Context::Current().FindService<TextSystem>() : nullptr;
  for (size_t i = 1; i < textures_.size(); ++i) {
    TextureEntry& texture = textures_[i];
    if (!texture.live || texture.released) continue;
    TexturePixels pixels;
    if (texture.glyphPage >= 0) {
      if (!text || texture.glyphPage >= text->PageCount()) continue;
      const GlyphPage& page = text->Page(texture.glyphPage);
      // Glyph pages carry their own version, which changes in the text system; the entry's version
      // plays no part for them.
      if (page.version == texture.uploaded) continue;
      texture.uploaded = page.version;
      pixels = {page.width, page.height, TextureFormat::Coverage8, {}, page.pixels};
    } else {
      if (texture.version == texture.uploaded) continue;
      texture.uploaded = texture.version;
      const Image& image = texture.image;
      pixels = {image.width, image.height, TextureFormat::Rgba8, texture.options, image.rgba};
    }
    backend_->UploadTexture(static_cast<TextureId>(i), pixels);
    // Has to follow the upload, which reads these pixels.
    if (releaseUploaded_ && texture.glyphPage < 0) std::vector<uint8_t>().swap(texture.image.rgba);
    ++resourceVersion_;
  }
}

// Returns true only if the frame was drawn. Textures are restored before Sync() so that it can
// upload them for this very frame.
bool Graphics::Submit() {
  sceneBuilt_ = false;
  RestoreUsed(current_);
  Sync();
  current_.Finish();
  // Stamped after Sync(), which may have raised the version; otherwise a frame with the same
  // geometry but new pixels would compare equal and be skipped.
  current_.SetResourceVersion(resourceVersion_);
  const bool same = !invalid_ && current_ == previous_;
  if (same || !backend_) {
    ++framesSkipped_;
    if (!same) std::swap(current_, previous_);
    current_.Clear();
    return false;
  }
  backend_->Draw(current_);
  // Cleared only after a real draw, so a request to redraw survives frames submitted without a
  // back end.
  invalid_ = false;
  ++framesDrawn_;
  // Swapping keeps the drawn list for the next comparison without copying it, and both lists keep
  // their memory.
  std::swap(current_, previous_);
  current_.Clear();
  return true;
}

}  // namespace engine
