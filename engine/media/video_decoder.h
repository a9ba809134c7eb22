#pragma once
// Decodes the pictures of a local video file (MP4 with H.264 or MPEG-4 video, and whatever
// else FFmpeg's libraries read) into 8-bit RGBA rows, top row first, the layout of a Bitmap.
// A player asks for the picture at a playback time: moving forwards decodes on from where it
// is, moving backwards seeks back and decodes forwards again, so playing a clip in order
// decodes each frame once. Only the requested picture is converted to RGBA.
//
// Main thread; one decoder per file being shown. The decoder runs single-threaded so that the
// same file gives the same pictures on every run. FFmpeg is not linked into the program: the
// first Open loads the decoding module (engine_video_ffmpeg.so, beside the executable) with it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
 public:
  /// Opens `file` and its first video stream; nullptr with the reason in `error` when the
  /// file is missing, not a video, its codec cannot be decoded, or the decoding module is
  /// missing.
  static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const;
  int height() const;
  /// Frames per second as the stream states it; 0 when unknown.
  double frameRate() const;
  /// Seconds, 0 when unknown.
  double duration() const;

  /// Decodes the picture shown at `seconds` (the last frame starting at or before it; the
  /// first frame for earlier times, the last one past the end) into `rgba`, resized to
  /// width * height * 4 bytes. False when no picture could be decoded (reason in error()).
  bool DecodeAt(double seconds, std::vector<std::uint8_t>& rgba);
  /// Start time of the picture last returned by DecodeAt, in seconds; -1 before the first.
  double pictureTime() const;
  /// Frames decoded so far (each frame once while playing forwards).
  std::int64_t framesDecoded() const;
  const std::string& error() const;

 private:
  struct Impl;
  explicit VideoDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
