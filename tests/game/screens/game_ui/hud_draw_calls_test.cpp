// A level with its HUD, drawn by the real renderer, stays within its budget
// of draw calls: the HUD batches by atlas instead of adding a call a widget.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/graphics/graphics.h"
#include "session.h"

namespace {

TEST(HudDrawCalls, ALevelWithItsHudTakesAtMostTwentyFiveDrawCalls) {
  for (const char* level : {"3", "8", "12"}) {
    SCOPED_TRACE(level);
    drive::DriveOptions options;
    options.logToStderr = false;
    options.records = {{"CurPlayLevel", level}};
    auto opened = drive::Session::Open(std::move(options));
    if (!opened.session) GTEST_SKIP() << opened.error;
    drive::Session& session = *opened.session;
    session.RunFrames(240);  // the banner has gone and the level's notice is open
    auto* graphics = session.Runner().Context().FindService<engine::Graphics>();
    if (!graphics) GTEST_SKIP() << "no renderer";
    EXPECT_LE(graphics->LastDrawCalls(), 25u);
    std::printf("level %s: %zu draw calls\n", level, graphics->LastDrawCalls());
  }
}

}  // namespace
