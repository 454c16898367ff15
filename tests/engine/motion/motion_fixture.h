// A context with a loaded scene and a frame stepper, for the motion tests.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/scene/world.h"

namespace engine {

struct MotionTest : ::testing::Test {
  Context ctx;
  World& world = TheWorld();
  MotionTest() {
    world.RegisterScene(0, "Start", [](Scene&) {});
    world.LoadScene(0);
  }
  void Frame(double dt = 0.01) {
    ctx.Time().BeginFrame(dt);
    ctx.RunFrame();
  }
  void Frames(int n, double dt = 0.01) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Seconds of frames run so far.
  double Now() const { return const_cast<Context&>(ctx).Time().Time(); }
};

}  // namespace engine
