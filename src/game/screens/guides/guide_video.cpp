/*
 * Turns a shipped video path into a local file and plays that file in a given player.
 * CoPlayGuideVideo first calls EnsureLocalCopy, which runs at once and not in steps, then waits
 * for the player to be prepared or to fail. The player may be destroyed while the routine waits,
 * so its handle is tested again after the wait.
 */
#include "game/screens/guides/guide_video.h"

#include <memory>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/motion/node_tweens.h"
#include "engine/scene/node.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_system.h"
#include "engine/storage/resources.h"

namespace guide_video {

namespace {

// Set when the player reports an error. The subscription lives as long as
// the player; kept out of the routine, whose captures GCC 12 may destroy twice.
std::shared_ptr<bool> WatchForFailure(engine::VideoPlayer& player) {
  auto failed = std::make_shared<bool>(false);
  // The callback holds its own share of the flag, so the flag outlives the routine if an error
  // arrives later.
  player.errorReceived.Subscribe(player.Id(), [failed](engine::VideoPlayer&, const std::string&) { *failed = true; });
  return failed;
}

}  // namespace

std::optional<std::filesystem::path> LocalCopyPath(std::string_view videoPath) {
  auto* folder = engine::Context::Current().FindService<engine::DataFolder>();
  if (!folder || folder->Path().empty()) return std::nullopt;
  // Only the file name is kept, so two shipped videos with the same name in different folders
  // would share one copy.
  return folder->Path() / std::filesystem::path(videoPath).filename();
}

CopyResult EnsureLocalCopy(std::string_view videoPath) {
  const std::optional<std::filesystem::path> local = LocalCopyPath(videoPath);
  if (!local) return {.error = "no data folder to copy " + std::string(videoPath) + " into"};
  engine::FileSystem& files = engine::Files();
  // A file already in place is returned without reading the shipped one.
  if (files.Kind(*local) == engine::FileKind::File) return {.path = local};

  auto* resources = engine::Context::Current().FindService<engine::Resources>();
  std::optional<std::string> bytes = resources ? resources->LoadBytes(videoPath) : std::nullopt;
  if (!bytes) return {.error = std::string(videoPath) + " was not found"};

  const std::filesystem::path folder = local->parent_path();
  const std::filesystem::path part = engine::FileSystem::TempPath(*local);
  engine::FileStatus status = files.MakeDirectories(folder);
  // Each step runs only if the one before succeeded, and status keeps the first failure for the
  // error text.
  if (status) status = files.WriteFile(part, *bytes);
  if (status) status = files.Rename(part, *local);
  if (status) status = files.SyncDirectory(folder);
  if (!status) {
    // After a successful rename the temporary file is gone, so there is nothing to remove.
    if (files.Kind(part) != engine::FileKind::None) files.Remove(part);
    // A rename that went through before the folder sync failed leaves a
    // whole copy: keep it.
    if (files.Kind(*local) == engine::FileKind::File) return {.path = local};
    return {.error = status.text};
  }
  return {.path = local};
}

engine::Routine CoPlayGuideVideo(engine::Handle<engine::VideoPlayer> player, std::string videoPath) {
  CopyResult copy = EnsureLocalCopy(videoPath);
  if (!copy.path) {
    engine::LogError("Failed to load video: " + copy.error);
    co_return;
  }
  if (!player) co_return;

  // Subscribed before SetUrl and Prepare, so that an error raised by either is caught.
  std::shared_ptr<bool> failed = WatchForFailure(*player);
  // The wait captures a plain pointer; `failed` stays in the routine's frame and keeps the flag
  // alive meanwhile.
  const bool* failedFlag = failed.get();
  player->SetUrl(copy.path->string());
  player->Prepare();
  // Ends on a destroyed player, an error or a prepared video. The handle is tested first because
  // IsPrepared goes through it.
  co_await engine::WaitUntil([player, failedFlag] { return !player || *failedFlag || player->IsPrepared(); });
  if (!player || *failed) co_return;

  player->Play();
  engine::Scale(player->GetNode(), 1.0f, 0).SetDelay(0.02f);
}

}  // namespace guide_video
