/*
 * Runs the playback state of a video on the world's clock and reads what the source is, without
 * touching a picture. Choosing a source, Play and Prepare only record what is wanted; the next
 * OnUpdate does the file work in FinishPrepare, which ends in prepareCompleted or, through Fail,
 * in errorReceived. Once prepared and playing, later updates push the time on through Advance,
 * which handles the end of the source. Length, frame count, rate and size stay 0 until preparation
 * fills them, and a length of 0 means that no end is known.
 */
#include "engine/media/video_player.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/file_io.h"
#include "engine/media/mp4_info.h"

namespace engine {
namespace {
// Clock sums of float frame times land a hair short of round values.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

// Setting the clip already in use changes nothing, so playback neither restarts nor prepares
// again.
void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
  if (source_ == VideoSource::VideoClip && clip == clip_) return;
  // Read before ResetForNewSource clears both flags; a Play() still waiting for preparation counts
  // as playing and carries over to the new clip.
  bool wasPlaying = playing_ || playRequested_;
  source_ = VideoSource::VideoClip;
  clip_ = std::move(clip);
  ResetForNewSource();
  if (wasPlaying && HasSource()) Play();
}

void VideoPlayer::SetUrl(std::string url) {
  if (source_ == VideoSource::Url && url == url_) return;
  bool wasPlaying = playing_ || playRequested_;
  source_ = VideoSource::Url;
  url_ = std::move(url);
  ResetForNewSource();
  if (wasPlaying && HasSource()) Play();
}

bool VideoPlayer::HasSource() const {
  return source_ == VideoSource::VideoClip ? clip_ != nullptr : !url_.empty();
}

void VideoPlayer::ResetForNewSource() {
  state_ = State::Unprepared;
  playRequested_ = false;
  playing_ = false;
  paused_ = false;
  time_ = 0;
  length_ = 0;
  frameCount_ = 0;
  frameRate_ = 0;
  width_ = 0;
  height_ = 0;
}

void VideoPlayer::Prepare() {
  if (state_ != State::Unprepared) return;
  state_ = State::Preparing;
}

// While preparation is already under way only the request is recorded, since Prepare() then does
// nothing; FinishPrepare turns it into playback.
void VideoPlayer::Play() {
  paused_ = false;
  if (state_ != State::Prepared) {
    playRequested_ = true;
    Prepare();
    return;
  }
  if (playing_) return;
  // Playing again after the end starts over, as a player would expect.
  if (length_ > 0 && time_ + kEndEpsilon >= length_) time_ = 0;
  playing_ = true;
  // OnUpdate skips this frame, so the delta of a frame that began before Play() is not added to
  // the time.
  playFrame_ = world().time().frameCount;
}

void VideoPlayer::Pause() {
  if (playing_) {
    playing_ = false;
    paused_ = true;
  } else if (playRequested_) {
    // Paused before the first picture: stay prepared-but-paused once preparation completes.
    playRequested_ = false;
    paused_ = true;
  }
}

// The chosen clip or address is kept, so a later Play() prepares it again from the start.
void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  playRequested_ = false;
  time_ = 0;
  if (state_ != State::Unprepared) {
    state_ = State::Unprepared;
    length_ = 0;
    frameCount_ = 0;
    frameRate_ = 0;
    width_ = 0;
    height_ = 0;
  }
}

// Before preparation the length is 0 and only the lower bound holds; FinishPrepare clamps the
// position again once the length is known.
void VideoPlayer::SetTime(double seconds) {
  if (!(seconds >= 0)) seconds = 0;  // also catches NaN
  if (length_ > 0) seconds = std::min(seconds, length_);
  time_ = seconds;
}

std::int64_t VideoPlayer::frame() const {
  if (state_ != State::Prepared || frameRate_ <= 0) return -1;
  auto f = static_cast<std::int64_t>(std::floor(time_ * frameRate_ + kEndEpsilon));
  // At the very end the product is one past the last frame: 2 s at 25 frames per second gives 50,
  // but a 50-frame source ends at frame 49.
  if (frameCount_ > 0) f = std::min(f, frameCount_ - 1);
  return f;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake && HasSource()) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
}

void VideoPlayer::OnUpdate() {
  if (state_ == State::Preparing) {
    FinishPrepare();
    return;
  }
  if (!playing_ || playFrame_ == world().time().frameCount) return;
  const Time& t = world().time();
  float dt = timeUpdateMode == VideoTimeUpdateMode::GameTime ? t.deltaTime : t.unscaledDeltaTime;
  // A negative speed counts as 0: time never runs backwards.
  Advance(static_cast<double>(dt) * static_cast<double>(std::max(0.0f, playbackSpeed)));
}

