/*
 * Parses the options, opens a game session and then loops over the input, one reply for each line
 * that isn't blank. Options are checked in full before the session opens, so a bad one never
 * starts the game. The signal handlers are installed before the session and removed after it is
 * gone, and the loop looks at the signal flag between commands. A failed command doesn't stop the
 * loop; it is remembered and shows in the exit code.
 */
#include "drive.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "desktop/app/quit_signals.h"
#include "desktop/app/wall_clock.h"
#include "session.h"

namespace drive {

namespace {

std::string CommandList() {
  std::string text = "Commands, one a line on standard input, each answered by one line of JSON:\n";
  const Commands commands = MakeCommands();
  for (const Command& command : commands.All()) {
    std::string usage = "  " + command.usage;
    // Help texts line up at column 30: "  wait SECONDS" is 14 characters and gets 16 spaces. A
    // usage that fills the column puts its help on the next line, indented as far.
    if (usage.size() < 30) usage.resize(30, ' ');
    else usage += "\n" + std::string(30, ' ');
    text += usage + command.help + "\n";
  }
  text +=
      "Pixels count from the top left. At the end of input the game quits as a closed window does; the exit\n"
      "code is 1 if a command failed.";
  return text;
}

// The carriage return counts as blank, so empty lines of CRLF input get no answer either.
bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

int RunDriver(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  CLI::App app{"Runs the game headless, driven by commands on standard input.", "drive"};
  DriveOptions options;
  std::string dataDir, time, size;
  std::vector<std::string> records;
  app.add_option("--data-dir", dataDir, "The persistent data folder (default: a fresh temporary one)");
  app.add_option("--assets", options.assets, "Files here take the place of the shipped ones of the same path")
      ->check(CLI::ExistingDirectory);
  app.add_option("--record", records, "KEY=VALUE: a record stored before the launch, as the game stores it")
      ->take_all();
  app.add_option("--seed", options.seed, "Seeds every random generator (default 0)");
  app.add_option("--time", time, "The wall clock at launch, as 2026-10-21T12:00:00Z; local time follows TZ");
  app.add_option("--size", size, "The screen in pixels (default 720x1280)");
  app.add_flag("--developer", options.developer, "The host allows the developer panel");
  bool noDraw = false;
  app.add_flag("--no-draw", noDraw, "Plays without a window or renderer, faster; shot then fails");
  app.footer(CommandList());

  // CLI11 takes the first entry as the program's name. The pointers borrow from args, which
  // outlives the parse.
  std::vector<const char*> argv{"drive"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    // --help arrives here too, since CLI11 throws for it; exit prints the help to out and returns
    // 0.
    return app.exit(e, out, err);
  }
  options.draw = !noDraw;
  // Made absolute now, so that a later change of the working folder can't move it.
  if (!dataDir.empty()) options.dataFolder = std::filesystem::absolute(dataDir);
  if (!options.assets.empty()) options.assets = std::filesystem::absolute(options.assets);
  for (const std::string& record : records) {
    // The first '=' divides, so "a=b=c" stores "b=c" under "a". An empty value is allowed, an
    // empty key is not.
    const size_t eq = record.find('=');
    if (eq == std::string::npos || eq == 0) {
      err << "drive: --record takes KEY=VALUE, not " << record << "\n";
      return 2;
    }
    options.records.emplace_back(record.substr(0, eq), record.substr(eq + 1));
  }
  if (!time.empty()) {
    options.wallClockMillis = desktop::ParseUtcTime(time);
    if (!options.wallClockMillis) {
      err << "drive: --time takes a time such as 2026-10-21T12:00:00Z, not " << time << "\n";
      return 2;
    }
  }
  if (!size.empty()) {
    const auto pixels = ScreenSize(size);
    if (!pixels) {
      err << "drive: --size takes WIDTHxHEIGHT in pixels, not " << size << "\n";
      return 2;
    }
    options.size = *pixels;
  }

  // Cleared before the handlers go in: a flag left from an earlier run would end the loop at once,
  // and clearing later could lose a new signal.
  desktop::ClearQuitSignal();
  desktop::InstallQuitSignals();
  auto opened = Session::Open(std::move(options));
  if (!opened.session) {
    desktop::RemoveQuitSignals();
    err << "drive: " << opened.error << "\n";
    return 1;
  }
  Session& session = *opened.session;
  const Commands commands = MakeCommands();
  bool failed = false;
  std::string line;
  while (!desktop::QuitSignalled() && std::getline(in, line)) {
    if (IsBlank(line)) continue;
    Reply reply;
    try {
      reply = commands.Execute(session, line);
    } catch (const std::exception& e) {
      reply = Fail(std::string("the command failed: ") + e.what());
    }
    // A reply without an "ok" member counts as failed.
    if (!reply.value("ok", false)) failed = true;
    // Flushed each time, because a caller may wait for this answer before it sends the next
    // command.
    out << JsonLine(reply) << '\n' << std::flush;
  }
  // Reached both at the end of input and on a signal, so the game quits the same way in either
  // case.
  if (!session.Quit()) failed = true;
  // Destroys the session while the handlers are still in place; the reference above is dangling
  // from here on.
  opened.session.reset();
  desktop::RemoveQuitSignals();
  return failed ? 1 : 0;
}

}  // namespace drive
