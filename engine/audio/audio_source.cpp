#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 3.0f;
// A voice this close to its end (in sample frames) has ended: step sums that land a rounding
// error short of the end must not leave a clip playing one frame longer than it lasts.
constexpr double kEndSlack = 1e-6;

/// A level from a setting that may hold anything: non-numbers count as silence.
float Level(float v, float hi) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f;
}

/// Moves a voice on by `frames` output frames of `step` clip frames each, adding its samples
/// × `gain` into `out` (interleaved stereo) unless `out` is null. Positions are computed from
/// the start of the run rather than summed step by step, so a silent run (muted, or skipped)
/// ends exactly where a mixed one would. Returns false once a non-looping voice has run off
/// its end.
template <class Voice>
bool Run(Voice& v, float* out, int frames, double step, float gain, bool loop) {
  const AudioClip& clip = *v.clip;
  const int n = clip.samples();
  // Nothing to play: over at once, even when looping (a loop over nothing never ends).
  if (n == 0) return false;
  const double len = n - kEndSlack;
  if (out && gain > 0) {
    const int ch = clip.channels();
    const std::span<const float> data = clip.data();
    double base = v.frame;
    for (int i = 0; i < frames; ++i) {
      double pos = base + step * i;
      while (pos >= len) {
        if (!loop) return false;
        base -= n;
        pos -= n;
      }
      pos = std::max(pos, 0.0);  // a wrap inside the end slack lands a hair before 0
      const int at = static_cast<int>(pos);
      const auto frac = static_cast<float>(pos - at);
      const int next = at + 1 < n ? at + 1 : (loop ? 0 : at);
      const auto a = static_cast<std::size_t>(at * ch);
      const auto b = static_cast<std::size_t>(next * ch);
      const float left = data[a] + (data[b] - data[a]) * frac;
      const float right = ch == 2 ? data[a + 1] + (data[b + 1] - data[a + 1]) * frac : left;
      out[2 * i] += left * gain;
      out[2 * i + 1] += right * gain;
    }
    v.frame = base + step * frames;
  } else {
    v.frame += step * frames;
  }
  if (v.frame >= len) {
    if (!loop) return false;
    v.frame = std::fmod(v.frame, static_cast<double>(n));
    if (v.frame >= len) v.frame = 0;
  }
  return true;
}

}  // namespace

void AudioSource::OnEnable() {
  world().Service<Audio>().Register(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    world().log().Warning("Can not play a disabled audio source");
    return;
  }
  if (!clip) {
    world().log().Warning("AudioSource on '" + name() + "' has no clip to play.");
    return;
  }
  main_.clip = clip;
  main_.frame =
      std::min(static_cast<double>(cue_) * clip->frequency(), static_cast<double>(clip->samples()));
  main_.scale = 1;
  mainActive_ = true;
  paused_ = false;
  cue_ = 0;
}

void AudioSource::Stop() {
  mainActive_ = false;
  main_.frame = 0;
  oneShots_.clear();
  paused_ = false;
  cue_ = 0;
}

void AudioSource::Pause() {
  // Only something that sounds can be held; a stopped source stays ready for the next sound.
  if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) {
    world().log().Warning("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!IsActiveAndEnabled()) {
    world().log().Warning("Can not play a disabled audio source");
    return;
  }
  if (!(volumeScale > 0) || !std::isfinite(volumeScale)) return;
  if (oneShots_.size() >= static_cast<std::size_t>(kMaxOneShots))
    oneShots_.erase(oneShots_.begin());
  oneShots_.push_back(Voice{std::move(oneShot), 0.0, volumeScale});
}

bool AudioSource::isPlaying() const {
  return !paused_ && (mainPlaying() || !oneShots_.empty());
}

float AudioSource::time() const {
  if (mainPlaying()) return static_cast<float>(main_.frame / clip->frequency());
  return cue_;
}

void AudioSource::SetTime(float seconds) {
  if (!clip) return;
  const float t = Level(seconds, clip->length());
  if (mainPlaying()) {
    main_.frame = static_cast<double>(t) * clip->frequency();
  } else {
    cue_ = t;
  }
}

void AudioSource::Advance(float* out, int skip, int frames, int outputRate, float master) {
  if (paused_) return;
  // A clip assigned while playing has replaced the one that played.
  if (mainActive_ && main_.clip != clip) {
    mainActive_ = false;
    main_.frame = 0;
  }
  const double speed = Level(pitch, kMaxPitch);
  const float gain = mute ? 0.0f : Level(volume, 1.0f) * master;
  if (mainActive_) {
    const double step = main_.clip->frequency() * speed / outputRate;
    const bool on =
        Run(main_, nullptr, skip, step, 0.0f, loop) && Run(main_, out, frames, step, gain, loop);
    if (!on) {
      mainActive_ = false;
      main_.frame = 0;
    }
  }
  std::erase_if(oneShots_, [&](Voice& v) {
    const double step = v.clip->frequency() * speed / outputRate;
    return !(Run(v, nullptr, skip, step, 0.0f, false) &&
             Run(v, out, frames, step, gain * v.scale, false));
  });
}

}  // namespace engine
