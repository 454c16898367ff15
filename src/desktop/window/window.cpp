/*
 * Opens one SDL window with an OpenGL ES 3.0 context and closes both again. Open is the way in: it
 * starts SDL's video, sets the context's attributes, picks a size, then makes the window and its
 * context. A failure at any step gives a null window and SDL's reason. The other methods work on
 * the window that Open made.
 */
#include "desktop/window/window.h"

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The largest size of the design's shape within `displayFraction` of the display's usable area.
// For a 1600 × 900 design, a fraction of 0.8 and 1000 × 1000 usable, the height gives 1422 × 800;
// that is too wide, so the width decides: 800 × 450.
glm::ivec2 FitDisplay(const WindowOptions& options) {
  SDL_Rect usable{0, 0, options.designSize.x, options.designSize.y};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return options.designSize;
  const double aspect = static_cast<double>(options.designSize.x) / options.designSize.y;
  double h = usable.h * options.displayFraction;
  double w = h * aspect;
  if (w > usable.w * options.displayFraction) {
    w = usable.w * options.displayFraction;
    h = w / aspect;
  }
  return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

}  // namespace

Window::Opened Window::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {nullptr, std::string("Cannot start video: ") + SDL_GetError()};
  // SDL reads these when it creates the window and context, so they must be set before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depthBuffer ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  const glm::ivec2 size = options.size.value_or(FitDisplay(options));
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (!options.visible) flags |= SDL_WINDOW_HIDDEN;
  // From here an early return destroys the half-made Window, whose destructor also balances the
  // SDL_InitSubSystem above.
  std::unique_ptr<Window> window(new Window());
  window->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!window->window_) {
    std::string error = std::string("Cannot open a window: ") + SDL_GetError();
    return {nullptr, error};
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    std::string error = std::string("Cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
    return {nullptr, error};
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  SDL_GL_SetSwapInterval(0);
  return {std::move(window), {}};
}

// The context goes before its window, and video last. Either handle may be null after a failed
// Open.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// In pixels, which can outnumber Size's units on a high-DPI display.
glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

bool Window::SetIcon(std::string_view png) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                          &w, &h, &channels, 4);
  if (!pixels) return false;
  // The surface borrows `pixels` rather than copying them, so they are freed only after it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
  }
  stbi_image_free(pixels);
  return surface != nullptr;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

bool Window::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: return true;
    default: return false;
  }
}

}  // namespace desktop
