// What the live-feature shot tests share: which window shapes and looks a
// run covers, the check of one screen (what can be pressed lies on the
// screen and is finger-sized, the frame keeps within its draw calls) and
// the picture written for a look.
//
// A plain run draws one shape and plays the others without a renderer, so
// that every layout is checked but only one is drawn; TUMBLECOMB_LONG=1
// draws them all. The pictures go to $TUMBLECOMB_SHOT_DIR when it is set.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "engine/graphics/graphics.h"
#include "game/layers/kit/theme.h"
#include "session.h"

namespace screen_tour {

inline bool Long() {
  const char* value = std::getenv("TUMBLECOMB_LONG");
  return value && *value && std::string(value) != "0";
}

// The narrowest (9:21), a tall phone, the common one and the widest (3:4).
inline std::vector<glm::ivec2> Shapes() { return {{720, 1280}, {720, 1600}, {720, 1680}, {960, 1280}}; }

// Whether a run at this shape draws: always the first, all of them when long.
inline bool Drawn(glm::ivec2 shape, bool firstLook = true) {
  return Long() || (firstLook && shape == glm::ivec2{720, 1280});
}

inline std::string Tag(glm::ivec2 shape) { return std::to_string(shape.x) + "x" + std::to_string(shape.y); }

// A session of the whole game whose renderer draws only the screens that
// are checked: the frames between them are played without it.
class Tour {
 public:
  explicit Tour(drive::DriveOptions options) {
    options.logToStderr = false;
    auto opened = drive::Session::Open(std::move(options));
    error_ = opened.error;
    session_ = std::move(opened.session);
    if (session_ && session_->Options().draw) {
      auto& graphics = session_->Runner().Context().Service<engine::Graphics>();
      backend_ = graphics.Backend();
      graphics.SetBackend(nullptr);
    }
  }
  explicit operator bool() const { return session_ != nullptr; }
  const std::string& Error() const { return error_; }
  drive::Session& Session() { return *session_; }
  drive::Reply Do(std::string_view line) { return commands_.Execute(*session_, line); }
  bool Press(const std::string& path) { return Do("press " + path)["ok"].get<bool>(); }
  void Wait(double seconds) { Do("wait " + std::to_string(seconds)); }

  // The screen as it stands: the pressable objects under `prefix` on screen
  // and at least a finger wide; drawn, at most 40 draw calls and its
  // picture. `skip` leaves out the finger check of paths that contain it
  // (rows cut by a list's edges).
  void Check(const std::string& name, const std::string& prefix, std::vector<std::string> skip = {}) {
    const glm::ivec2 size = session_->Options().size;
    SCOPED_TRACE(name + " " + Tag(size));
    const drive::Reply ui = Do("ui");
    const float scale = std::min(size.x / 720.0f, size.y / 1280.0f);
    for (const auto& object : ui["objects"]) {
      const std::string path = object["path"].get<std::string>();
      if (path.rfind(prefix, 0) != 0 || !object["pressable"].get<bool>()) continue;
      const auto& r = object["rect"];
      const float x = r[0], y = r[1], w = r[2], h = r[3];
      EXPECT_TRUE(x >= -1 && y >= -1 && x + w <= size.x + 1 && y + h <= size.y + 1) << path;
      // A button's caption is measured with its button.
      const bool cut =
          std::any_of(skip.begin(), skip.end(), [&](const std::string& s) { return path.find(s) != path.npos; });
      if (!cut && !path.ends_with("/Text")) {
        EXPECT_GE(std::min(w, h), theme::kMinTouch * scale - 1) << path;
      }
    }
    if (!backend_) return;
    auto& graphics = session_->Runner().Context().Service<engine::Graphics>();
    graphics.SetBackend(backend_);
    graphics.Invalidate();
    session_->RunFrames(1);
    EXPECT_LE(graphics.LastDrawCalls(), 40u);
    std::printf("%s %s: %zu draw calls\n", name.c_str(), Tag(size).c_str(), graphics.LastDrawCalls());
    if (const char* dir = std::getenv("TUMBLECOMB_SHOT_DIR")) {
      std::filesystem::create_directories(dir);
      EXPECT_EQ(session_->WriteShot(std::filesystem::path(dir) / (name + "_" + Tag(size) + ".png")), std::nullopt);
    }
    graphics.SetBackend(nullptr);
  }

  // No sprite a template names is missing: the fallback would be logged.
  void ExpectNoMissingSprite() {
    for (const drive::LogEntry& entry : session_->TakeLog()) {
      if (entry.level != engine::LogLevel::Info && entry.text.find("sprite") != std::string::npos)
        ADD_FAILURE() << entry.text;
    }
  }

  // Quits with the renderer attached, as the game quits.
  ~Tour() {
    if (session_ && backend_) session_->Runner().Context().Service<engine::Graphics>().SetBackend(backend_);
  }

 private:
  std::unique_ptr<drive::Session> session_;
  std::string error_;
  const drive::Commands commands_ = drive::MakeCommands();
  engine::RenderBackend* backend_ = nullptr;
};

}  // namespace screen_tour
