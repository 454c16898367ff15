// The guide videos of the obstacle introductions. A shipped video
// ("Videos/video_bottle.mp4") is copied once into the persistent data
// folder, because the player opens local files only; the copy appears whole
// or not at all, so an interrupted copy is made again next time instead of
// being played for ever.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/media/video_player.h"

namespace guide_video {

// The local copy of a shipped video: the data folder joined with the
// video's file name (video_bottle.mp4). None without a data folder.
std::optional<std::filesystem::path> LocalCopyPath(std::string_view videoPath);

struct CopyResult {
  std::optional<std::filesystem::path> path;  // the local copy; none on failure
  std::string error;                          // why there is none
};
// The local copy, made first from the shipped file (through Resources)
// when it does not exist: written to a temporary file, synced, then renamed
// into place. Fails when the shipped file can't be read or the copy can't
// be written (the temporary file is removed).
CopyResult EnsureLocalCopy(std::string_view videoPath);

// Copies the video when needed, prepares it in `player`, and once it is
// prepared starts playback and shows the player's object (scale 1) 0.02 s
// later. A failed read is logged as "Failed to load video: " + why and
// ends the routine, as does a video that fails to prepare (the player logs
// that): the player's object then stays hidden.
engine::Routine CoPlayGuideVideo(engine::Handle<engine::VideoPlayer> player, std::string videoPath);

}  // namespace guide_video
