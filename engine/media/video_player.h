#pragma once
// VideoPlayer: plays a video clip or a local video file on its scene object. Preparing finds
// out what the source is (length, frame size, frames) and completes on the player's next
// update; playback time is driven by the world's clock (unscaled by default, so a paused game
// does not freeze a promotion video). Pictures are not decoded yet: frame() tells which frame
// would be shown.
//
// States: unprepared -> Prepare() -> prepared (prepareCompleted) or failed (errorReceived);
// Play() while unprepared prepares first and then plays. At the end of the source
// loopPointReached is raised; a looping player wraps around, any other stops on the last
// frame (prepared, not playing; Play() starts again from the beginning).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/media/video_clip.h"

namespace engine {

enum class VideoSource { VideoClip, Url };
enum class VideoTimeUpdateMode { GameTime, UnscaledGameTime };

class VideoPlayer : public Component {
 public:
  // ---- settings ----
  /// Start playing when the component is enabled and has a source.
  bool playOnAwake = true;
  /// Wrap around at the end instead of stopping.
  bool isLooping = false;
  /// Multiplies the clock; 0 holds the picture while still "playing".
  float playbackSpeed = 1.0f;
  /// Which world clock advances playback.
  VideoTimeUpdateMode timeUpdateMode = VideoTimeUpdateMode::UnscaledGameTime;

  // ---- source ----
  VideoSource source() const { return source_; }
  const std::shared_ptr<const VideoClip>& clip() const { return clip_; }
  /// Plays this clip from now on; resets preparation (a playing player goes on with the new
  /// clip once it is prepared).
  void SetClip(std::shared_ptr<const VideoClip> clip);
  const std::string& url() const { return url_; }
  /// Plays a local file from now on: "file://..." or a plain path. Resets as SetClip does.
  void SetUrl(std::string url);

  // ---- control ----
  /// Starts preparing the source; completion (or an error) comes with a later update.
  void Prepare();
  /// Plays from the current time (prepares first when needed); resumes when paused.
  void Play();
  /// Holds the current time; Play resumes.
  void Pause();
  /// Stops, rewinds to 0 and releases the prepared source (isPrepared becomes false).
  void Stop();
  /// Moves the playback position (seconds, clamped to the source's length when known).
  void SetTime(double seconds);

  // ---- state ----
  bool isPrepared() const { return state_ == State::Prepared; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  /// Playback position in seconds.
  double time() const { return time_; }
  /// Length of the prepared source in seconds; 0 when unknown or unprepared.
  double length() const { return length_; }
  /// The frame at the current time; -1 while unprepared.
  std::int64_t frame() const;
  /// Frames of the prepared source; 0 when unknown or unprepared.
  std::int64_t frameCount() const { return frameCount_; }
  double frameRate() const { return frameRate_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // ---- events (raised on the main thread during the player's update) ----
  Event<VideoPlayer&> prepareCompleted;
  Event<VideoPlayer&> loopPointReached;
  /// The source could not be prepared; the text says why (also logged as an error).
  Event<VideoPlayer&, const std::string&> errorReceived;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  enum class State { Unprepared, Preparing, Prepared };

  bool HasSource() const;
  void ResetForNewSource();
  void FinishPrepare();
  void Fail(const std::string& why);
  void Advance(double dt);
  bool PrepareFile(const std::filesystem::path& path, std::string& error);

  VideoSource source_ = VideoSource::VideoClip;
  std::shared_ptr<const VideoClip> clip_;
  std::string url_;

  State state_ = State::Unprepared;
  bool playRequested_ = false;  // Play() came before the source was prepared
  bool playing_ = false;
  bool paused_ = false;
  std::int64_t playFrame_ = -1;  // frame in which playback started (no time passes in it)
  double time_ = 0;
  double length_ = 0;
  std::int64_t frameCount_ = 0;
  double frameRate_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
