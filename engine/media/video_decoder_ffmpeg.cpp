// The FFmpeg decoder, built as a module of its own (see video_decoder_module.h): libavformat
// reads the container, libavcodec decodes single-threaded (the same file gives the same
// pictures on every run) and libswscale converts the shown picture to RGBA.
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "engine/media/module_loader.h"
#include "engine/media/video_decoder_module.h"

namespace engine {
namespace {

// Frame times are compared with a little slack: a time computed as frame / rate lands a hair
// before the frame's exact start.
constexpr double kTimeEpsilon = 1e-4;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

struct State {
  std::unique_ptr<AVFormatContext, FormatCloser> format;
  std::unique_ptr<AVCodecContext, CodecCloser> codec;
  std::unique_ptr<AVFrame, FrameFree> shown;    // the picture DecodeAt returns
  std::unique_ptr<AVFrame, FrameFree> pending;  // decoded ahead, starts after the request
  std::unique_ptr<AVPacket, PacketFree> packet;
  std::unique_ptr<SwsContext, ScaleFree> scale;
  int stream = -1;
  double timeBase = 0;
  std::int64_t startPts = 0;
  double rate = 0;
  double length = 0;
  bool hasShown = false;
  bool hasPending = false;
  double shownTime = -1;
  double pendingTime = 0;
  bool inputEnded = false;
  bool drained = false;
  std::int64_t decoded = 0;
  std::int64_t sequence = 0;  // frames seen since the last rewind, for streams without times
  std::string error;

  double TimeOf(const AVFrame& f) {
    std::int64_t pts = f.best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE || timeBase <= 0)
      return rate > 0 ? static_cast<double>(sequence) / rate : static_cast<double>(sequence);
    return static_cast<double>(pts - startPts) * timeBase;
  }

  // Decodes the next frame into `pending`; false at the end of the stream or on an error.
  bool DecodeNext() {
    for (;;) {
      int r = avcodec_receive_frame(codec.get(), pending.get());
      if (r == 0) {
        pendingTime = TimeOf(*pending);
        ++sequence;
        ++decoded;
        hasPending = true;
        return true;
      }
      if (r == AVERROR_EOF) {
        drained = true;
        return false;
      }
      if (r != AVERROR(EAGAIN)) {
        error = "decoding failed: " + AvError(r);
        return false;
      }
      if (inputEnded) {
        drained = true;
        return false;
      }
      // The decoder wants more input: feed it the next packet of our stream.
      for (;;) {
        r = av_read_frame(format.get(), packet.get());
        if (r < 0) {
          inputEnded = true;
          avcodec_send_packet(codec.get(), nullptr);  // drain what the decoder holds
          break;
        }
        bool ours = packet->stream_index == stream;
        int sent = ours ? avcodec_send_packet(codec.get(), packet.get()) : 0;
        av_packet_unref(packet.get());
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
          error = "decoding failed: " + AvError(sent);
          return false;
        }
        if (ours) break;
      }
    }
  }

  bool Rewind() {
    int r = av_seek_frame(format.get(), stream, startPts, AVSEEK_FLAG_BACKWARD);
    if (r < 0) r = avformat_seek_file(format.get(), stream, INT64_MIN, startPts, startPts, 0);
    if (r < 0) {
      error = "cannot seek back: " + AvError(r);
      return false;
    }
    avcodec_flush_buffers(codec.get());
    av_frame_unref(shown.get());
    av_frame_unref(pending.get());
    hasShown = hasPending = false;
    inputEnded = drained = false;
    shownTime = -1;
    sequence = 0;
    return true;
  }

  void Promote() {
    av_frame_unref(shown.get());
    av_frame_move_ref(shown.get(), pending.get());
    shownTime = pendingTime;
    hasShown = true;
    hasPending = false;
  }

  bool Convert(std::vector<std::uint8_t>& rgba) {
    const AVFrame& f = *shown;
    int w = codec->width, h = codec->height;
    scale.reset(sws_getCachedContext(scale.release(), f.width, f.height,
                                     static_cast<AVPixelFormat>(f.format), w, h, AV_PIX_FMT_RGBA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scale) {
      error = "cannot convert the picture's pixel format";
      return false;
    }
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(scale.get(), f.data, f.linesize, 0, f.height, planes, strides);
    return true;
  }
};

class FfmpegDecoder final : public video_module::Decoder {
 public:
  State d;

