#pragma once
// Reads the facts a player needs before decoding an MP4 (ISO base media) file: its length from
// the movie header and, for the first video track, the frame size and number of frames.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace engine {

struct Mp4Info {
  double duration = 0;  // seconds
  int width = 0;        // of the first video track; 0 when there is none
  int height = 0;
  std::int64_t frameCount = 0;  // samples of the first video track
  double frameRate = 0;         // frameCount over the track's length; 0 when unknown
};

/// The movie's facts, or nullopt when the file is not a readable MP4 (no movie header). The
/// first movie box decides: a later one is a duplicate, as decoders take it.
std::optional<Mp4Info> ReadMp4Info(const std::filesystem::path& path);
/// The same from the bytes of a whole file, with the same answer for every file.
std::optional<Mp4Info> ParseMp4Info(std::span<const std::uint8_t> file);

}  // namespace engine
