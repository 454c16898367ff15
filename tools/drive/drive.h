// The headless driver: reads one command a line, answers each with one line
// of JSON, and quits the game at the end of its input (or on SIGTERM or
// SIGINT) as a closed window does. `drive --help` lists the options and the
// commands.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace drive {

// 0 when every command succeeded, 1 when one failed or the game could not
// start or save; the usage error's code for bad options. Answers go to
// `out`, messages to `err`.
int RunDriver(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace drive
