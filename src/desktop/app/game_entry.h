// Where the game plugs into the desktop runner: RegisterGame, and the two
// record functions (the driver's --record and `get` go through them), from
// the game's own app folder.
#pragma once

#include "game/app/register_game.h"
