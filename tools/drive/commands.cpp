/*
 * Turns a line of text into an action on the running game and a JSON answer. Commands::Execute
 * splits off the name, finds the command in the table that MakeCommands built, and calls its
 * handler with the rest of the line. Handlers parse their arguments with Words, Number and
 * ScreenSize and answer bad ones with Fail before they touch the game. Those that act as a player
 * queue input on the session's runner and then run frames, since queued input needs a frame to be
 * handled; others read or change the session's state directly.
 */
#include "commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_report.h"
#include "engine/ui/ui_system.h"
#include "session.h"

namespace drive {

namespace {

constexpr int kDragMoveFrames = 10;  // frames between the press and the release of a drag

// The caller must have checked that words holds at least first + 2 entries.
std::optional<glm::dvec2> Point(const std::vector<std::string_view>& words, size_t first) {
  auto x = Number(words[first]), y = Number(words[first + 1]);
  if (!x || !y) return std::nullopt;
  return glm::dvec2(*x, *y);
}

Reply Wait(Session& session, std::string_view args) {
  auto words = Words(args);
  // The count is checked first because words[0] doesn't exist for an empty line.
  auto seconds = words.size() == 1 ? Number(words[0]) : std::nullopt;
  if (!seconds || *seconds < 0) return Fail("wait takes a number of seconds, 0 or more");
  // Rounds to the nearest whole frame: at 1/60 s a frame, 0.02 s is 1.2 frames and runs one, and
  // 0.005 s runs none.
  session.RunFrames(std::llround(*seconds / session.FrameSeconds()));
  return Ok();
}

Reply Touch(Session& session, std::string_view args) {
  auto words = Words(args);
  auto p = words.size() == 2 ? Point(words, 0) : std::nullopt;
  if (!p) return Fail("touch takes X Y, pixels from the top left");
  engine::Input& input = session.Runner().Input();
  const glm::vec2 at = session.ScreenPoint(p->x, p->y);
  input.QueuePointerDown(at);
  // A frame between down and up keeps the two events apart; the frame after the up lets the game
  // handle the release before the answer goes out.
  session.RunFrames(1);
  input.QueuePointerUp(at);
  session.RunFrames(1);
  return Ok();
}

Reply Drag(Session& session, std::string_view args) {
  auto words = Words(args);
  auto from = words.size() == 4 ? Point(words, 0) : std::nullopt;
  auto to = words.size() == 4 ? Point(words, 2) : std::nullopt;
  if (!from || !to) return Fail("drag takes X1 Y1 X2 Y2, pixels from the top left");
  engine::Input& input = session.Runner().Input();
  input.QueuePointerDown(session.ScreenPoint(from->x, from->y));
  session.RunFrames(1);
  for (int i = 1; i <= kDragMoveFrames; ++i) {
    // Goes from start to end in equal steps: from x 100 to 200 the moves stand at 110, 120 and so
    // on to 200. The last one is already at the end point, so the release adds no movement of its
    // own. With the press and the release a drag takes 12 frames.
    const glm::dvec2 p = *from + (*to - *from) * (static_cast<double>(i) / kDragMoveFrames);
    input.QueuePointerMove(session.ScreenPoint(p.x, p.y));
    session.RunFrames(1);
  }
  input.QueuePointerUp(session.ScreenPoint(to->x, to->y));
  session.RunFrames(1);
  return Ok();
}

Reply Frames(Session& session, std::string_view args) {
  if (!Words(args).empty()) return Fail("frames takes nothing");
  // Taking the stats starts a new count, so two calls in a row don't report the same frames twice.
  // Times come in seconds and are answered in milliseconds.
  const Session::FrameStats stats = session.TakeFrameStats();
  Reply reply = Ok();
  reply["frames"] = stats.frames;
  reply["longest_update_ms"] = stats.longestUpdate * 1000;
  reply["longest_draw_ms"] = stats.longestDraw * 1000;
  reply["longest_frame_ms"] = stats.longestFrame * 1000;
  return reply;
}

Reply Back(Session& session, std::string_view args) {
  if (!Words(args).empty()) return Fail("back takes nothing");
  session.Runner().Input().QueueKeyDown(engine::Key::Back);
  session.RunFrames(2);  // down, then up
  return Ok();
}

Reply Type(Session& session, std::string_view args) {
  if (args.empty()) return Fail("type takes the text to type");
  // The text is not split into words, so spaces inside it are kept as typed.
  session.Runner().Input().QueueText(std::string(args));
  session.RunFrames(1);
  return Ok();
}

Reply ShiftClock(Session& session, std::string_view args) {
  auto words = Words(args);
  auto seconds = words.size() == 1 ? Number(words[0]) : std::nullopt;
  if (!seconds) return Fail("clock takes a number of seconds, forward or back");
  // The shift is in whole milliseconds and may be negative: -1.5 moves the clock back by 1500. The
  // game sees the new time when a later command runs frames.
  session.Runner().Context().Time().ShiftWallClock(std::llround(*seconds * 1000.0));
  return Ok();
}

Reply Resize(Session& session, std::string_view args) {
  const auto words = Words(args);
  const auto size = words.size() == 1 ? ScreenSize(words[0]) : std::nullopt;
  if (!size) return Fail("resize takes WIDTHxHEIGHT in pixels, each 1 to 8192");
  session.Resize(*size);
  return Ok();
}

Reply Get(Session& session, std::string_view args) {
  auto words = Words(args);
  if (words.size() != 1) return Fail("get takes one record key");
  Reply reply = Ok();
  auto value = session.Runner().ReadRecord(words[0]);
  // A missing record answers null, which keeps it distinct from a record with empty text.
  reply["value"] = value ? Reply(*value) : Reply(nullptr);
  return reply;
}

Reply Shot(Session& session, std::string_view args) {
  if (args.empty()) return Fail("shot takes a file name");
  // The whole rest of the line is the file name, so it may contain spaces.
  if (auto error = session.WriteShot(std::string(args))) return Fail(*error);
  return Ok();
}

Reply State(Session& session, std::string_view args) {
  if (!Words(args).empty()) return Fail("state takes nothing");
  return BaseState(session);
}

Reply Ui(Session&, std::string_view args) {
  if (!Words(args).empty()) return Fail("ui takes nothing");
  Reply reply = Ok();
  reply["objects"] = Reply::array();
  for (const engine::UiObjectInfo& object : engine::ListUiObjects()) {
    const engine::Rect& r = object.rect;
    // The JSON library makes an object of a list whose entries are all pairs starting with a
    // string; the four numbers of rect become an array instead, in the order x, y, width, height.
    reply["objects"].push_back(Reply{
        {"path", object.path},
        {"rect", {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)}},
        {"text", object.text ? Reply(*object.text) : Reply(nullptr)},
        {"pressable", object.pressable},
    });
  }
  return reply;
}

Reply Press(Session& session, std::string_view args) {
  if (args.empty()) return Fail("press takes a path that ui gives");
  const engine::PressLookup found = engine::FindForPress(args);
  // An object can be found and still have no point to tap. The lookup then may have no error text,
  // and the general message stands in for it.
  if (!found.Ok() || !found.object->tapPoint)
    return Fail(found.error.empty() ? "cannot press " + std::string(args) : found.error);
  const glm::vec2 at = *found.object->tapPoint;
  engine::Input& input = session.Runner().Input();
  // The tap goes through pointer input, as touch does, instead of calling the object. Its point is
  // in the same pixels as touch takes, hence ScreenPoint.
  input.QueuePointerDown(session.ScreenPoint(at.x, at.y));
  session.RunFrames(1);
  input.QueuePointerUp(session.ScreenPoint(at.x, at.y));
  session.RunFrames(1);
  Reply reply = Ok();
  reply["path"] = found.object->path;
  return reply;
}

Reply Events(Session& session, std::string_view args) {
  if (!Words(args).empty()) return Fail("events takes nothing");
  Reply reply = Ok();
  reply["sounds"] = Reply::array();
  // Taking the sounds and the log hands them over, so each entry is reported once.
  for (auto& name : session.TakeSounds()) reply["sounds"].push_back(std::move(name));
  reply["log"] = Reply::array();
  for (auto& entry : session.TakeLog())
    reply["log"].push_back(Reply{{"level", engine::LogLevelName(entry.level)}, {"text", std::move(entry.text)}});
  // The driver itself records no host calls; the empty list keeps the member present in the
  // answer.
  reply["host"] = Reply::array();
  return reply;
}

}  // namespace

