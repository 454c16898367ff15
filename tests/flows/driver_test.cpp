// The driver as its callers see it: lines in, one JSON line out each.
#include "drive.h"

#include "../engine/storage/temp_folder.h"
#include "commands.h"
#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace drive {
namespace {

namespace fs = std::filesystem;

using engine::test::TempFolder;

// One finished run of the driver. `answers[i]` is the parse of `lines[i]`, so a failed check on an
// answer can print the raw line beside it. `code` stays -1 until `RunDriver` has returned.
struct Outcome {
  int code = -1;
  std::vector<nlohmann::json> answers;
  std::vector<std::string> lines;
  std::string err;
};

// Runs the driver inside the test process, with `script` standing in for its input. The input ends
// with the string, so the call returns only once the whole run is over, and a second call on the
// same data folder acts as the next launch.
Outcome Drive(std::vector<std::string> args, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  Outcome run;
  run.code = RunDriver(args, in, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    run.lines.push_back(line);
    // Parsing with exceptions off turns a line that isn't JSON into a discarded value instead of a
    // throw, which keeps `answers` level with `lines`.
    run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return run;
}

TEST(Driver, AnswersEveryCommandWithOneLineOfJsonAndFailsTheRunOnABadOne) {
  struct Case {
    const char* command;
    bool ok;
  };
  // Eleven commands that must work, then nine that must be refused. The refused ones cover a bad
  // number, too few arguments, an object that isn't on screen, an unknown command and a wrong size
  // format.
  const Case cases[] = {
      {"wait 0.5", true},
      {"touch 360 640", true},
      {"drag 100 100 300 900", true},
      {"back", true},
      {"type héllo wörld", true},
      {"clock -3600", true},
      {"resize 540x960", true},
      {"get Nothing", true},
      {"state", true},
      {"ui", true},
      {"events", true},
      {"wait -1", false},
      {"wait soon", false},
      {"touch 1", false},
      {"drag 1 2 3", false},
      {"press MainLayer/btn_start", false},
      {"fly away", false},
      {"get", false},
      {"resize 0x960", false},
      {"resize 540 960", false},
  };
  std::string script;
  for (const Case& c : cases) script += std::string(c.command) + "\n";
  script += "\n";  // a blank line is no command
  const Outcome run = Drive({}, script);
  EXPECT_EQ(run.code, 1);
  // Twenty commands give twenty answers: a refused command neither ends the run nor goes
  // unanswered, and the blank line adds nothing. It has to be an ASSERT, as the loop below indexes
  // both lists together.
  ASSERT_EQ(run.answers.size(), std::size(cases)) << run.err;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const nlohmann::json& answer = run.answers[i];
    ASSERT_TRUE(answer.is_object()) << cases[i].command << ": " << run.lines[i];
    // The default is the opposite of what is expected, so an answer with no `ok` member fails the
    // check as well.
    EXPECT_EQ(answer.value("ok", !cases[i].ok), cases[i].ok) << cases[i].command << ": " << run.lines[i];
    if (!cases[i].ok) {
      EXPECT_TRUE(answer["error"].is_string()) << run.lines[i];
    }
  }
  // With good commands alone the code is 0, so the 1 above does come from the refused ones.
  EXPECT_EQ(Drive({}, "wait 0.1\nstate\n").code, 0);
}

TEST(Driver, StateAndEventsHaveTheirMembers) {
  const Outcome run = Drive({}, "state\nevents\n");
  ASSERT_EQ(run.answers.size(), 2u) << run.err;
  const auto& state = run.answers[0];
  EXPECT_TRUE(state["scene"].is_string());
  EXPECT_TRUE(state["layers"].is_array());
  EXPECT_TRUE(state["input"].is_boolean());
  EXPECT_TRUE(state["objects"].is_number_integer());
  // Checked on the raw text because the parsed object sorts its members by name: this holds `ok`
  // first, `sounds` second, and the spacing between them.
  EXPECT_EQ(run.lines[1].rfind("{\"ok\": true, \"sounds\": [", 0), 0u) << run.lines[1];
  for (const char* member : {"sounds", "log", "host"}) EXPECT_TRUE(run.answers[1][member].is_array()) << member;
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  // The 24 bytes are the 8 of the signature, 8 of the first chunk's length and type, then width at
  // 16 and height at 20. A missing or shorter file fails the read and gives {0, 0}, which matches
  // no expected size.
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (!in || std::string(reinterpret_cast<char*>(head + 1), 3) != "PNG") return {0, 0};
  // Four bytes, highest first: 0, 0, 1, 104 make 256 + 104 = 360. The cast comes before the shift
  // by 24 so that a high first byte can't run into the sign bit of an int.
  auto be = [&](int at) { return uint32_t(head[at]) << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return {be(16), be(20)};
}

TEST(Driver, ShotWritesAPngOfTheScreenSizeAndFollowsAResize) {
  TempFolder folder;
  const fs::path file = folder.Path() / "screen.png", resized = folder.Path() / "resized.png";
  const Outcome run = Drive({"--size", "360x640"}, "wait 0.1\nshot " + file.string() +
                                                       "\nresize 800x480\nwait 0.1\nshot " + resized.string() + "\n");
  ASSERT_EQ(run.code, 0) << run.err << (run.lines.empty() ? "" : run.lines.back());
  EXPECT_EQ(PngSize(file), std::make_pair(360u, 640u));
  EXPECT_EQ(PngSize(resized), std::make_pair(800u, 480u));
  // A folder that isn't there is an error, not a crash.
  EXPECT_EQ(Drive({}, "shot " + (folder.Path() / "no/such/shot.png").string() + "\n").code, 1);
}

TEST(Driver, RecordsGivenAtLaunchReadBackAndPersist) {
  TempFolder data;
  const std::string dir = data.Path().string();
  // A record splits at its first `=`, so `Name=a=b` stores `a=b` under `Name`. Asking for a key
  // that was never set still succeeds, with null as its value, which is why the code below is 0.
  const Outcome first = Drive({"--data-dir", dir, "--record", "CurPlayLevel=7", "--record", "Name=a=b"},
                              "get CurPlayLevel\nget Name\nget Missing\n");
  ASSERT_EQ(first.code, 0) << first.err;
  ASSERT_EQ(first.answers.size(), 3u);
  EXPECT_EQ(first.answers[0]["value"], "7");
  EXPECT_EQ(first.answers[1]["value"], "a=b");
  EXPECT_TRUE(first.answers[2]["value"].is_null());
  // Quitting at the end of input saved them.
  const Outcome second = Drive({"--data-dir", dir}, "get CurPlayLevel\n");
  // This launch is given no record, so the 7 can only have come from the data folder.
  ASSERT_EQ(second.answers.size(), 1u) << second.err;
  EXPECT_EQ(second.answers[0]["value"], "7");
}

TEST(Driver, AMalformedTableStopsTheLaunchNamingTheFileAndLeavesTheRecords) {
  TempFolder data, assets;
  const std::string dir = data.Path().string();
  ASSERT_EQ(Drive({"--data-dir", dir, "--record", "gold=120"}, "wait 0.1\n").code, 0);
  const fs::path store = data.Path() / "preferences.json";
  std::ifstream before(store);
  // The extra parentheses around the first iterator keep the line from being read as the
  // declaration of a function.
  const std::string saved((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  fs::create_directories(assets.Path() / "datas");
  // The doubled comma is the mistake in the table. The unnamed stream closes at the end of the
  // statement, so the file is complete before the launch reads it.
  std::ofstream(assets.Path() / "datas/config.json") << "[{\"id\": 1, \"name\": \"hammer_coin\",, }]";
  const Outcome bad = Drive({"--data-dir", dir, "--assets", assets.Path().string()}, "wait 1\n");
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.err.find("datas/config"), std::string::npos) << bad.err;
  // The whole table is on one line, so the line number is certain; the column is left open.
  EXPECT_NE(bad.err.find("line 1, column"), std::string::npos) << bad.err;
  std::ifstream after(store);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), saved);
}

// A board of its own through --assets: two cells side by side, five reds
// on each, and a level whose one goal is to clear ten reds.
TEST(Driver, PlaysALevelGivenInAssetsCellBySettleAndState) {
  TempFolder assets;
  fs::create_directories(assets.Path() / "datas");
  fs::create_directories(assets.Path() / "BoardConfig");
  std::ofstream(assets.Path() / "datas/level.json")
      << R"([{"id": 1, "map": 1, "goal": "1_10", "moves": 5, "color_weight": "1:50;2:50", "easy_weight": 100,
              "normal_weight": 0, "hard_weight": 0, "Obstacle_weight": "", "obstacle_refresh_interval_blocks": ""}])";
  const std::string reds = R"("stacks": [{"color": 1, "count": 5, "isObstacle": false, "obstacleId": 0}])";
  std::ofstream(assets.Path() / "BoardConfig/Level_1.json")
      << R"({"columns": 2, "rows": 1, "cells": [{"Col": 0, "Row": 0, "IsPresent": true, )" << reds
      << R"(}, {"Col": 1, "Row": 0, "IsPresent": true, )" << reds << "}]}";
  // Answers are numbered from 0 in the script's order: 1 and 4 are the states before and after the
  // tap, 2 the tap, 3 the settle, 5 the cell outside the board.
  const Outcome run = Drive({"--assets", assets.Path().string(), "--seed", "3"},
                            "wait 2.5\nstate\ncell 0 0\nsettle\nstate\ncell 5 5\n");
  ASSERT_EQ(run.answers.size(), 6u) << run.err;
  const auto& before = run.answers[1];
  EXPECT_EQ(before["scene"], "Game");
  EXPECT_EQ(before["level"], 1);
  EXPECT_EQ(before["moves"], 5);
  EXPECT_EQ(before["busy"], false);
  EXPECT_EQ(before["armed"], "None");
  EXPECT_EQ(before["goals"], nlohmann::json::parse(R"([{"type": 1, "target": 10, "progress": 0}])"));
  EXPECT_EQ(before["cells"], nlohmann::json::parse(R"([{"col": 0, "row": 0, "pile": [1, 1, 1, 1, 1]},
                                                       {"col": 1, "row": 0, "pile": [1, 1, 1, 1, 1]}])"));
  EXPECT_TRUE(run.answers[2]["ok"]);
  // The tap's point, pixels from the top left: on the left one of the two.
  const auto& at = run.answers[2]["at"];
  ASSERT_EQ(at.size(), 2u) << run.lines[2];
  EXPECT_GT(at[0].get<double>(), 0);
  EXPECT_LT(at[0].get<double>(), 360);
  EXPECT_GT(at[1].get<double>(), 0);
  EXPECT_LT(at[1].get<double>(), 1280);
  ASSERT_TRUE(run.answers[3]["ok"]) << run.lines[3];
  // Settling has to play the flight and the clearing in game time, not just report that the board
  // is quiet.
  EXPECT_GT(run.answers[3]["seconds"].get<double>(), 0.5);
  // The tap pulled the other five over, the ten cleared and the level is won.
  const auto& after = run.answers[4];
  // One tap costs one of the five moves, and the two piles of five reds give the goal its full 10.
  EXPECT_EQ(after["moves"], 4);
  EXPECT_EQ(after["busy"], false);
  EXPECT_EQ(after["over"], true);
  EXPECT_EQ(after["goals"][0]["progress"], 10);
  EXPECT_EQ(run.answers[5]["ok"], false);
  // The run fails only through the last command: column 5, row 5 doesn't exist on a board of two
  // cells.
  EXPECT_EQ(run.code, 1);
}

