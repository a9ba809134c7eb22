/*
 * Turns the world's unscaled time into whole sample frames and has each enabled source advance by
 * that many, adding into one shared buffer that is then measured and submitted. Sources enter
 * through Register and leave the list once their Ref is empty.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"

namespace engine {

Audio::Audio(World& world) : world_(world) {}

Audio::~Audio() = default;

bool Audio::UseDevice(bool on, const std::string& deviceName) {
  // Closes the old device before opening another, so a failed switch ends in silence, not on the
  // old device.
  output_.reset();
  if (!on) return false;
  std::string reason;
  output_ = OpenDeviceOutput(deviceName, kSampleRate, reason);
  if (!output_) {
    world_.log().Info("Audio: no sound device (" + reason + "); sound is off.");
    return false;
  }
  world_.log().Info("Audio: playing on '" + output_->name() + "'.");
  return true;
}

void Audio::SetMasterVolume(float volume) {
  master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// AudioSource registers on every enable, and a second entry would advance it twice per frame.
void Audio::Register(AudioSource& source) {
  for (const auto& s : sources_)
    if (s.get() == &source) return;
  sources_.emplace_back(source);
}

void Audio::OnAudio(World& world) {
  const float dt = world.time().unscaledDeltaTime;
  if (dt > 0 && std::isfinite(dt)) clock_ += dt;
  // The slack keeps a clock that is a rounding error short of a whole sample from losing it.
  const auto target = static_cast<std::int64_t>(std::floor(clock_ * kSampleRate + 1e-6));
  // Taken from the running total, so fractions carry over: steps of 1/256 s are 187.5 frames and
  // come out as 187, then 188.
  const std::int64_t due = target - emitted_;
  emitted_ = target;
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });

  const int frames = static_cast<int>(std::min<std::int64_t>(due, kMaxMixFrames));
  // A 1 s hitch is 48000 frames: sources pass over 36000 silently, then mix the last 12000.
  const int skip = static_cast<int>(due - frames);
  if (!mixing_ && !output_) {
    mix_.clear();
    peak_ = 0;
    rms_ = 0;
    if (frames <= 0 || paused_) return;
    for (const auto& ref : sources_) {
      AudioSource* s = ref.get();
      if (s && s->IsActiveAndEnabled()) s->Advance(nullptr, skip, frames, kSampleRate, master_);
    }
    return;
  }
  mix_.assign(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
  peak_ = 0;
  rms_ = 0;
  // Also keeps the RMS below from dividing by an empty mix.
  if (frames <= 0) return;

  if (!paused_) {
    for (const auto& ref : sources_) {
      AudioSource* s = ref.get();
      if (s && s->IsActiveAndEnabled()) s->Advance(mix_.data(), skip, frames, kSampleRate, master_);
    }
  }
  double sum = 0;
  for (float v : mix_) {
    peak_ = std::max(peak_, std::fabs(v));
    sum += static_cast<double>(v) * v;
  }
  rms_ = static_cast<float>(std::sqrt(sum / static_cast<double>(mix_.size())));

  if (output_) {
    output_->Submit(mix_, kSampleRate);
    if (!output_->healthy()) {
      world_.log().Info("Audio: lost the sound device '" + output_->name() + "'; sound is off.");
      output_.reset();
    }
  }
}

}  // namespace engine
