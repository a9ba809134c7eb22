/*
 * Turns an MP4 file's header facts into a VideoClip, without decoding a picture.
 */
#include "engine/media/video_clip.h"

#include "engine/media/mp4_info.h"

namespace engine {

std::optional<VideoClip> VideoClip::FromMp4(const std::filesystem::path& file, std::string name) {
  auto info = ReadMp4Info(file);
  if (!info) return std::nullopt;
  VideoClip clip;
  clip.name = std::move(name);
  clip.length = info->duration;
  clip.width = info->width;
  clip.height = info->height;
  // An unknown rate arrives as 0; the clip then keeps its default of 30.
  if (info->frameRate > 0) clip.frameRate = info->frameRate;
  clip.file = file;
  return clip;
}

}  // namespace engine
