/*
 * Draws an engine DrawList with OpenGL ES 3.0. Create builds the programs and vertex arrays, and
 * textures and meshes are then uploaded into tables indexed by their ids. Draw sends the frame's
 * instances, quads and UI to the GPU once and runs the passes in order. Within a pass come the
 * clear, opaque meshes, transparent meshes, 3D quads, edge smoothing and last the UI. These steps
 * share GL state, so each sets what it depends on, and the textures go through texture unit 0.
 * ReadPixels returns the last drawn frame, which a change of size discards.
 */
#include "desktop/gl/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/gl/shaders.h"

namespace desktop {

using namespace engine;

namespace {

// An instance is six vec4s: four matrix columns (64 bytes), the tint at 64 and the uv rectangle at
// 80. DrawMeshes has these offsets written in.
static_assert(sizeof(MeshInstance) == 96, "instance attributes assume a packed layout");
// 24 bytes are a 3D position (12), a uv (8) and a colour (4); with a 2D position it is 20.
// MakeVertexArray works out its offsets from the same order.
static_assert(sizeof(QuadVertex) == 24 && sizeof(UiVertex) == 20, "vertex attributes assume a packed layout");

// One vertex of an uploaded mesh: position, normal, uv, shade.
struct MeshVertex {
  // The fields lie at bytes 0, 12, 24 and 32, which UploadMesh passes to GL as numbers; a change
  // here has to be made there too.
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 shade;
};

// With a buffer bound, GL reads this pointer argument as a byte offset into the buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A vertex array over a vertex and an index buffer of its own, for vertices
// of `stride` bytes that start with a position of `positionFloats` floats,
// then a uv and an RGBA8 colour.
void MakeVertexArray(GLuint& vao, GLuint& vertices, GLuint& indices, int positionFloats, size_t stride) {
  // With 3 position floats the uv starts at byte 12 and the colour at 20; with 2, at 8 and 16.
  const size_t uv = positionFloats * sizeof(float);
  const size_t color = uv + 2 * sizeof(float);
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertices);
  glGenBuffers(1, &indices);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  // The vertex array remembers this binding itself, so drawing later needs only the vertex array.
  // The vertex buffer is remembered by each glVertexAttribPointer call instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, positionFloats, GL_FLOAT, GL_FALSE, stride, Offset(0));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(uv));
  glEnableVertexAttribArray(kColor);
  // GL_TRUE scales the bytes 0 to 255 to the range 0 to 1 for the shader.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(color));
}

template <class T>
void Stream(GLenum target, GLuint buffer, std::span<const T> data) {
  // Binding an index buffer changes the vertex array bound at the time, so for one of those the
  // caller binds its vertex array first.
  glBindBuffer(target, buffer);
  // Orphaning the old storage keeps the driver from waiting on last frame.
  glBufferData(target, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

}  // namespace

GlBackend::Made GlBackend::Create(glm::ivec2 frameSize, Target target) {
  // The constructor is private, which rules out make_unique. If Init fails, the destructor cleans
  // up whatever was made by then.
  std::unique_ptr<GlBackend> backend(new GlBackend());
  // At least one pixel each way, so that a window of no size still gives a buffer that can be made
  // and no division by zero in SmoothEdges.
  backend->size_ = glm::max(frameSize, glm::ivec2(1));
  backend->target_ = target;
  std::string error;
  if (!backend->Init(error)) return {nullptr, error};
  return {std::move(backend), {}};
}

bool GlBackend::Init(std::string& error) {
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // The version number alone isn't enough: desktop OpenGL 4 would pass it, so the text must name
  // OpenGL ES as well.
  if (!version || major < 3 || !std::strstr(version, "OpenGL ES")) {
    error = std::string("OpenGL ES 3.0 is not available (got ") + (version ? version : "no context") + ")";
    return false;
  }
  meshProgram_ = BuildProgram(kMeshVertexShader, kMeshFragmentShader, error);
  if (!meshProgram_) return false;
  quadProgram_ = BuildProgram(kQuadVertexShader, kQuadFragmentShader, error);
  if (!quadProgram_) return false;
  edgeProgram_ = BuildProgram(kEdgeVertexShader, kEdgeFragmentShader, error);
  if (!edgeProgram_) return false;
  // glUniform calls reach the program in use, so each program is made current before its sampler
  // is set to unit 0.
  glUseProgram(edgeProgram_);
  glUniform1i(glGetUniformLocation(edgeProgram_, "uFrame"), 0);
  edgeTexel_ = glGetUniformLocation(edgeProgram_, "uTexel");
  glGenVertexArrays(1, &emptyVao_);

  auto U = [&](const char* name) { return glGetUniformLocation(meshProgram_, name); };
  // Filled by position: the names must stay in the order of mesh_'s fields in the header, or
  // values go to the wrong uniforms.
  mesh_ = {U("uView"),         U("uProjection"), U("uBaseColor"),      U("uAlpha"),      U("uLit"),     U("uTextured"),
           U("uOrthographic"), U("uTexture"),    U("uLightDirection"), U("uLightColor"), U("uAmbient"), U("uSpecular"),
           U("uShininess"),    U("uRim")};
  glUseProgram(meshProgram_);
  glUniform1i(mesh_.texture, 0);
  quadMode_ = glGetUniformLocation(quadProgram_, "uMode");
  quadMatrix_ = glGetUniformLocation(quadProgram_, "uMatrix");
  glUseProgram(quadProgram_);
  glUniform1i(glGetUniformLocation(quadProgram_, "uTexture"), 0);

  glGenBuffers(1, &instanceBuffer_);
  // 3D quads: position, uv, colour; the UI the same with 2D positions (z
  // reads as 0).
  MakeVertexArray(quadVao_, quadVertices_, quadIndices_, 3, sizeof(QuadVertex));
  MakeVertexArray(uiVao_, uiVertices_, uiIndices_, 2, sizeof(UiVertex));
  glBindVertexArray(0);

  MakeTargets();
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFrame());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the frame buffer can't be made";
    return false;
  }
  // GL holds an error until it is asked for, so one check at the end covers the set-up calls
  // above.
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while starting";
    return false;
  }
  return true;
}

