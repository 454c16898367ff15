/*
 * Takes a video stream from opening through preparing to playback and puts its changed frames into
 * one texture. Prepare only opens the stream; Update polls it until it is ready, shows the first
 * frame and announces it, and advances it in later calls while playing. Failures go through Fail,
 * which drops the stream so that another Prepare or Play can try again. The texture outlives the
 * stream until it is released or the component is destroyed.
 */
#include "engine/media/video_player.h"

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"

namespace engine {

VideoPlayer::VideoPlayer(const VideoPlayer& other) : Component(other), url_(other.url_), looping_(other.looping_) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
  if (url == url_) return;
  Close();
  url_ = std::move(url);
}

void VideoPlayer::Prepare() {
  // An open stream is kept, so Play after Pause goes on from where it stood.
  if (stream_) return;
  if (url_.empty()) return Fail("no file to play");
  auto* backend = Context::Current().FindService<VideoBackend>();
  if (!backend) return Fail("no video decoder");
  stream_ = backend->Open(url_);
  if (!stream_) Fail("cannot open " + url_);
}

void VideoPlayer::Play() {
  Prepare();
  // May be set while the stream is still preparing; Update ignores it until then.
  playing_ = stream_ != nullptr;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() { Close(); }

void VideoPlayer::Close() {
  stream_.reset();
  prepared_ = false;
  playing_ = false;
}

void VideoPlayer::ReleaseTargetTexture() {
  if (texture_ == TextureId::None) return;
  if (auto* graphics = Context::Current().FindService<Graphics>()) graphics->RemoveTexture(texture_);
  texture_ = TextureId::None;
}

void VideoPlayer::OnDestroy() {
  Close();
  ReleaseTargetTexture();
}

// The state is reset before the signal fires, so a listener sees a closed player and may set
// another file.
void VideoPlayer::Fail(const std::string& error) {
  stream_.reset();
  prepared_ = false;
  playing_ = false;
  LogWarning("[VideoPlayer] " + error + (url_.empty() ? "" : " (" + url_ + ")"));
  errorReceived.Emit(*this, error);
}

void VideoPlayer::ShowFrame(Image frame) {
  Graphics& graphics = Context::Current().Service<Graphics>();
  if (texture_ == TextureId::None) texture_ = graphics.AddTexture(std::move(frame));
  else graphics.ReplaceTexture(texture_, std::move(frame));
}

void VideoPlayer::Update() {
  if (!stream_) return;
  if (!prepared_) {
    switch (stream_->Poll()) {
      case VideoPrepare::Preparing: return;
      // The error text is returned by value, so it survives the reset of the stream inside Fail.
      case VideoPrepare::Failed: return Fail(stream_->Error());
      case VideoPrepare::Ready: break;
    }
    prepared_ = true;
    // The first frame, so the texture exists before playback.
    if (auto step = stream_->Advance(0, looping_); step.frame) ShowFrame(std::move(*step.frame));
    prepareCompleted.Emit(*this);
    // A listener may have stopped or destroyed the player.
    return;
  }
  if (!playing_) return;
  auto step = stream_->Advance(Context::Current().Time().DeltaTime(), looping_);
  if (step.frame) ShowFrame(std::move(*step.frame));
  if (step.reachedEnd) {
    // Cleared before the signal, so that a listener's own call to Play is not undone afterwards.
    if (!looping_) playing_ = false;
    loopPointReached.Emit(*this);
  }
}

}  // namespace engine
