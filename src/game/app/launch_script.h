// The start-up component of the start scene. When it is made it fixes the
// device settings and counts the launch; when it starts it runs the daily
// reset check, asks for the display settings and sizes the tween pool; each
// frame it counts whole seconds and, about every 61 s, checks the daily
// reset again. It holds the three canvases that layers and toasts go under.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "game/foundation/singleton.h"

class LaunchScript : public SingletonMono<LaunchScript> {
  ENGINE_COMPONENT(LaunchScript)

 public:
  engine::Handle<engine::Canvas> canvas;            // the normal canvas
  engine::Handle<engine::Node> canvas_top;          // high layers and toasts
  engine::Handle<engine::Node> canvas_screenWidth;  // the leaderboard, win-streak reward and profile
  float cur_sec_time = 0;                           // seconds of frame time since the last whole tick
  float cur_min_time = 0;                           // whole ticks since the last daily check

 protected:
  void Initialize() override;
  void Start() override;
  // The daily-reset tick.
  void Update() override;
};

// Points the layers, the toasts and the pointer readings of CommonUtil at
// LaunchScript's canvases. Once a launch.
void PlugLaunchCanvases();