// GL ignores the name 0 when deleting, so empty slots, and a back end whose Init stopped halfway,
// need no tests here.
GlBackend::~GlBackend() {
  for (auto& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  for (auto& t : textures_) glDeleteTextures(1, &t.name);
  GLuint buffers[] = {instanceBuffer_, quadVertices_, quadIndices_, uiVertices_, uiIndices_};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {quadVao_, uiVao_, emptyVao_};
  glDeleteVertexArrays(3, arrays);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(quadProgram_);
  glDeleteProgram(edgeProgram_);
  GLuint frames[] = {frame_, copyFrame_};
  glDeleteFramebuffers(2, frames);
  GLuint textures[] = {color_, copy_};
  glDeleteTextures(2, textures);
  glDeleteRenderbuffers(1, &depth_);
}

namespace {
GLuint FrameTexture(glm::ivec2 size) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default filter for shrinking expects mipmaps, and without them the texture would be
  // incomplete and couldn't be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}
}  // namespace

// Drops the buffers of the old size. The window's back buffer follows the
// window by itself; the copy for smoothing is made again when needed.
void GlBackend::MakeTargets() {
  GLuint frames[] = {frame_, copyFrame_};
  glDeleteFramebuffers(2, frames);
  GLuint textures[] = {color_, copy_};
  glDeleteTextures(2, textures);
  glDeleteRenderbuffers(1, &depth_);
  frame_ = copyFrame_ = color_ = copy_ = depth_ = 0;
  // The old picture went with its buffers, so ReadPixels gives an empty image until the next Draw.
  drawn_ = false;
  if (target_ == Target::Window) return;
  glActiveTexture(GL_TEXTURE0);
  color_ = FrameTexture(size_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
  glGenFramebuffers(1, &frame_);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void GlBackend::MakeCopyTarget() {
  // Made on first use and kept until the size changes. It needs no depth buffer, as only colour is
  // copied into it.
  if (copyFrame_) return;
  glActiveTexture(GL_TEXTURE0);
  copy_ = FrameTexture(size_);
  glGenFramebuffers(1, &copyFrame_);
  glBindFramebuffer(GL_FRAMEBUFFER, copyFrame_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy_, 0);
}

void GlBackend::Resize(glm::ivec2 frameSize) {
  frameSize = glm::max(frameSize, glm::ivec2(1));
  // Returning early keeps the buffers and the picture in them when the size is unchanged.
  if (frameSize == size_) return;
  size_ = frameSize;
  MakeTargets();
}

void GlBackend::UploadTexture(TextureId id, const TexturePixels& pixels) {
  const auto i = static_cast<size_t>(id);
  // Id 0 stands for "no texture" and never gets a GL name. An empty picture is ignored, and an
  // earlier one under the same id stays.
  if (i == 0 || pixels.width <= 0 || pixels.height <= 0) return;
  // The id is the index, so uploading id 7 into an empty table makes 8 slots; the unused ones keep
  // the name 0.
  if (i >= textures_.size()) textures_.resize(i + 1);
  GpuTexture& t = textures_[i];
  if (!t.name) glGenTextures(1, &t.name);
  t.coverage = pixels.format == TextureFormat::Coverage8;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.name);
  // Rows are packed without gaps. By default GL expects each to start on a multiple of 4 bytes,
  // and a coverage row 5 pixels wide would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t.coverage)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, pixels.width, pixels.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.pixels.data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.pixels.data());
  const bool linear = pixels.options.filter == TextureFilter::Linear;
  GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
  if (pixels.options.mipmaps) {
    // Built from the level just uploaded, so this has to follow glTexImage2D, also when a texture
    // is replaced.
    glGenerateMipmap(GL_TEXTURE_2D);
    minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = pixels.options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlBackend::DestroyTexture(TextureId id) {
  const auto i = static_cast<size_t>(id);
  if (i >= textures_.size() || !textures_[i].name) return;
  glDeleteTextures(1, &textures_[i].name);
  // The slot is emptied but not removed, because removing it would shift the index of later ids.
  textures_[i] = {};
}

void GlBackend::UploadMesh(MeshId id, const MeshData& mesh) {
  const auto i = static_cast<size_t>(id);
  if (i == 0) return;
  if (i >= meshes_.size()) meshes_.resize(i + 1);
  GpuMesh& m = meshes_[i];
  // The layout is set up once for each mesh. Uploading again under the same id only refills the
  // two buffers.
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(12));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(24));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(32));
    for (GLuint a = kModel; a <= kUvRect; ++a) {
      glEnableVertexAttribArray(a);
      // These attributes move on once per instance instead of once per vertex. Their pointers are
      // set in DrawMeshes, since each batch starts at its own place in the instance buffer.
      glVertexAttribDivisor(a, 1);
    }
  }
  std::vector<MeshVertex> vertices(mesh.positions.size());
  for (size_t v = 0; v < vertices.size(); ++v) {
    // The other arrays may be shorter than the positions; missing entries get an upward normal, a
    // uv of -1 and white.
    vertices[v] = {mesh.positions[v], v < mesh.normals.size() ? mesh.normals[v] : glm::vec3(0, 1, 0),
                   v < mesh.uvs.size() ? mesh.uvs[v] : glm::vec2(-1),
                   v < mesh.colors.size() ? mesh.colors[v] : glm::vec4(1)};
  }
  // Has to be bound before the index data is sent, which goes to the index buffer of the bound
  // vertex array.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(mesh.indices.size());
  // Unbound so that a later index buffer binding can't change this mesh.
  glBindVertexArray(0);
}