// The words are views into text and are valid only as long as it is. Runs of blanks count as one
// separator: " 10  20 " gives "10" and "20".
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Trailing blanks leave start at the end of the text, which must not add an empty word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<double> Number(std::string_view text) {
  // from_chars doesn't accept a leading plus sign, so it is taken off first.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12px" is refused. from_chars also reads "inf" and "nan",
  // which isfinite keeps out.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<glm::ivec2> ScreenSize(std::string_view text) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // sscanf needs a null-terminated string, which a view doesn't promise.
  const std::string copy(text);
  // The fourth conversion is there to catch trailing text: "720x1280" fills three values,
  // "720x1280p" fills four and is refused.
  if (std::sscanf(copy.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w <= 0 || h <= 0 || w > 8192 ||
      h > 8192)
    return std::nullopt;
  return glm::ivec2(w, h);
}

Reply BaseState(Session& session) {
  engine::Context& ctx = session.Runner().Context();
  engine::World& world = ctx.Service<engine::World>();
  auto scenes = world.LoadedScenes();
  Reply reply = Ok();
  // The scene loaded last: the game scene while a level is loaded beside
  // the start scene.
  reply["scene"] = scenes.size() > 1 ? scenes.back()->Name() : std::string();
  // Layers are the children of the root canvases, bottom first.
  reply["layers"] = Reply::array();
  // Without a UI system the layers stay empty and input is false.
  engine::UiSystem* ui = engine::FindUi();
  if (ui)
    for (engine::Canvas* canvas : ui->Canvases()) {
      // Nested canvases are part of some layer already, so only the roots are walked.
      if (!canvas->IsRootCanvas()) continue;
      const engine::Node& root = canvas->GetNode();
      for (size_t i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i)->ActiveSelf()) reply["layers"].push_back(root.Child(i)->Name());
    }
  reply["input"] = ui && ui->CurrentEventSystem() != nullptr;
  reply["objects"] = world.NodeCount();
  return reply;
}

