// A component that plays a video file into a texture, for an image in the
// UI to show.
//
//   player.SetUrl(localCopy);
//   player.Prepare();
//   co_await WaitUntil([&] { return player.IsPrepared(); });
//   player.Play();
//   ...
//   player.Stop();
//   player.ReleaseTargetTexture();
//   player.SetUrl("");
//
// Frames advance in the Update phase with scaled game time. Without a
// VideoBackend, or when the file can't be opened, preparing fails: the
// error is logged as a warning and `errorReceived` fires; the player is
// never prepared.
#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/graphics/types.h"
#include "engine/media/video_stream.h"
#include "engine/scene/component.h"

namespace engine {

class VideoPlayer final : public Component {
  ENGINE_COMPONENT(VideoPlayer)
 public:
  VideoPlayer() = default;
  // The settings, not the open stream or the texture.
  VideoPlayer(const VideoPlayer& other);
  ~VideoPlayer() override;

  // A local file path. A new one closes what was open; empty clears it.
  const std::string& Url() const { return url_; }
  void SetUrl(std::string url);
  bool IsLooping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }

  // Starts opening the file; IsPrepared turns true in a later frame.
  void Prepare();
  bool IsPrepared() const { return prepared_; }
  // Prepares first when needed; playback starts once prepared.
  void Play();
  void Pause();
  // Stops, rewinds and closes the stream; the texture keeps its last frame.
  void Stop();
  // Asked to play (also while still preparing) and not paused or stopped.
  bool IsPlaying() const { return playing_; }

  // The texture frames are drawn into: made when the stream is ready,
  // TextureId::None before and after ReleaseTargetTexture.
  TextureId TargetTexture() const { return texture_; }
  void ReleaseTargetTexture();

  Signal<VideoPlayer&> prepareCompleted;
  // At the end of the video, also when looping.
  Signal<VideoPlayer&> loopPointReached;
  Signal<VideoPlayer&, const std::string&> errorReceived;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Close();
  void Fail(const std::string& error);
  void ShowFrame(Image frame);

  std::string url_;
  bool looping_ = false;
  std::unique_ptr<VideoStream> stream_;
  bool prepared_ = false;
  bool playing_ = false;
  TextureId texture_ = TextureId::None;
};

}  // namespace engine