void GlBackend::DestroyMesh(MeshId id) {
  const auto i = static_cast<size_t>(id);
  if (i >= meshes_.size() || !meshes_[i].vao) return;
  glDeleteVertexArrays(1, &meshes_[i].vao);
  glDeleteBuffers(1, &meshes_[i].vertices);
  glDeleteBuffers(1, &meshes_[i].indices);
  meshes_[i] = {};
}

Viewport GlBackend::Resolve(const Viewport& vp) const {
  // A viewport without an area means the whole frame.
  if (vp.width <= 0 || vp.height <= 0) return {0, 0, size_.x, size_.y};
  return vp;
}

void GlBackend::Draw(const DrawList& list) {
  drawCalls_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFrame());
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  if (target_ == Target::Window) {
    // A swap leaves the back buffer undefined.
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask and the scissor, so the mask is opened and the scissor switched
    // off to reach the whole buffer.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  Stream(GL_ARRAY_BUFFER, instanceBuffer_, list.Instances());
  // Bound first because the index upload below attaches its buffer to the current vertex array.
  glBindVertexArray(quadVao_);
  Stream(GL_ARRAY_BUFFER, quadVertices_, list.QuadVertices());
  Stream(GL_ELEMENT_ARRAY_BUFFER, quadIndices_, list.QuadIndices());
  glBindVertexArray(uiVao_);
  Stream(GL_ARRAY_BUFFER, uiVertices_, list.UiVertices());
  Stream(GL_ELEMENT_ARRAY_BUFFER, uiIndices_, list.UiIndices());
  glBindVertexArray(0);
  for (const Pass& pass : list.Passes()) DrawPass(list, pass);
  glDisable(GL_SCISSOR_TEST);
  // No swap shows a buffer of our own, so wait here for the frame to be
  // drawn, as a swap does: a software renderer would otherwise queue frames
  // and stall the next change of a texture they use.
  if (target_ == Target::Buffer) glFinish();
  drawn_ = true;
}

