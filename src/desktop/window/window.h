// The game's window and its OpenGL ES 3.0 context, made through SDL. A
// portrait window that fits the display; with SDL_VIDEODRIVER=offscreen it
// needs no display at all (tests and the driver run so). Vertical sync is
// off: the loop paces itself (frame_pacer.h).
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;
union SDL_Event;

namespace desktop {

struct WindowOptions {
  std::string title = "Tumblecomb";
  // The layout the game is designed at; the window keeps its aspect.
  glm::ivec2 designSize{720, 1280};
  // Of the display's usable height (and width, if that is narrower).
  float displayFraction = 0.9f;
  // An exact size in window units instead (the driver's --size).
  std::optional<glm::ivec2> size;
  bool visible = true;
  bool resizable = true;
  // A 24-bit depth buffer behind the window's colours, for a back end that
  // draws straight into them (GlBackend::Target::Window).
  bool depthBuffer = false;
};

class Window {
 public:
  struct Opened {
    std::unique_ptr<Window> window;
    std::string error;  // one line: why there is none
  };
  // Starts SDL video, opens the window and makes its context current.
  // Fails without a display or without GLES 3.
  static Opened Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  // Window units (what the mouse reports).
  glm::ivec2 Size() const;
  // Pixels of the frame buffer: larger than Size() on a high-DPI display.
  glm::ivec2 DrawableSize() const;
  // The icon the desktop shows for the window, from a PNG's bytes. False,
  // and the icon unchanged, when they don't decode.
  bool SetIcon(std::string_view png);
  // Shows the frame just drawn.
  void Swap();
  // True when the event changed the drawable's size or asks for a redraw
  // (exposed, restored).
  bool HandleEvent(const SDL_Event& event);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace desktop
