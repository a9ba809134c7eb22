#pragma once
// A video clip asset: a named piece of video with its length and frame size. Content builds
// clips in code or from an MP4 file shipped with the game.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct VideoClip {
  std::string name;
  double length = 0;  // seconds
  int width = 0;
  int height = 0;
  double frameRate = 30;
  /// The MP4 file the frames come from; empty for a clip without pictures.
  std::filesystem::path file;

  std::int64_t frameCount() const {
    return length > 0 && frameRate > 0 ? static_cast<std::int64_t>(std::llround(length * frameRate))
                                       : 0;
  }

  /// A clip described by an MP4 file's headers; nullopt when the file is not a readable MP4.
  static std::optional<VideoClip> FromMp4(const std::filesystem::path& file, std::string name);
};

}  // namespace engine