TEST(Driver, RefusesBadOptions) {
  // The first list spells out its type because the element type of the outer list is deduced from
  // it; bare braces alone would give the compiler nothing to go by.
  for (std::vector<std::string> args : {std::vector<std::string>{"--record", "novalue"},
                                        {"--time", "noon"},
                                        {"--size", "720by1280"},
                                        {"--seed", "-x"},
                                        {"--assets", "/no/such/dir"}}) {
    const Outcome run = Drive(args, "state\n");
    EXPECT_NE(run.code, 0) << args[0];
    // The `state` command must not be answered: a refused option ends the launch before the script
    // is played.
    EXPECT_TRUE(run.lines.empty() || run.answers.empty() || !run.answers[0].contains("ok")) << args[0];
    EXPECT_FALSE(run.err.empty()) << args[0];
  }
}

// A node covering its parent, or at `r` (units from its lower left).
engine::Node& Child(engine::Node& parent, const std::string& name, std::optional<engine::Rect> r = {}) {
  engine::Node& node = parent.AddChild(name);
  if (r) {
    // With both anchors and the pivot at the lower left, the position is that of the node's lower
    // left corner and the size delta is its whole size.
    node.SetAnchors({0, 0}, {0, 0});
    node.SetPivot({0, 0});
    node.SetAnchoredPosition(r->Min());
    node.SetSizeDelta(r->Size());
  } else {
    // Anchors at opposite corners stretch the node with its parent, and a size delta of zero adds
    // nothing to that.
    node.SetAnchors({0, 0}, {1, 1});
    node.SetSizeDelta({0, 0});
  }
  return node;
}

