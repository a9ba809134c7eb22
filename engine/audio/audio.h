#pragma once
// Audio: the world service that mixes every playing AudioSource once per frame and hands the
// mix to an output. The output is silent unless UseDevice(true) finds a sound device; either
// way the mixing, and so what plays and for how long, is the same. Everything runs on the
// world's thread inside the frame's audio step; only the device's own library uses threads.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;
class AudioOutput;

class Audio : public WorldSystem {
 public:
  /// Rate of the mix, in frames per second (stereo).
  static constexpr int kSampleRate = 48000;
  /// Longest stretch mixed in one frame; a longer frame (a hitch) moves playback on silently
  /// for the rest, so a stall neither plays a burst nor loses track of time.
  static constexpr int kMaxMixFrames = kSampleRate / 4;

  explicit Audio(World& world);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Plays through the named sound device (empty: the default one) or, with false, silently.
  /// Returns whether a device is in use. No device: one info line, and the output stays silent.
  bool UseDevice(bool on, const std::string& deviceName = {});
  bool usingDevice() const { return output_ != nullptr; }

  /// Scales everything that plays (0..1).
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  /// Holds every source where it is and outputs silence (e.g. while the app is in the
  /// background).
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  /// With mixing off and no device in use, sources move on exactly as usual but no samples are
  /// summed: the mix is empty and its levels are 0. For runs that nobody hears and that should
  /// go fast (simulations); on by default.
  void SetMixing(bool on) { mixing_ = on; }
  bool mixing() const { return mixing_; }

  /// The last frame's mix, interleaved stereo at kSampleRate, before output clipping.
  std::span<const float> lastMix() const { return mix_; }
  /// Largest absolute sample of the last mix.
  float lastPeak() const { return peak_; }
  /// Root mean square of the last mix.
  float lastRms() const { return rms_; }
  /// Frames mixed since the service began (including the ones skipped over in a hitch).
  std::int64_t mixedFrames() const { return emitted_; }

  void OnAudio(World& world) override;

 private:
  friend class AudioSource;
  void Register(AudioSource& source);

  World& world_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<float> mix_;
  bool mixing_ = true;
  double clock_ = 0;          // unscaled seconds the service has run
  std::int64_t emitted_ = 0;  // frames produced so far: floor(clock_ * kSampleRate)
  float master_ = 1.0f;
  float peak_ = 0;
  float rms_ = 0;
  bool paused_ = false;
};

}  // namespace engine
