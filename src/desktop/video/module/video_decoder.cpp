// The video decoder module: FFmpeg's libraries behind the plain C seam of
// video_module_api.h. Built as its own shared object so that the program
// pays for these libraries only when it first shows a video.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/video/video_module_api.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

struct TumblecombVideoDecoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1};
  double frameSeconds = 1.0 / 30;  // a frame's length when the file gives none
  int64_t firstPts = AV_NOPTS_VALUE;
  bool draining = false;  // the file is read; the codec is giving its last frames
};

namespace {

void SetError(char* error, int size, const std::string& text) {
  if (!error || size <= 0) return;
  std::snprintf(error, static_cast<size_t>(size), "%s", text.c_str());
}

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

void Close(TumblecombVideoDecoder* d) {
  if (!d) return;
  sws_freeContext(d->scaler);
  av_packet_free(&d->packet);
  av_frame_free(&d->frame);
  avcodec_free_context(&d->codec);
  avformat_close_input(&d->format);
  delete d;
}

TumblecombVideoDecoder* Open(const char* path, char* error, int errorSize) {
  auto* d = new TumblecombVideoDecoder;
  auto fail = [&](const std::string& why) -> TumblecombVideoDecoder* {
    SetError(error, errorSize, why);
    Close(d);
    return nullptr;
  };
  if (int rc = avformat_open_input(&d->format, path, nullptr, nullptr); rc < 0)
    return fail("cannot open: " + Describe(rc));
  if (int rc = avformat_find_stream_info(d->format, nullptr); rc < 0)
    return fail("cannot read the stream info: " + Describe(rc));
  const AVCodec* codec = nullptr;
  d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d->stream < 0 || !codec) return fail("no video stream");
  AVStream* stream = d->format->streams[d->stream];
  d->timeBase = stream->time_base;
  if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
    d->frameSeconds = av_q2d(av_inv_q(stream->avg_frame_rate));
  d->codec = avcodec_alloc_context3(codec);
  if (!d->codec) return fail("out of memory");
  if (int rc = avcodec_parameters_to_context(d->codec, stream->codecpar); rc < 0)
    return fail("bad codec parameters: " + Describe(rc));
  // Short clips at a few hundred pixels: one thread decodes a frame in a
  // millisecond or two, and frame threading would only add latency.
  d->codec->thread_count = 1;
  if (int rc = avcodec_open2(d->codec, codec, nullptr); rc < 0)
    return fail("cannot start the decoder: " + Describe(rc));
  if (d->codec->width <= 0 || d->codec->height <= 0) return fail("the video has no size");
  d->frame = av_frame_alloc();
  d->packet = av_packet_alloc();
  if (!d->frame || !d->packet) return fail("out of memory");
  return d;
}

int Width(const TumblecombVideoDecoder* d) { return d ? d->codec->width : 0; }
int Height(const TumblecombVideoDecoder* d) { return d ? d->codec->height : 0; }

// Converts the decoded frame to RGBA at the stream's size.
bool Convert(TumblecombVideoDecoder* d, uint8_t* rgba) {
  AVFrame* f = d->frame;
  const int w = d->codec->width, h = d->codec->height;
  d->scaler = sws_getCachedContext(d->scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d->scaler) return false;
  uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
  int strides[4] = {w * 4, 0, 0, 0};
  return sws_scale(d->scaler, f->data, f->linesize, 0, f->height, planes, strides) == h;
}

int Next(TumblecombVideoDecoder* d, uint8_t* rgba, double* seconds, double* duration, char* error, int errorSize) {
  for (;;) {
    int rc = avcodec_receive_frame(d->codec, d->frame);
    if (rc == 0) {
      int64_t pts = d->frame->best_effort_timestamp;
      if (pts == AV_NOPTS_VALUE) pts = d->frame->pts;
      if (d->firstPts == AV_NOPTS_VALUE) d->firstPts = pts == AV_NOPTS_VALUE ? 0 : pts;
      const double start = pts == AV_NOPTS_VALUE ? 0.0 : (pts - d->firstPts) * av_q2d(d->timeBase);
      const double length = d->frame->pkt_duration > 0 ? d->frame->pkt_duration * av_q2d(d->timeBase) : d->frameSeconds;
      const bool converted = Convert(d, rgba);
      av_frame_unref(d->frame);
      if (!converted) {
        SetError(error, errorSize, "cannot convert the picture to RGBA");
        return TUMBLECOMB_VIDEO_ERROR;
      }
      if (seconds) *seconds = std::max(0.0, start);
      if (duration) *duration = length;
      return TUMBLECOMB_VIDEO_FRAME;
    }
    if (rc == AVERROR_EOF) return TUMBLECOMB_VIDEO_END;
    if (rc != AVERROR(EAGAIN)) {
      SetError(error, errorSize, "cannot decode: " + Describe(rc));
      return TUMBLECOMB_VIDEO_ERROR;
    }
    if (d->draining) return TUMBLECOMB_VIDEO_END;
    // The codec wants more input.
    rc = av_read_frame(d->format, d->packet);
    if (rc < 0) {
      // The end of the file, or a cut-off one: let the codec give what it holds.
      d->draining = true;
      avcodec_send_packet(d->codec, nullptr);
      continue;
    }
    if (d->packet->stream_index == d->stream) {
      rc = avcodec_send_packet(d->codec, d->packet);
      // A damaged packet is skipped; the next key frame recovers.
      (void)rc;
    }
    av_packet_unref(d->packet);
  }
}

int Rewind(TumblecombVideoDecoder* d, char* error, int errorSize) {
  const AVStream* stream = d->format->streams[d->stream];
  const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  if (int rc = av_seek_frame(d->format, d->stream, start, AVSEEK_FLAG_BACKWARD); rc < 0) {
    SetError(error, errorSize, "cannot seek to the start: " + Describe(rc));
    return -1;
  }
  avcodec_flush_buffers(d->codec);
  d->draining = false;
  return 0;
}

constexpr TumblecombVideoModuleApi kApi = {
    TUMBLECOMB_VIDEO_API_VERSION, Open, Width, Height, Next, Rewind, Close,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TumblecombVideoModuleApi* TumblecombVideoModule(int version) {
  if (version != TUMBLECOMB_VIDEO_API_VERSION) return nullptr;
  // Failures come back through `error`; the libraries' own lines would only
  // repeat them on stderr.
  av_log_set_level(AV_LOG_QUIET);
  return &kApi;
}
