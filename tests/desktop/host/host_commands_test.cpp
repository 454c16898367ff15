/*
 * Drives the host through text commands, as a script would, and checks both the JSON replies and
 * the host object behind them. Every test opens a session with an empty game, runs command lines
 * through Execute, and reads the reply or the state it changed. The events command hands over what
 * has gathered since it was last asked, so tests call it once beforehand to start from nothing.
 */
#include "host_commands.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "desktop/host/desktop_host.h"
#include "engine/core/log.h"
#include "engine/host/host_inbox.h"
#include "engine/scene/world.h"
#include "session.h"

namespace drive {
namespace {

// Bundles an open session, its desktop host and the command table, so that a test can send a line
// and also look at the host directly.
struct DrivenHost {
  DrivenHost() {
    DriveOptions options;
    options.logToStderr = false;
    // No game: the test itself listens where the game's receiver would.
    options.game = [](engine::Context&, RecordWriter&, RecordReader&) {};
    session = std::move(Session::Open(std::move(options)).session);
    engine::Context& ctx = session->Runner().Context();
    host = desktop::FindDesktopHost(ctx);
    // A host that the session has already installed is reused; otherwise a scripted one is
    // installed, whose advertisements end by themselves.
    if (!host) {
      desktop::DesktopHostOptions hostOptions;
      hostOptions.scripted = true;
      host = &desktop::InstallDesktopHost(hostOptions);
    }
  }
  Reply Run(std::string_view line) { return commands.Execute(*session, line); }

  std::unique_ptr<Session> session;
  // Not owned here.
  desktop::DesktopHost* host = nullptr;
  Commands commands = MakeCommands();
};

TEST(HostCommands, SetWhatTheAndroidSideAnswers) {
  DrivenHost drive;
  ASSERT_TRUE(drive.session);
  // Comparing the dumped text fixes the order of the keys as well as the starting values.
  EXPECT_EQ(drive.Run("host").dump(), R"({"ok":true,"ads":"reward","online":true,"level_end":0})");
  EXPECT_EQ(drive.Run("host ads skip")["ads"], "skip");
  EXPECT_EQ(drive.Run("host online 0")["online"], false);
  EXPECT_EQ(drive.Run("host level_end 1")["level_end"], 1);
  // The replies alone could merely echo the command, so the host itself is asked too.
  EXPECT_EQ(drive.host->Ads(), desktop::AdsMode::Skip);
  EXPECT_FALSE(drive.host->Online());
  // Unknown words, values of the wrong kind and a message without a name must each be refused with
  // a reply, not ignored.
  for (const char* bad : {"host ads maybe", "host online yes", "host level_end 1.5", "host colour red", "message"})
    EXPECT_FALSE(drive.Run(bad)["ok"]) << bad;
}

TEST(HostCommands, EventsListTheHostCallsWithBundlesAsObjects) {
  DrivenHost drive;
  ASSERT_TRUE(drive.session);
  drive.Run("events");
  engine::HostBundle bundle;
  bundle.Put("id", "3");
  bundle.Put("method", "main");
  drive.host->CallStatic("cn.tallowmere.toolkits.FirebaseAnalyticsLibrary", "trackBundleEvent", engine::HostType::None,
                         {"Game_Enter", bundle});
  Reply events = drive.Run("events");
  // The class appears by its last name part only, without the package, and the bundle appears as a
  // nested object, not as a string.
  EXPECT_EQ(
      events["host"].dump(),
      R"([{"class":"FirebaseAnalyticsLibrary","method":"trackBundleEvent","args":["Game_Enter",{"id":"3","method":"main"}]}])");
  EXPECT_TRUE(drive.Run("events")["host"].empty());
}

// A script that plays for hours without asking for events must not keep
// every line the game logged.
TEST(HostCommands, EventsKeepOnlyTheLatestLogLinesWhenNeverAsked) {
  DrivenHost drive;
  ASSERT_TRUE(drive.session);
  drive.Run("events");
  // Going past the limit several times makes old lines be dropped repeatedly, and the odd 7 keeps
  // the total off an exact multiple.
  const size_t logged = Session::kLogLimit * 3 + 7;
  for (size_t i = 0; i < logged; ++i) engine::LogInfo("line " + std::to_string(i));
  Reply log = drive.Run("events")["log"];
  ASSERT_FALSE(log.empty());
  EXPECT_LE(log.size(), Session::kLogLimit);
  // Between half the limit and the whole of it may remain, so old lines may be dropped in blocks
  // instead of one at a time.
  EXPECT_GE(log.size(), Session::kLogLimit / 2);
  EXPECT_EQ(log.back()["text"], "line " + std::to_string(logged - 1));
  // What is kept runs on without a gap.
  EXPECT_EQ(log.front()["text"], "line " + std::to_string(logged - log.size()));
  EXPECT_TRUE(drive.Run("events")["log"].empty());
}

// Stands where the game's receiver stands.
class Receiver : public engine::Component {
  ENGINE_COMPONENT(Receiver)
 public:
  std::vector<std::string> texts;

 protected:
  void Awake() override {
    engine::Inbox().Listen(*this, "Custom", [this](const std::string& text) { texts.push_back(text); });
  }
};

TEST(HostCommands, MessageArrivesInTheNextFrameWithItsWholeText) {
  DrivenHost drive;
  ASSERT_TRUE(drive.session);
  // The node must bear the receiver's name, as messages are addressed to it.
  auto& receiver = engine::TheWorld().CreateNode(std::string(desktop::DesktopHost::kReceiverObject)).Add<Receiver>();
  EXPECT_TRUE(drive.Run("message Custom two words")["ok"]);
  EXPECT_TRUE(drive.Run("message Custom")["ok"]);
  // Both commands have replied, but nothing is delivered until a frame runs, which the wait below
  // brings about. The texts then arrive in the order sent, and a message with only a name arrives
  // as an empty text.
  EXPECT_TRUE(receiver.texts.empty());
  drive.Run("wait 0.02");
  EXPECT_EQ(receiver.texts, (std::vector<std::string>{"two words", ""}));
}

}  // namespace
}  // namespace drive