void GlBackend::DrawPass(const DrawList& list, const Pass& pass) {
  const PassSetup& s = pass.setup;
  const Viewport vp = Resolve(s.viewport);
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor, so this keeps a pass from clearing the
  // picture outside its own area.
  glScissor(vp.x, vp.y, vp.width, vp.height);
  GLbitfield clear = 0;
  // Without a clear colour the pass draws over what earlier passes left.
  if (s.clearColor) {
    glClearColor(s.clearColor->r, s.clearColor->g, s.clearColor->b, s.clearColor->a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (s.hasCamera && s.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
  if (clear) {
    glDepthMask(GL_TRUE);
    glClear(clear);
  }

  if (s.hasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(mesh_.view, 1, GL_FALSE, glm::value_ptr(s.view));
    glUniformMatrix4fv(mesh_.projection, 1, GL_FALSE, glm::value_ptr(s.projection));
    // An orthographic projection keeps w = 1.
    glUniform1i(mesh_.orthographic, s.projection[3][3] == 1.0f && s.projection[2][3] == 0.0f);
    glUniform3fv(mesh_.lightDirection, 1, glm::value_ptr(s.light.direction));
    glUniform3fv(mesh_.lightColor, 1, glm::value_ptr(s.light.color));
    glUniform3fv(mesh_.ambient, 1, glm::value_ptr(s.light.ambient));
    glUniform1f(mesh_.specular, s.light.specular);
    glUniform1f(mesh_.shininess, s.light.shininess);
    glUniform1f(mesh_.rim, s.light.rim);
    // Opaque meshes come first and write depth. Transparent ones are then tested against that
    // depth but don't write it, so they don't hide what is drawn after them.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(list, pass, false);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawMeshes(list, pass, true);
    // The quads keep the state of the transparent meshes: blended, and hidden behind opaque meshes
    // without writing depth.
    if (pass.quadCommands.count) {
      glUseProgram(quadProgram_);
      const glm::mat4 matrix = s.projection * s.view;
      glUniformMatrix4fv(quadMatrix_, 1, GL_FALSE, glm::value_ptr(matrix));
      glBindVertexArray(quadVao_);
      DrawCommands(list, pass.quadCommands, false, vp);
    }
    glDepthMask(GL_TRUE);
    // Comes after the camera's picture is complete and before the UI, so that text and UI edges
    // aren't smoothed.
    if (smoothEdges_ && pass.batches.count) SmoothEdges(vp);
  }

  if (pass.uiCommands.count) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glUseProgram(quadProgram_);
    // UI positions are pixels of the frame, counted from the bottom left, and not relative to the
    // viewport. In a viewport at x = 100 and 200 wide, x = 200 is the middle.
    const glm::mat4 matrix = glm::ortho(static_cast<float>(vp.x), static_cast<float>(vp.x + vp.width),
                                        static_cast<float>(vp.y), static_cast<float>(vp.y + vp.height));
    glUniformMatrix4fv(quadMatrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    glBindVertexArray(uiVao_);
    DrawCommands(list, pass.uiCommands, true, vp);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

void GlBackend::SmoothEdges(const Viewport& vp) {
  // Copy the camera's picture aside, then draw it back smoothed.
  MakeCopyTarget();
  // A blit obeys the scissor too. The copy is needed because a shader can't reliably read the
  // texture it is drawing into.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, DrawFrame());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFrame_);
  glBlitFramebuffer(vp.x, vp.y, vp.x + vp.width, vp.y + vp.height, vp.x, vp.y, vp.x + vp.width, vp.y + vp.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, DrawFrame());
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.width, vp.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(edgeProgram_);
  // One pixel in texture coordinates. The copy is as large as the whole frame, so the frame's size
  // counts and not the viewport's: at 800 pixels wide a step is 0.00125.
  glUniform2f(edgeTexel_, 1.0f / static_cast<float>(size_.x), 1.0f / static_cast<float>(size_.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, copy_);
  glBindVertexArray(emptyVao_);
  // No vertex buffer is bound, so the vertex shader has only the vertex number to work from. The
  // viewport and scissor confine the result to the pass.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void GlBackend::DrawMeshes(const DrawList& list, const Pass& pass, bool transparent) {
  const auto batches = list.Batches().subspan(pass.batches.first, pass.batches.count);
  for (const MeshBatch& batch : batches) {
    if (batch.material.Transparent() != transparent || batch.instanceCount == 0) continue;
    const auto i = static_cast<size_t>(batch.mesh);
    // A mesh that was never uploaded, or has been destroyed, is passed over.
    if (i >= meshes_.size() || !meshes_[i].vao) continue;
    const GpuMesh& m = meshes_[i];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // ES 3.0 can't start a draw at a given instance, so the pointers are moved instead. For first
    // instance 10 the base is 960, with the tint at 1024 and the uv rectangle at 1040.
    const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(MeshInstance);
    // A matrix attribute takes four locations, one for each 16-byte column.
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + 16 * c));
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + 64));
    glVertexAttribPointer(kUvRect, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + 80));
    const Material& mat = batch.material;
    glUniform4fv(mesh_.baseColor, 1, glm::value_ptr(mat.baseColor));
    glUniform1f(mesh_.alpha, mat.alpha);
    glUniform1i(mesh_.lit, mat.lit);
    const auto t = static_cast<size_t>(mat.texture);
    // Id 0 needs no test of its own, as UploadTexture leaves that slot without a name.
    const bool textured = t < textures_.size() && textures_[t].name;
    glUniform1i(mesh_.textured, textured);
    if (textured) BindTexture(mat.texture);
    if (transparent) {
      SetBlend(BlendMode::Alpha);
      glDisable(GL_CULL_FACE);  // a see-through mesh shows its far side
    } else {
      // A closed mesh's outside faces wind counter-clockwise on screen
      // (mesh.h): the ones turned away are hidden anyway, and skipped before
      // the renderer sorts triangles into its tiles.
      glEnable(GL_CULL_FACE);
      // Mirroring turns the winding round, so the front faces of such a batch run clockwise.
      glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
    }
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
    ++drawCalls_;
  }
  glDisable(GL_CULL_FACE);
}

void GlBackend::BindTexture(TextureId id) {
  glActiveTexture(GL_TEXTURE0);
  const auto i = static_cast<size_t>(id);
  glBindTexture(GL_TEXTURE_2D, i < textures_.size() ? textures_[i].name : 0);
}

// Colour is weighted by its alpha, but the frame's own alpha has separate factors. Alpha blending
// at 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, so the frame stays opaque; additive
// blending leaves the frame's alpha alone.
void GlBackend::SetBlend(BlendMode mode) {
  if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The caller has already set the program, matrix and vertex array. Commands run in list order,
// which matters because they blend over one another.
void GlBackend::DrawCommands(const DrawList& list, IndexRange range, bool ui, const Viewport& vp) {
  const auto commands = (ui ? list.UiCommands() : list.QuadCommands()).subspan(range.first, range.count);
  for (const DrawCommand& c : commands) {
    if (c.indexCount == 0) continue;
    SetBlend(c.blend);
    const auto t = static_cast<size_t>(c.texture);
    // Tells the shader how to colour: 0 without a texture, 1 with a colour texture, 2 with a
    // coverage one.
    int mode = 0;
    if (t != 0 && t < textures_.size() && textures_[t].name) {
      mode = textures_[t].coverage ? 2 : 1;
      BindTexture(c.texture);
    }
    glUniform1i(quadMode_, mode);
    int x0 = vp.x, y0 = vp.y, x1 = vp.x + vp.width, y1 = vp.y + vp.height;
    if (ui && c.clip) {
      // Rounds outwards so that partly covered pixels are kept: a clip from 10.4 to 15.6 becomes
      // 10 to 16. Starting from the viewport's edges keeps the clip inside it.
      x0 = std::max(x0, static_cast<int>(std::floor(c.clip->x)));
      y0 = std::max(y0, static_cast<int>(std::floor(c.clip->y)));
      x1 = std::min(x1, static_cast<int>(std::ceil(c.clip->x + c.clip->width)));
      y1 = std::min(y1, static_cast<int>(std::ceil(c.clip->y + c.clip->height)));
      // Nothing is left to draw, and GL would refuse a negative size and keep the previous
      // scissor.
      if (x1 <= x0 || y1 <= y0) continue;
    }
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   Offset(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  // Undoes the last command's clip, so that it doesn't cut into what is drawn next.
  glScissor(vp.x, vp.y, vp.width, vp.height);
}

Image GlBackend::ReadPixels() {
  Image image;
  if (!drawn_) return image;
  image.width = size_.x;
  image.height = size_.y;
  // Widened before multiplying, so the byte count of a large frame is not worked out in int.
  image.rgba.resize(static_cast<size_t>(size_.x) * size_.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, DrawFrame());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // The GPU counts rows from the bottom; images run top first.
  const size_t row = static_cast<size_t>(size_.x) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in. With 5 rows, 0 changes with 4 and 1 with 3, and the middle one
  // stays.
  for (int y = 0; y < size_.y / 2; ++y) {
    uint8_t* a = &image.rgba[y * row];
    uint8_t* b = &image.rgba[(size_.y - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

}  // namespace desktop
