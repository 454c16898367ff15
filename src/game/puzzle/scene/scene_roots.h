// Objects "at the scene root" of the level: the board's loose pieces,
// carriers and effect copies live at the root of the scene of the object
// they belong to, so that leaving the level takes them along instead of
// leaving them in the scene that stays loaded.
#pragma once

#include <string>

#include "engine/scene/node.h"

// A new root object in the scene of `near` (the active scene when `near`
// has none).
engine::Node& CreateRootNear(const engine::Node& near, std::string name);

// A copy of `original` as a root of its scene (the copy starts inactive
// when the original is). Null when it can't be made.
engine::Node* CopyToRootNear(const engine::Node& original);

// Detaches the object from its parent, keeping its world placement; it
// becomes a root of the scene it was in.
void DetachToSceneRoot(engine::Node& node);