// Moves the time by dt and raises loopPointReached at most once per call, even when dt spans
// several lengths.
void VideoPlayer::Advance(double dt) {
  time_ += dt;
  if (length_ <= 0 || time_ + kEndEpsilon < length_) return;
  if (isLooping) {
    // Looping keeps the overshoot: 9.9 s plus 0.3 s in a 10 s source continues at about 0.2 s. The
    // epsilon lets 9.9999995 wrap too, and the next line snaps that tiny remainder to 0.
    time_ = std::fmod(time_ + kEndEpsilon, length_);
    if (time_ < kEndEpsilon) time_ = 0;
  } else {
    time_ = length_;
    playing_ = false;
  }
  // Raised last, so a handler that calls Stop(), Play() or SetTime() is not overwritten here.
  loopPointReached.Raise(*this);
}

void VideoPlayer::FinishPrepare() {
  std::string error;
  if (source_ == VideoSource::VideoClip) {
    if (!clip_) {
      Fail("no clip to prepare");
      return;
    }
    if (!clip_->file.empty() && !PrepareFile(clip_->file, error)) {
      Fail(error);
      return;
    }
    // What the clip asset states wins over what its file says; the file fills the gaps.
    if (clip_->length > 0 || clip_->file.empty()) {
      // These three values are taken together from the clip, whereas the size below is decided on
      // its own; a clip may thus state its length and leave the size to the file.
      length_ = clip_->length;
      frameRate_ = clip_->frameRate;
      frameCount_ = clip_->frameCount();
    }
    if (clip_->width > 0 || clip_->file.empty()) {
      width_ = clip_->width;
      height_ = clip_->height;
    }
  } else {
    if (url_.empty()) {
      Fail("no address to prepare");
      return;
    }
    std::filesystem::path path;
    // Tested before the search for "://", which a file address contains as well and would be
    // refused by.
    if (IsFileUrl(url_)) {
      auto p = FileUrlToPath(url_);
      if (!p) {
        Fail("malformed address " + url_);
        return;
      }
      path = *p;
    } else if (url_.find("://") != std::string::npos) {
      Fail("cannot play " + url_ + ": only local files are supported");
      return;
    } else {
      path = url_;
    }
    if (!PrepareFile(path, error)) {
      Fail(error);
      return;
    }
  }
  state_ = State::Prepared;
  // With an unknown length the upper bound is the time itself, which leaves a position set earlier
  // as it is.
  time_ = std::clamp(time_, 0.0, length_ > 0 ? length_ : time_);
  if (playRequested_) {
    playRequested_ = false;
    playing_ = true;
    playFrame_ = world().time().frameCount;
  }
  prepareCompleted.Raise(*this);
}

// Fails only when the path is missing, not a regular file or empty; the fields are then untouched.
bool VideoPlayer::PrepareFile(const std::filesystem::path& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = "cannot open " + path.string() + ": file not found";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = "cannot open " + path.string() + ": not a file";
    return false;
  }
  auto size = fs::file_size(path, ec);
  if (ec || size == 0) {
    error = "cannot open " + path.string() + ": file is empty";
    return false;
  }
  if (auto info = ReadMp4Info(path)) {
    length_ = info->duration;
    width_ = info->width;
    height_ = info->height;
    frameCount_ = info->frameCount;
    // Without a stated rate it is derived from the totals: 300 frames over 10 s give 30 per
    // second.
    frameRate_ = info->frameRate > 0                ? info->frameRate
                 : (length_ > 0 && frameCount_ > 0) ? static_cast<double>(frameCount_) / length_
                                                    : 0;
  } else {
    // Not an MP4 we can read the headers of: it still plays, with no known end.
    world().log().Warning("VideoPlayer '" + name() + "': " + path.string() +
                          " has no readable MP4 header; its length is unknown");
    length_ = 0;
    frameCount_ = 0;
    frameRate_ = 0;
  }
  return true;
}

// The state is back to Unprepared before the event, so a handler can set another source or prepare
// again at once.
void VideoPlayer::Fail(const std::string& why) {
  state_ = State::Unprepared;
  playRequested_ = false;
  playing_ = false;
  paused_ = false;
  world().log().Error("VideoPlayer '" + name() + "': " + why);
  errorReceived.Raise(*this, why);
}

}  // namespace engine
