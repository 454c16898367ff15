// The guides' pictures: plain images by resource path ("Images/img_wood"),
// loaded once a run and kept in the current Context.
#pragma once

#include <string_view>

#include "engine/graphics/sprite.h"

// Null when the image is missing or can't be decoded (logged once a path).
const engine::Sprite* GuidePicture(std::string_view path);
