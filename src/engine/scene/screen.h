// The screen and the display settings the game asks for. The host sets the
// size and the safe area; the game sets the rest and the host applies them.
#pragma once

#include "engine/scene/rect.h"

namespace engine {

struct Screen {
  int width = 720;  // pixels
  int height = 1280;
  Rect safeArea{0, 0, 720, 1280};  // pixels, origin lower-left
  float dpi = 160;

  // Asked by the game.
  bool multiTouch = true;
  bool neverSleep = false;
  int antiAliasing = 0;  // samples
  int vSyncCount = 0;
  int targetFrameRate = 60;

  void SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

Screen& TheScreen();

}  // namespace engine