  int width() const override { return d.codec->width; }
  int height() const override { return d.codec->height; }
  double frameRate() const override { return d.rate; }
  double duration() const override { return d.length; }
  double pictureTime() const override { return d.hasShown ? d.shownTime : -1; }
  std::int64_t framesDecoded() const override { return d.decoded; }
  const std::string& error() const override { return d.error; }
  bool DecodeAt(double seconds, std::vector<std::uint8_t>& rgba) override;
};

bool FfmpegDecoder::DecodeAt(double seconds, std::vector<std::uint8_t>& rgba) {
  d.error.clear();
  if (!(seconds >= 0)) seconds = 0;  // also catches NaN
  if (d.hasShown && seconds + kTimeEpsilon < d.shownTime && !d.Rewind()) return false;
  for (;;) {
    if (!d.hasPending && !d.drained && !d.DecodeNext()) {
      if (!d.error.empty()) return false;
    }
    if (!d.hasPending) break;  // end of the stream: the last picture stays
    // The first picture is shown for any earlier time; later ones once their time has come.
    if (d.hasShown && d.pendingTime > seconds + kTimeEpsilon) break;
    d.Promote();
  }
  if (!d.hasShown) {
    if (d.error.empty()) d.error = "the video has no pictures";
    return false;
  }
  return d.Convert(rgba);
}

bool Open(const char* path, std::unique_ptr<video_module::Decoder>& out, std::string& error) {
  // A damaged file is one error line of the caller's (the reason comes back in `error`), not
  // FFmpeg's own line on stderr for every packet it could not read.
  av_log_set_level(AV_LOG_FATAL);
  auto opened = std::make_unique<FfmpegDecoder>();
  State& state = opened->d;
  const std::string file = path;
  AVFormatContext* fmt = nullptr;
  int r = avformat_open_input(&fmt, path, nullptr, nullptr);
  if (r < 0) {
    error = "cannot open " + file + ": " + AvError(r);
    return false;
  }
  state.format.reset(fmt);
  r = avformat_find_stream_info(fmt, nullptr);
  if (r < 0) {
    error = "cannot read " + file + ": " + AvError(r);
    return false;
  }
  const AVCodec* decoder = nullptr;
  r = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (r < 0 || !decoder) {
    error = file + " has no video stream that can be decoded";
    return false;
  }
  state.stream = r;
  AVStream* st = fmt->streams[r];
  state.codec.reset(avcodec_alloc_context3(decoder));
  if (!state.codec || avcodec_parameters_to_context(state.codec.get(), st->codecpar) < 0) {
    error = "cannot set up the decoder for " + file;
    return false;
  }
  state.codec->thread_count = 1;
  r = avcodec_open2(state.codec.get(), decoder, nullptr);
  if (r < 0) {
    error = "cannot open the decoder for " + file + ": " + AvError(r);
    return false;
  }
  if (state.codec->width <= 0 || state.codec->height <= 0) {
    error = file + " has no picture size";
    return false;
  }
  state.timeBase = av_q2d(st->time_base);
  state.startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  AVRational fr = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
  state.rate = fr.num > 0 && fr.den > 0 ? av_q2d(fr) : 0;
  if (st->duration != AV_NOPTS_VALUE && state.timeBase > 0)
    state.length = static_cast<double>(st->duration) * state.timeBase;
  else if (fmt->duration != AV_NOPTS_VALUE)
    state.length = static_cast<double>(fmt->duration) / AV_TIME_BASE;
  state.shown.reset(av_frame_alloc());
  state.pending.reset(av_frame_alloc());
  state.packet.reset(av_packet_alloc());
  if (!state.shown || !state.pending || !state.packet) {
    error = "out of memory opening " + file;
    return false;
  }
  out = std::move(opened);
  return true;
}

}  // namespace
}  // namespace engine

/// The module's one export, found by name when the module is loaded.
ENGINE_MODULE_ENTRY const engine::video_module::Entry engine_video_module_entry = {
    engine::video_module::kVersion, &engine::Open};
