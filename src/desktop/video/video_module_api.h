// The plain C seam between the program and the video decoder module
// (tumblecomb_video.so). The module links the decoding libraries; the
// program does not, and loads the module only when a video is first opened.
// Nothing here names a type of those libraries, so either side can change
// its insides without the other.
//
// The module decodes synchronously; the program calls it from a worker.
// One decoder is used by one thread at a time.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Raised whenever a function below changes.
#define TUMBLECOMB_VIDEO_API_VERSION 1
// The module's file name, and the name of its one exported function.
#define TUMBLECOMB_VIDEO_MODULE_FILE "tumblecomb_video.so"
#define TUMBLECOMB_VIDEO_ENTRY "TumblecombVideoModule"

typedef struct TumblecombVideoDecoder TumblecombVideoDecoder;

// Results of `next`.
enum { TUMBLECOMB_VIDEO_FRAME = 1, TUMBLECOMB_VIDEO_END = 0, TUMBLECOMB_VIDEO_ERROR = -1 };

typedef struct TumblecombVideoModuleApi {
  int version;  // TUMBLECOMB_VIDEO_API_VERSION
  // Opens a local file and finds its video stream. Null when it can't, with
  // the reason written to `error` (at most `errorSize` bytes, terminated).
  TumblecombVideoDecoder* (*open)(const char* path, char* error, int errorSize);
  // Pixels of every frame.
  int (*width)(const TumblecombVideoDecoder* decoder);
  int (*height)(const TumblecombVideoDecoder* decoder);
  // Decodes the next frame into `rgba` (width × height × 4 bytes, rows top
  // first, straight alpha). Gives its start in seconds from the first frame
  // of the file and how long it shows, in seconds. TUMBLECOMB_VIDEO_END past
  // the last frame; TUMBLECOMB_VIDEO_ERROR with the reason in `error`.
  int (*next)(TumblecombVideoDecoder* decoder, uint8_t* rgba, double* seconds, double* duration, char* error,
              int errorSize);
  // Back to the start: the next `next` gives the first frame. 0 when done,
  // -1 with the reason in `error`.
  int (*rewind)(TumblecombVideoDecoder* decoder, char* error, int errorSize);
  void (*close)(TumblecombVideoDecoder* decoder);
} TumblecombVideoModuleApi;

// The module's one export. Null when the module can't serve this version.
typedef const TumblecombVideoModuleApi* (*TumblecombVideoEntry)(int version);

#ifdef __cplusplus
}
#endif
