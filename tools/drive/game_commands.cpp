// Commands that need the game's level controller, host stand-in and message
// receiver. Until the game provides them, they say so.
#include <nlohmann/json.hpp>
#include <string>

#include "commands.h"
#include "host_commands.h"

namespace drive {

namespace {

Command NeedsTheGame(std::string name, std::string usage, std::string help) {
  std::string error = name + " needs the game, which this build does not have yet";
  return {std::move(name), std::move(usage), std::move(help),
          [error](Session&, std::string_view) { return Fail(error); }};
}

}  // namespace

void AddGameCommands(Commands& commands) {
  commands.Add(NeedsTheGame("settle", "settle", "runs frames until the level controller is not busy (60 s at most)"));
  commands.Add(NeedsTheGame("cell", "cell COL ROW", "taps a visible point of that cell's pile"));
  AddHostCommands(commands);
}

}  // namespace drive