TEST(Driver, ASlowPhonesLongerFramesMakeAWaitAsLongInGameTime) {
  DriveOptions options;
  options.logToStderr = false;
  options.draw = false;
  options.frameSeconds = 1.0 / 20;
  options.game = [](engine::Context&, RecordWriter&, RecordReader&) {};
  auto opened = Session::Open(std::move(options));
  ASSERT_TRUE(opened.session) << opened.error;
  const engine::Clock& clock = opened.session->Runner().Context().Time();
  // Frames and time are compared as differences, so whatever the clock showed once the session was
  // open doesn't matter.
  const uint64_t frames = clock.FrameCount();
  const double time = clock.Time();
  ASSERT_TRUE(MakeCommands().Execute(*opened.session, "wait 1.5")["ok"]);
  // 1.5 s at 20 frames a second is 30 frames. The time is compared with a small tolerance because
  // it is a sum of rounded steps.
  EXPECT_EQ(clock.FrameCount() - frames, 30u);
  EXPECT_NEAR(clock.Time() - time, 1.5, 1e-6);
}

TEST(Driver, PressesWhatUiListsAndSaysWhatIsInTheWay) {
  DriveOptions options;
  options.logToStderr = false;
  options.game = [](engine::Context&, RecordWriter&, RecordReader&) {};  // only the screen below
  auto opened = Session::Open(std::move(options));
  ASSERT_TRUE(opened.session) << opened.error;
  Session& session = *opened.session;
  // A screen as the game would build one: a canvas with a layer and a button.
  engine::World& world = session.Runner().Context().Service<engine::World>();
  world.CreateNode("EventSystem").Add<engine::EventSystem>();
  engine::Node& canvas = world.CreateNode("Canvas");
  canvas.Add<engine::Canvas>();
  canvas.Add<engine::CanvasScaler>();
  canvas.Add<engine::GraphicRaycaster>();
  engine::Node& start = Child(Child(canvas, "MainLayer"), "btn_start", engine::Rect{160, 100, 400, 120});
  start.Add<engine::UiImage>();
  int clicks = 0;
  start.Add<engine::Button>().onClick.AddListener([&] { ++clicks; });
  const Commands commands = MakeCommands();
  ASSERT_TRUE(commands.Execute(session, "wait 0.1")["ok"]);

  const Reply ui = commands.Execute(session, "ui");
  ASSERT_EQ(ui["objects"].size(), 1u) << JsonLine(ui);
  EXPECT_EQ(ui["objects"][0]["path"], "MainLayer/btn_start");
  // The node is placed from the bottom and reported from the top: 1280 - (100 + 120) = 1060. Left
  // edge and size stay as they were.
  EXPECT_EQ(ui["objects"][0]["rect"], Reply::parse("[160, 1060, 400, 120]"));  // from the top left
  EXPECT_EQ(ui["objects"][0]["pressable"], true);
  const Reply state = commands.Execute(session, "state");
  EXPECT_EQ(state["layers"], Reply::parse(R"(["MainLayer"])"));
  EXPECT_EQ(state["input"], true);

  // The last part of the path is enough to name the button; the press further down uses the full
  // path.
  EXPECT_EQ(commands.Execute(session, "press btn_start")["ok"], true);
  EXPECT_EQ(clicks, 1);
  // A touch goes the same way, in pixels from the top left.
  EXPECT_EQ(commands.Execute(session, "touch 200 1100")["ok"], true);
  // The point 200, 1100 lies inside the listed rectangle, which runs from 160 to 560 across and
  // from 1060 to 1180 down.
  EXPECT_EQ(clicks, 2);

  // A dialog's dimming over it takes the tap.
  Child(Child(canvas, "RatingLayer"), "Mask").Add<engine::UiImage>();
  const Reply covered = commands.Execute(session, "press MainLayer/btn_start");
  EXPECT_EQ(covered["ok"], false);
  EXPECT_NE(covered.value("error", "").find("RatingLayer/Mask"), std::string::npos) << JsonLine(covered);
  // A press that is refused must not reach the button either, so the count stays at 2.
  EXPECT_EQ(clicks, 2);
}

