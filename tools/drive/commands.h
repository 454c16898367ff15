// The driver's commands, by name. The driver's own are made here; those
// that need the game are added or replaced by AddGameCommands.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json_line.h"

namespace drive {

class Session;

// Runs the command with the rest of its line (after one space); answers
// Ok() with members of its own, or Fail(why).
using Handler = std::function<Reply(Session& session, std::string_view args)>;

struct Command {
  std::string name;
  std::string usage;  // "wait SECONDS"
  std::string help;   // one line
  Handler run;
};

class Commands {
 public:
  // Replaces a command of the same name, keeping its place in the list.
  void Add(Command command);
  const Command* Find(std::string_view name) const;
  const std::vector<Command>& All() const { return commands_; }

  // One line of input: the command's answer, or why there is none.
  Reply Execute(Session& session, std::string_view line) const;

 private:
  std::vector<Command> commands_;
};

// Every command: the driver's own, then the game's.
Commands MakeCommands();
// The commands that need the game's level controller and host stand-in.
void AddGameCommands(Commands& commands);

// For the commands themselves.
std::vector<std::string_view> Words(std::string_view text);
// A finite number, or none.
std::optional<double> Number(std::string_view text);
// WIDTHxHEIGHT in pixels, each 1 to 8192, or none.
std::optional<glm::ivec2> ScreenSize(std::string_view text);
// The `state` members the driver knows without the game (scene, layers,
// input, objects), for a game's `state` to extend.
Reply BaseState(Session& session);

}  // namespace drive
