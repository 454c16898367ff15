// The video decoder module: H.264 in MP4 behind the plain C seam of
// video_module_api.h. The file is read whole and its index parsed here
// (mp4_reader.h); FFmpeg's codec decodes the pictures and its scaler turns
// them to RGBA. Built as its own shared object so that the program pays for
// these libraries only when it first shows a video.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/video/module/mp4_reader.h"
#include "desktop/video/video_module_api.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

struct TumblecombVideoDecoder {
  std::vector<uint8_t> file;  // the whole file; samples point into it
  desktop::Mp4Track track;
  size_t nextSample = 0;  // the next to send to the codec
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  // The picture size given out, fixed at opening: a stream that changes
  // size later is scaled to it rather than overrunning the caller's buffer.
  int width = 0, height = 0;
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
  delete d;
}

// The whole file at `path`; false with the reason in `why`.
bool ReadFile(const char* path, std::vector<uint8_t>& bytes, std::string& why) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return why = std::strerror(errno), false;
  const std::streamoff size = in.tellg();
  if (size < 0) return why = "cannot tell its size", false;
  if (static_cast<uint64_t>(size) > desktop::kMp4MaxFileBytes) return why = "larger than 64 MiB", false;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return why = "a read failed", false;
  return true;
}

TumblecombVideoDecoder* Open(const char* path, char* error, int errorSize) {
  auto* d = new TumblecombVideoDecoder;
  auto fail = [&](const std::string& why) -> TumblecombVideoDecoder* {
    SetError(error, errorSize, why);
    Close(d);
    return nullptr;
  };
  std::string why;
  if (!path || !ReadFile(path, d->file, why)) return fail("cannot open: " + why);
  if (!desktop::ReadMp4(d->file, d->track, why)) return fail("cannot read the file: " + why);
  const desktop::Mp4Track& track = d->track;
  if (track.codec != "avc1" && track.codec != "avc3") return fail("unsupported codec " + track.codec);
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
  if (!codec) return fail("no H.264 decoder");
  if (track.timescale > INT32_MAX) return fail("the timescale is out of range");
  d->timeBase = AVRational{1, static_cast<int>(track.timescale)};
  // The mean length of the samples read, for frames the codec gives none.
  const desktop::Mp4Sample& last = track.samples.back();
  const int64_t span = last.decodeTime + last.duration - track.samples.front().decodeTime;
  if (span > 0)
    d->frameSeconds = static_cast<double>(span) / track.timescale / static_cast<double>(track.samples.size());
  d->codec = avcodec_alloc_context3(codec);
  if (!d->codec) return fail("out of memory");
  // The codec reads a little past the end of its input: the extradata and
  // every packet carry zeroed padding.
  d->codec->extradata = static_cast<uint8_t*>(av_mallocz(track.avcConfig.size() + AV_INPUT_BUFFER_PADDING_SIZE));
  if (!d->codec->extradata) return fail("out of memory");
  std::memcpy(d->codec->extradata, track.avcConfig.data(), track.avcConfig.size());
  d->codec->extradata_size = static_cast<int>(track.avcConfig.size());
  d->codec->width = track.width;
  d->codec->height = track.height;
  d->codec->pkt_timebase = d->timeBase;
  // Short clips at a few hundred pixels: one thread decodes a frame in a
  // millisecond or two, and frame threading would only add latency.
  d->codec->thread_count = 1;
  if (int rc = avcodec_open2(d->codec, codec, nullptr); rc < 0)
    return fail("cannot start the decoder: " + Describe(rc));
  d->width = d->codec->width;
  d->height = d->codec->height;
  if (d->width <= 0 || d->height <= 0) return fail("the video has no size");
  d->frame = av_frame_alloc();
  d->packet = av_packet_alloc();
  if (!d->frame || !d->packet) return fail("out of memory");
  return d;
}

int Width(const TumblecombVideoDecoder* d) { return d ? d->width : 0; }
int Height(const TumblecombVideoDecoder* d) { return d ? d->height : 0; }

// Converts the decoded frame to RGBA at the stream's size.
bool Convert(TumblecombVideoDecoder* d, uint8_t* rgba) {
  AVFrame* f = d->frame;
  const int w = d->width, h = d->height;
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
    if (d->nextSample == d->track.samples.size()) {
      // The end of the file, or of what a cut one holds: let the codec give
      // what it keeps.
      d->draining = true;
      avcodec_send_packet(d->codec, nullptr);
      continue;
    }
    const desktop::Mp4Sample& sample = d->track.samples[d->nextSample++];
    // An empty packet would tell the codec the input has ended.
    if (sample.size == 0) continue;
    // The reader keeps every sample inside the file, so under 64 MiB.
    if (av_new_packet(d->packet, static_cast<int>(sample.size)) < 0) {
      SetError(error, errorSize, "out of memory");
      return TUMBLECOMB_VIDEO_ERROR;
    }
    std::memcpy(d->packet->data, d->file.data() + sample.offset, static_cast<size_t>(d->packet->size));
    d->packet->pts = sample.presentationTime;
    d->packet->dts = sample.decodeTime;
    d->packet->duration = sample.duration;
    if (sample.key) d->packet->flags |= AV_PKT_FLAG_KEY;
    // A damaged packet is skipped; the next key frame recovers.
    (void)avcodec_send_packet(d->codec, d->packet);
    av_packet_unref(d->packet);
  }
}

int Rewind(TumblecombVideoDecoder* d, char*, int) {
  d->nextSample = 0;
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