// The drive program beside this test's build folder.
fs::path DriveProgram() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "drive"; }

TEST(Driver, SigtermQuitsAndFlushesTheStore) {
  const fs::path program = DriveProgram();
  ASSERT_TRUE(fs::exists(program)) << program;
  TempFolder data;
  // `in` carries commands to the child and `out` its answers; index 0 is the end to read, 1 the
  // end to write.
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // If the child kept its own copy of this write end, its input could never come to an end.
    close(in[1]);
    close(out[0]);
    execl(program.c_str(), "drive", "--data-dir", data.Path().c_str(), "--record", "Gold=250", nullptr);
    // Reached only if the program couldn't be started. `_exit` leaves without running the exit
    // handlers or flushing the buffers copied from the test process.
    _exit(127);
  }
  // With the parent's copies of the child's ends closed, a child that dies early makes the read
  // below return 0 instead of blocking for good.
  close(in[0]);
  close(out[1]);
  // One answer shows the game is up; the store is written only on quit,
  // since no second of frames has run.
  ASSERT_EQ(write(in[1], "wait 0.1\n", 9), 9);
  char buffer[256];
  // Blocks until the first answer, so the signal can't arrive before the game is running.
  ASSERT_GT(read(out[0], buffer, sizeof buffer), 0);
  // `in[1]` is still open here, so the child hasn't met the end of its input: the signal alone
  // must make it quit.
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(in[1]);
  close(out[0]);
  // False if the signal had simply killed the process; a normal exit shows that the driver handled
  // it.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // Read back only after the child has been waited for, and without a record option, so the 250
  // must be what the child saved while quitting.
  const Outcome after = Drive({"--data-dir", data.Path().string()}, "get Gold\n");
  ASSERT_EQ(after.answers.size(), 1u) << after.err;
  EXPECT_EQ(after.answers[0]["value"], "250");
}

}  // namespace
}  // namespace drive