// Names stay unique this way, which lets AddGameCommands put a fuller `state` over the driver's
// own.
void Commands::Add(Command command) {
  for (auto& existing : commands_)
    if (existing.name == command.name) {
      existing = std::move(command);
      return;
    }
  commands_.push_back(std::move(command));
}

// The pointer is into the vector, so a later Add may invalidate it.
const Command* Commands::Find(std::string_view name) const {
  for (auto& command : commands_)
    if (command.name == name) return &command;
  return nullptr;
}

Reply Commands::Execute(Session& session, std::string_view line) const {
  // getline leaves the carriage return of a CRLF line in place; it would otherwise end up in the
  // last argument.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return Fail("empty command");
  line.remove_prefix(start);
  const size_t space = line.find_first_of(" \t");
  const std::string_view name = line.substr(0, space);
  // Drops exactly one blank after the name: "type  hi" with two spaces types " hi". Handlers that
  // split with Words don't notice the difference.
  std::string_view args = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  const Command* command = Find(name);
  if (!command) return Fail("unknown command \"" + std::string(name) + "\"; see drive --help");
  // Checked here once for all handlers, so they can use the runner without asking. An unknown name
  // is reported first, even after the game has quit.
  if (!session.Runner().Running()) return Fail("the game has quit");
  return command->run(session, args);
}

Commands MakeCommands() {
  Commands commands;
  commands.Add({"wait", "wait SECONDS", "runs frames of 1/60 s", Wait});
  commands.Add({"touch", "touch X Y", "a tap (down, then up a frame later), pixels from the top left", Touch});
  commands.Add({"drag", "drag X1 Y1 X2 Y2", "a press, a move over several frames and a release", Drag});
  commands.Add({"back", "back", "the back key", Back});
  commands.Add({"type", "type TEXT", "text input: the rest of the line", Type});
  commands.Add({"clock", "clock SECONDS", "moves the wall clock, forward or back, without running frames", ShiftClock});
  commands.Add({"resize", "resize WIDTHxHEIGHT", "the window takes a new size in pixels; the game follows", Resize});
  commands.Add({"get", "get KEY", "a record's text, or null", Get});
  commands.Add({"shot", "shot FILE", "writes the screen as a PNG, drawn by the real renderer", Shot});
  commands.Add({"state", "state", "the scene, its layers, whether UI input is on, live scene objects", State});
  commands.Add({"ui", "ui", "the visible objects that show a text or take presses", Ui});
  commands.Add({"press", "press PATH", "a tap on a visible UI object, by the path ui gives or its last names", Press});
  commands.Add({"events", "events", "sounds played, log entries and host calls since last asked", Events});
  commands.Add({"frames", "frames", "frames run since last asked, and the longest real time one took, in ms", Frames});
  // Must come after the driver's own commands: Add lets the later one win, and a game command of
  // the same name is meant to replace the driver's.
  AddGameCommands(commands);
  return commands;
}

}  // namespace drive
