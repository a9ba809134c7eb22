#pragma once
// The seam between VideoDecoder and the module that decodes: a shared library of its own
// (engine_video_ffmpeg.so, built beside the executables) that links FFmpeg's libraries, so that
// they are mapped only once the first video is opened instead of at every start of the game.
// Both sides are built from this tree at the same time; the version refuses a stale module.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::video_module {

inline constexpr int kVersion = 1;
/// The module's file name, looked for beside the executable, then on its run path.
inline constexpr const char* kFileName = "engine_video_ffmpeg.so";
/// The name of the module's Entry.
inline constexpr const char* kEntryName = "engine_video_module_entry";

/// One open video file; each operation is VideoDecoder's of the same name.
class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual double frameRate() const = 0;
  virtual double duration() const = 0;
  virtual bool DecodeAt(double seconds, std::vector<std::uint8_t>& rgba) = 0;
  virtual double pictureTime() const = 0;
  virtual std::int64_t framesDecoded() const = 0;
  virtual const std::string& error() const = 0;
};

/// What the module exports under kEntryName.
struct Entry {
  int version;
  /// Opens an existing file and its first video stream into `out`; false with the reason in
  /// `error` when it is not a video or its codec cannot be decoded.
  bool (*open)(const char* path, std::unique_ptr<Decoder>& out, std::string& error);
};

}  // namespace engine::video_module
