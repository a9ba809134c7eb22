#pragma once
// An audio clip: immutable PCM samples in memory, shared by every source that plays it. Samples
// are kept as interleaved floats in [-1, 1] whatever they were made from (synthesis, a WAV
// file, 16-bit data), so the mixer has one path.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
/// How clips are held: sources, sound managers and caches share one copy of the samples.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  struct Key {};

 public:
  static constexpr int kMaxChannels = 2;
  static constexpr int kMaxFrequency = 384000;

  /// A clip from interleaved float samples; nullptr when the channel count is not 1 or 2, the
  /// rate is outside 1..384000 Hz or the sample count is not a whole number of frames.
  static AudioClipPtr Create(std::string name, int channels, int frequency,
                             std::vector<float> interleaved);
  /// As Create, from signed 16-bit samples (full scale 32768).
  static AudioClipPtr FromInt16(std::string name, int channels, int frequency,
                                std::span<const std::int16_t> interleaved);

  AudioClip(Key, std::string name, int channels, int frequency, std::vector<float> data);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  /// Sample rate in Hz.
  int frequency() const { return frequency_; }
  /// Length in sample frames (one sample per channel each).
  int samples() const { return frames_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(frames_) / frequency_; }
  /// Interleaved samples, channels() per frame.
  std::span<const float> data() const { return data_; }
  /// The sample of `channel` at `frame` (both in range).
  float Sample(int frame, int channel) const {
    return data_[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_) +
                 static_cast<std::size_t>(channel)];
  }
  /// The samples as signed 16-bit, clipped to full scale and rounded.
  std::vector<std::int16_t> ToInt16() const;
  /// Largest absolute sample value.
  float Peak() const;

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int frames_;
  std::vector<float> data_;
};

}  // namespace engine
