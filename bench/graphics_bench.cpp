// Draw-list building and drawing for a full board: 600 pieces in 11 colours.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/gl/gl_backend.h"
#include "desktop/window/window.h"
#include "engine/core/context.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

constexpr int kPieces = 600;
constexpr int kColours = 11;

// Places the eye 10 units from the origin at a pitch of 60 degrees, at about (0, 8.66, -5),
// looking at the board's centre.
PassSetup BoardPass(glm::ivec2 size) {
  PassSetup setup;
  const float pitch = glm::radians(60.0f);
  setup.view = glm::lookAt(glm::vec3(0, std::sin(pitch), -std::cos(pitch)) * 10.0f, glm::vec3(0), glm::vec3(0, 1, 0));
  // The view is always 8 units wide and its height follows the target, so pieces aren't stretched:
  // 720 x 1280 gives an aspect of 1.78 and about 7.1 units above and below the centre.
  const float half = 4.0f, aspect = static_cast<float>(size.y) / static_cast<float>(size.x);
  setup.projection = glm::ortho(-half, half, -half * aspect, half * aspect, 0.1f, 50.0f);
  setup.viewport = {0, 0, size.x, size.y};
  setup.clearColor = glm::vec4(0.2f, 0.1f, 0.5f, 1);
  return setup;
}

// Ten layers of 60 pieces, each layer in rows of 8. Piece 125 is cell 5 of level 2, so it lands at
// (1, 0.3, -3).
glm::mat4 PieceAt(int i) {
  const int cell = i % 60, level = i / 60;
  return glm::translate(glm::mat4(1), glm::vec3((cell % 8) * 0.8f - 3, level * 0.15f, (cell / 8) * 0.7f - 3));
}

void FillBoard(DrawList& list, MeshId piece, glm::ivec2 size) {
  list.BeginPass(BoardPass(size));
  // Colours change from one piece to the next, so pieces of one colour are never added side by
  // side.
  for (int i = 0; i < kPieces; ++i)
    list.AddMesh(piece, {}, PieceAt(i), glm::vec4(static_cast<float>(i % kColours) / kColours, 0.6f, 0.4f, 1));
}

// Filling the list by hand, as the scene walk does.
void BM_DrawListBuild600(benchmark::State& state) {
  DrawList list;
  // There is no Graphics service in this benchmark: the id stands for no registered mesh, and only
  // the list's own work is timed.
  const MeshId piece = static_cast<MeshId>(1);
  for (auto _ : state) {
    list.Clear();
    FillBoard(list, piece, {720, 1280});
    list.Finish();
    benchmark::DoNotOptimize(list.Instances().data());
  }
  // Read once, after the loop, from the list the last pass built.
  state.counters["draw_calls"] = static_cast<double>(list.DrawCallCount());
}
BENCHMARK(BM_DrawListBuild600);

// The whole render phase over a still scene of 600 MeshRenderers: walk,
// build, compare with the last frame, skip drawing.
void BM_RenderFrameStillBoard(benchmark::State& state) {
  Context ctx;
  World& world = TheWorld();
  world.RegisterScene(0, "Game", [](Scene&) {});
  world.LoadScene(0);
  auto& graphics = ctx.Service<Graphics>();
  const MeshId piece = graphics.AddMesh(BuildHexPrism({}));
  Node& eye = world.CreateNode("Main Camera");
  eye.SetPosition({0, 10, -6});
  eye.SetEulerAngles({60, 0, 0});
  eye.Add<Camera>();
  for (int i = 0; i < kPieces; ++i) {
    Node& node = world.CreateNode("piece");
    // glm matrices are stored by column, so [3] is the translation.
    node.SetPosition(glm::vec3(PieceAt(i)[3]));
    auto& r = node.Add<MeshRenderer>();
    r.mesh = piece;
    r.tint = glm::vec4(static_cast<float>(i % kColours) / kColours, 0.6f, 0.4f, 1);
  }
  // One frame runs untimed, so the first draw of the scene stays out of the measured loop.
  RenderFrame();
  for (auto _ : state) benchmark::DoNotOptimize(RenderFrame());
  state.counters["draw_calls"] = static_cast<double>(graphics.LastDrawCalls());
  state.counters["frames_drawn"] = static_cast<double>(graphics.FramesDrawn());
}
BENCHMARK(BM_RenderFrameStillBoard);

// Drawing the board with the GLES back end offscreen at 720 x 1280 (Mesa's
// software renderer here), read back so the GPU work is counted.
void BM_GlDrawBoard600(benchmark::State& state) {
  auto opened = desktop::Window::Open({.size = glm::ivec2(720, 1280), .visible = false});
  if (!opened.window) return state.SkipWithError(opened.error.c_str());
  // The backend is made from the open window, and ctx is declared after both, so it is destroyed
  // before them.
  auto made = desktop::GlBackend::Create(opened.window->DrawableSize());
  if (!made.backend) return state.SkipWithError(made.error.c_str());
  Context ctx;
  auto& graphics = ctx.Service<Graphics>();
  graphics.SetBackend(made.backend.get());
  const MeshId piece = graphics.AddMesh(BuildHexPrism({}));
  // Its parity moves an extra, 601st piece between z = 0.001 and z = 0, so two lists in a row
  // always differ.
  int frame = 0;
  for (auto _ : state) {
    FillBoard(graphics.Frame(), piece, made.backend->FrameSize());
    // Nudge one piece so every frame is drawn.
    graphics.Frame().AddMesh(piece, {}, glm::translate(glm::mat4(1), glm::vec3(0, 0, 0.001f * (++frame % 2))));
    graphics.Submit();
    benchmark::DoNotOptimize(made.backend->ReadPixels().rgba.data());
  }
  state.counters["draw_calls"] = made.backend->DrawCalls();
  // Graphics was given a raw pointer while made keeps ownership, so the pointer is taken back
  // while the backend is still alive.
  graphics.SetBackend(nullptr);
}
BENCHMARK(BM_GlDrawBoard600)->Unit(benchmark::kMillisecond);

}  // namespace
