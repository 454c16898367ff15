// One launch of the whole game on a data folder, driven as the driver
// drives it, for the flow tests: every command must succeed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "session.h"

namespace flow_test {

class PlayedGame {
 public:
  explicit PlayedGame(drive::DriveOptions options) {
    options.logToStderr = false;
    options.draw = false;
    auto opened = drive::Session::Open(std::move(options));
    if (!opened.session) ADD_FAILURE() << opened.error;
    session_ = std::move(opened.session);
  }

  bool Open() const { return session_ != nullptr; }
  drive::Reply Do(const std::string& line) {
    drive::Reply reply = commands_.Execute(*session_, line);
    EXPECT_TRUE(reply["ok"]) << line << ": " << reply.dump();
    return reply;
  }
  drive::Reply State() { return Do("state"); }
  std::vector<std::string> Layers() { return State()["layers"].get<std::vector<std::string>>(); }
  // The quit of a closed window.
  void Quit() { session_.reset(); }

 protected:
  drive::Session& GetSession() { return *session_; }

 private:
  std::unique_ptr<drive::Session> session_;
  drive::Commands commands_ = drive::MakeCommands();
};

}  // namespace flow_test
