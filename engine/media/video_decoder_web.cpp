// The browser's video decoder: the clip's bytes (from the bundle's file system) become a blob
// played by a hidden, muted <video> element, the browser's own decoder; each DecodeAt copies
// the element's current picture into the RGBA rows through a 2D canvas. The picture size and
// length come from the MP4's own header, so they are known at once, before the element has
// loaded. While playing forwards the element runs by itself and is only moved when it drifts
// from the asked time; until its first picture is ready the rows are black. The browser reads
// the file only after Open, so a file it cannot decode (a codec it lacks, damaged data) shows
// as a failing DecodeAt, with the browser's reason, once it has given up.
#include <emscripten/emscripten.h>

#include <cmath>
#include <system_error>

#include "engine/media/mp4_info.h"
#include "engine/media/video_decoder.h"

namespace engine {

namespace {

// Returns a handle (> 0) of a new element playing the file at `path`, or 0.
// clang-format off: the body is JavaScript
EM_JS(int, WebVideoOpen, (const char* path), {
  try {
    const bytes = FS.readFile(UTF8ToString(path));
    const video = document.createElement("video");
    video.muted = true;
    video.playsInline = true;
    video.loop = false;
    video.preload = "auto";
    video.setAttribute("muted", "");
    video.setAttribute("playsinline", "");
    video.src = URL.createObjectURL(new Blob([bytes], {
      type:
        "video/mp4"
    }));
    const canvas = document.createElement("canvas");
    Module.gameVideos = Module.gameVideos || {next : 1, open : {}};
    const id = Module.gameVideos.next++;
    Module.gameVideos.open[id] = {video, canvas, ctx : null, started : false};
    return id;
  } catch (e) {
    console.warn("video: " + e);
    return 0;
  }
});
// clang-format on

// clang-format off: the body is JavaScript
EM_JS(void, WebVideoClose, (int id), {
  const v = Module.gameVideos && Module.gameVideos.open[id];
  if (!v) return;
  v.video.pause();
  URL.revokeObjectURL(v.video.src);
  v.video.removeAttribute("src");
  v.video.load();
  delete Module.gameVideos.open[id];
});
// clang-format on

// Copies the picture at `seconds` (w x h RGBA) into `out`; returns the element's time of the
// picture copied, -1 while it has none yet (the rows are then left as they are), or -2 once
// the browser has given up on the file (WebVideoError says why).
// clang-format off: the body is JavaScript
EM_JS(double, WebVideoPicture, (int id, double seconds, int w, int h, unsigned char* out), {
  const v = Module.gameVideos && Module.gameVideos.open[id];
  if (!v) return -2;
  const video = v.video;
  if (video.error) return -2;
  if (!v.started) {
    v.started = true;
    video.currentTime = seconds;
    const p = video.play();
    if (p && p.catch) p.catch(function(){});
  } else if (!video.seeking && Math.abs(video.currentTime - seconds) > 0.25) {
    video.currentTime = seconds;  // drifted (a stall, or the player went back): follow it
  }
  if (video.paused && !video.ended) {
    const p = video.play();
    if (p && p.catch) p.catch(function(){});
  }
  // Until HAVE_CURRENT_DATA there is no picture; while seeking the element already states the
  // new time but still shows the old picture, which stays.
  if (video.readyState < 2 || video.seeking) return -1;
  if (v.canvas.width != w || v.canvas.height != h) {
    v.canvas.width = w;
    v.canvas.height = h;
    v.ctx = null;
  }
  if (!v.ctx) v.ctx = v.canvas.getContext("2d", {willReadFrequently : true});
  v.ctx.drawImage(video, 0, 0, w, h);
  const data = v.ctx.getImageData(0, 0, w, h).data;
  HEAPU8.set(data, out);
  return video.currentTime;
});
// clang-format on

// Writes why the browser cannot play the element's file into `out` (at most `size` bytes).
// clang-format off: the body is JavaScript
EM_JS(void, WebVideoError, (int id, char* out, int size), {
  const v = Module.gameVideos && Module.gameVideos.open[id];
  const e = v ? v.video.error : null;
  const kinds = {
    1 : "loading was aborted",
    2 : "a network error",
    3 : "the pictures cannot be decoded",
    4 : "the format is not supported"
  };
  let text = v ? "the browser stopped playing it" : "the video element is gone";
  if (e) text = (kinds[e.code] || "error " + e.code) + (e.message ? " (" + e.message + ")" : "");
  stringToUTF8(text, out, size);
});
// clang-format on

}  // namespace

struct VideoDecoder::Impl {
  int id = 0;
  std::string file;
  Mp4Info info;
  double shownTime = -1;
  std::int64_t decoded = 0;
  std::string error;
  ~Impl() {
    if (id) WebVideoClose(id);
  }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file,
                                                 std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "cannot open " + file.string() + ": file not found";
    return nullptr;
  }
  std::optional<Mp4Info> info = ReadMp4Info(file);
  if (!info || info->width <= 0 || info->height <= 0) {
    error = file.string() + " has no video stream that can be decoded";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->info = *info;
  impl->file = file.string();
  impl->id = WebVideoOpen(file.string().c_str());
  if (!impl->id) {
    error = "the browser cannot play " + file.string();
    return nullptr;
  }
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

int VideoDecoder::width() const {
  return impl_->info.width;
}
int VideoDecoder::height() const {
  return impl_->info.height;
}
double VideoDecoder::frameRate() const {
  return impl_->info.frameRate;
}
double VideoDecoder::duration() const {
  return impl_->info.duration;
}
double VideoDecoder::pictureTime() const {
  return impl_->shownTime;
}
std::int64_t VideoDecoder::framesDecoded() const {
  return impl_->decoded;
}
const std::string& VideoDecoder::error() const {
  return impl_->error;
}

bool VideoDecoder::DecodeAt(double seconds, std::vector<std::uint8_t>& rgba) {
  Impl& d = *impl_;
  d.error.clear();
  if (!(seconds >= 0)) seconds = 0;  // also catches NaN
  if (d.info.duration > 0) seconds = std::min(seconds, d.info.duration);
  const std::size_t bytes =
      static_cast<std::size_t>(d.info.width) * static_cast<std::size_t>(d.info.height) * 4u;
  if (rgba.size() != bytes) rgba.assign(bytes, 0);
  // Opaque black until the element has its first picture.
  if (d.shownTime < 0)
    for (std::size_t i = 3; i < bytes; i += 4) rgba[i] = 255;
  const double at = WebVideoPicture(d.id, seconds, d.info.width, d.info.height, rgba.data());
  if (at == -2) {
    char why[256] = {};
    WebVideoError(d.id, why, static_cast<int>(sizeof why));
    d.error = "the browser cannot play " + d.file + ": " + why;
    return false;
  }
  if (at >= 0) {
    d.shownTime = at;
    ++d.decoded;
  }
  return true;
}

}  // namespace engine
