// VideoDecoder opens the decoding module on the first video and forwards to it: FFmpeg's
// libraries (over a hundred shared libraries with their dependencies, most of the start-up
// time and memory of a process that links them) are mapped only when a video is played.
#include "engine/media/video_decoder.h"

#include <dlfcn.h>

#include <system_error>

#include "engine/media/video_decoder_module.h"

namespace engine {
namespace {

struct LoadedModule {
  const video_module::Entry* entry = nullptr;
  std::string error;  // why there is none
};

// Beside the executable (where the build puts it next to duel and duel-sim), then the build
// folder itself, for test programs that live in a folder of their own.
std::vector<std::filesystem::path> ModulePlaces() {
  std::vector<std::filesystem::path> places;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back(exe.parent_path() / video_module::kFileName);
#ifdef DUEL_VIDEO_MODULE_DIR
  places.push_back(std::filesystem::path(DUEL_VIDEO_MODULE_DIR) / video_module::kFileName);
#endif
  return places;
}

LoadedModule Load() {
  LoadedModule m;
  for (const std::filesystem::path& place : ModulePlaces()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(place, ec)) continue;
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      m.error = "cannot load " + place.string() + ": " + (why ? why : "unknown error");
      continue;
    }
    const auto* entry =
        static_cast<const video_module::Entry*>(dlsym(handle, video_module::kEntryName));
    if (!entry || entry->version != video_module::kVersion) {
      m.error = place.string() + " is not the video module of this build";
      dlclose(handle);
      continue;
    }
    m.entry = entry;
    m.error.clear();
    return m;
  }
  if (m.error.empty())
    m.error = std::string(video_module::kFileName) + " was not found beside the executable";
  return m;
}

// Loaded once per process and kept until it ends: the table is read-only once loaded, so the
// worlds of several threads may share it.
const LoadedModule& Module() {
  static const LoadedModule module = Load();
  return module;
}

}  // namespace

struct VideoDecoder::Impl {
  std::unique_ptr<video_module::Decoder> decoder;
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
  const LoadedModule& module = Module();
  if (!module.entry) {
    error = "cannot decode " + file.string() + ": " + module.error;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  if (!module.entry->open(file.c_str(), impl->decoder, error)) return nullptr;
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

int VideoDecoder::width() const {
  return impl_->decoder->width();
}
int VideoDecoder::height() const {
  return impl_->decoder->height();
}
double VideoDecoder::frameRate() const {
  return impl_->decoder->frameRate();
}
double VideoDecoder::duration() const {
  return impl_->decoder->duration();
}
double VideoDecoder::pictureTime() const {
  return impl_->decoder->pictureTime();
}
std::int64_t VideoDecoder::framesDecoded() const {
  return impl_->decoder->framesDecoded();
}
const std::string& VideoDecoder::error() const {
  return impl_->decoder->error();
}
bool VideoDecoder::DecodeAt(double seconds, std::vector<std::uint8_t>& rgba) {
  return impl_->decoder->DecodeAt(seconds, rgba);
}

}  // namespace engine
