// The commands that reach the stand-in for the Android side: `host`,
// `message`, and the host calls of `events`.
#pragma once

#include "commands.h"

namespace drive {

// Adds `host` and `message` and makes `events` list the host calls; call
// after the driver's own `events` is in the table.
void AddHostCommands(Commands& commands);

}  // namespace drive
