// VideoDecoder opens the decoding module on the first video and forwards to it: FFmpeg's
// libraries (over a hundred shared libraries with their dependencies) are mapped only when a
// video is played.
#include "engine/media/video_decoder.h"

#include <system_error>

#include "engine/media/module_loader.h"
#include "engine/media/video_decoder_module.h"

namespace engine {

struct VideoDecoder::Impl {
  std::unique_ptr<video_module::Decoder> decoder;
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying impl_ needs the complete Impl type.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file,
                                                 std::string& error) {
  std::error_code ec;
  // Checked before the module is loaded, so a missing file does not bring in FFmpeg. The
  // error_code form returns false on failure where the other would throw.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "cannot open " + file.string() + ": file not found";
    return nullptr;
  }
  // Kept apart from error so that the message can name the video file before the loader's reason.
  std::string why;
  const auto* module = static_cast<const video_module::Entry*>(LoadModuleEntry(
      video_module::kFileName, video_module::kEntryName, video_module::kVersion, why));
  if (!module) {
    error = "cannot decode " + file.string() + ": " + why;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // On failure the module has been handed error to fill in. The methods below use impl_->decoder
  // without a null check, so a VideoDecoder is built only once this open has succeeded.
  if (!module->open(file.c_str(), impl->decoder, error)) return nullptr;
  // The constructor is private, which make_unique cannot reach.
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
