// The game in a desktop window: a portrait window that fits the display,
// 60 frames a second, the mouse as one finger, Escape as the back key.
#include <SDL2/SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <optional>
#include <random>
#include <string>

#include "desktop/app/quit_signals.h"
#include "desktop/app/runner.h"
#include "desktop/audio/sdl_audio.h"
#include "desktop/gl/gl_backend.h"
#include "desktop/window/frame_pacer.h"
#include "desktop/window/window.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/storage/resources.h"

namespace {

void Fail(const std::string& why) { std::fprintf(stderr, "tumblecomb: %s\n", why.c_str()); }

// With TUMBLECOMB_REPORT_FIRST_FRAME set, the moment the first frame is shown
// goes to stdout as "first-frame SECONDS" of CLOCK_MONOTONIC, for timing the
// start-up from outside (bench/compare_window.cpp). Silent otherwise.
void ReportFirstFrame() {
  static bool reported = false;
  if (reported || !SDL_getenv("TUMBLECOMB_REPORT_FIRST_FRAME")) return;
  reported = true;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("first-frame %.6f\n", static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
  std::fflush(stdout);
}

// Keys that the game reads besides text input.
std::optional<engine::Key> KeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return engine::Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return engine::Key::Enter;
    case SDLK_BACKSPACE: return engine::Key::Backspace;
    case SDLK_DELETE: return engine::Key::Delete;
    case SDLK_LEFT: return engine::Key::Left;
    case SDLK_RIGHT: return engine::Key::Right;
    case SDLK_HOME: return engine::Key::Home;
    case SDLK_END: return engine::Key::End;
    case SDLK_TAB: return engine::Key::Tab;
    default: return std::nullopt;
  }
}

struct Shell {
  desktop::Window& window;
  desktop::GlBackend& backend;
  desktop::Runner& runner;
  bool quit = false;
  bool fingerDown = false;

  // Window units, origin top left, to drawable pixels from the lower left.
  glm::vec2 ToScreen(int x, int y) const {
    const glm::vec2 units = window.Size(), pixels = window.DrawableSize();
    const glm::vec2 scale = units.x > 0 && units.y > 0 ? pixels / units : glm::vec2(1);
    return {(static_cast<float>(x) + 0.5f) * scale.x, pixels.y - (static_cast<float>(y) + 0.5f) * scale.y};
  }

  void Handle(const SDL_Event& e) {
    engine::Input& input = runner.Input();
    if (window.HandleEvent(e)) {
      const glm::ivec2 size = window.DrawableSize();
      if (size != backend.FrameSize()) {
        backend.Resize(size);
        runner.Resize(size);
      } else {
        runner.Redraw();
      }
    }
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: quit = true; break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: runner.SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: runner.SetPaused(false); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: runner.Flush(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !fingerDown) {
          fingerDown = true;
          input.QueuePointerDown(ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // A finger has no hover: only a held button moves it.
        if (fingerDown) input.QueuePointerMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && fingerDown) {
          fingerDown = false;
          input.QueuePointerUp(ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEWHEEL: input.QueueWheel(e.wheel.preciseY); break;
      case SDL_KEYDOWN:
        if (auto key = KeyFor(e.key.keysym.sym)) input.QueueKeyDown(*key);
        break;
      case SDL_TEXTINPUT: input.QueueText(e.text.text); break;
      default: break;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tumblecomb: a one-finger hex-stacking puzzle game.", "tumblecomb"};
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "Folder for the saved progress (default: $XDG_DATA_HOME/tumblecomb)");
  bool developer = false;
  app.add_flag("--developer", developer, "Allow the developer panel and the developer log");
  int64_t levelEnd = 0;
  app.add_option("--level-end", levelEnd,
                 "The remote-config value of level_end (1 shows the success screen's side panels)");
  std::optional<uint64_t> seed;
  app.add_option("--seed", seed, "Seeds every random generator, to play the same game again (default: a new seed)");
  app.set_version_flag("--version", std::string("tumblecomb ") + TUMBLECOMB_VERSION);
  CLI11_PARSE(app, argc, argv);
  // The first screen's art decodes while the window opens, at half size:
  // a window seldom has more pixels than the design.
  std::unique_ptr<engine::ImagePrefetch> prefetch = desktop::PrefetchImages(ImagesToDecodeAhead(), true);

  auto opened = desktop::Window::Open({.depthBuffer = true});
  if (!opened.window) {
    Fail(opened.error);
    return 1;
  }
  desktop::Window& window = *opened.window;
  // Without a display SDL falls back to drawing off screen: a window nobody
  // sees is a fault, unless that was asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    Fail("No display to open the window on (set DISPLAY, or SDL_VIDEODRIVER=offscreen to run unseen).");
    return 1;
  }
  // Straight into the window: no copy of each frame, and no first-time cost
  // of one before the first picture.
  auto made = desktop::GlBackend::Create(window.DrawableSize(), desktop::GlBackend::Target::Window);
  if (!made.backend) {
    Fail(made.error);
    return 1;
  }

  // One that has takes the full-size art, and the copies would only wait in
  // memory.
  if (const glm::ivec2 size = window.DrawableSize(); !HalfSizeArtFits(size.x, size.y)) prefetch.reset();

  desktop::RunnerOptions options;
  if (!dataDir.empty()) options.dataFolder = dataDir;
  options.developer = developer;
  options.levelEnd = levelEnd;
  options.seed = seed.value_or(std::random_device()());
  options.screenSize = window.DrawableSize();
  options.renderer = made.backend.get();
  options.makeSound = desktop::OpenAudio;
  options.imagePrefetch = std::move(prefetch);
  auto launched = desktop::Runner::Launch(std::move(options));
  if (!launched.runner) {
    Fail(launched.error);
    return 1;
  }

  // The icon is drawn from the game's own art, like the rest of its images.
  if (auto icon = launched.runner->Context().Service<engine::Resources>().LoadBytes("Images/app_icon.png"))
    window.SetIcon(*icon);

  desktop::InstallQuitSignals();
  Shell shell{window, *made.backend, *launched.runner};
  desktop::FramePacer pacer(60);
  int frameRate = 60;
  bool awake = false;
  // Frames in a row that drew nothing, with no event and no tween. After
  // half a second of them the screen is still: the loop waits up to a tenth
  // of a second for the next frame, and an event wakes it at once.
  constexpr int kStillAfterFrames = 30;
  constexpr double kStillWait = 0.1;
  int stillFrames = 0;
  const auto show = [&] {
    window.Swap();
    ReportFirstFrame();
  };
  while (!shell.quit && !desktop::QuitSignalled()) {
    const double seconds = stillFrames >= kStillAfterFrames ? pacer.WaitStill(kStillWait) : pacer.Wait();
    bool events = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      shell.Handle(event);
      events = true;
    }
    if (shell.quit) break;
    // Display settings the game asks for.
    const engine::Screen& screen = engine::TheScreen();
    // A rate of 0 or less is the platform's own: 60.
    if (screen.targetFrameRate != frameRate)
      pacer.SetFrameRate((frameRate = screen.targetFrameRate) > 0 ? frameRate : 60);
    if (screen.neverSleep != awake) {
      awake = screen.neverSleep;
      if (awake) SDL_DisableScreenSaver();
      else SDL_EnableScreenSaver();
    }
    const bool drawn = shell.runner.Frame(seconds, show);
    stillFrames = drawn || events || shell.runner.Animating() ? 0 : stillFrames + 1;
  }
  const bool saved = shell.runner.Quit();
  desktop::RemoveQuitSignals();
  return saved ? 0 : 1;
}
