/*
 * Builds checked, immutable clips and converts their samples to and from 16-bit. FromInt16 ends in
 * Create, whose checks must pass before the constructor, which divides by the channel count
 * without testing it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// frames_ reads data.size() before data_ takes the vector over; this relies on frames_ being
// declared before data_.
AudioClip::AudioClip(Key, std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(data.size() / static_cast<std::size_t>(channels))),
      data_(std::move(data)) {}

AudioClipPtr AudioClip::Create(std::string name, int channels, int frequency,
                               std::vector<float> interleaved) {
  if (channels < 1 || channels > kMaxChannels) return nullptr;
  if (frequency < 1 || frequency > kMaxFrequency) return nullptr;
  const auto ch = static_cast<std::size_t>(channels);
  // Five samples in stereo are refused, but an empty vector passes and gives a clip of 0 frames.
  if (interleaved.size() % ch != 0) return nullptr;
  if (interleaved.size() / ch > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return nullptr;
  return std::make_shared<const AudioClip>(Key{}, std::move(name), channels, frequency,
                                           std::move(interleaved));
}

AudioClipPtr AudioClip::FromInt16(std::string name, int channels, int frequency,
                                  std::span<const std::int16_t> interleaved) {
  std::vector<float> data(interleaved.size());
  for (std::size_t i = 0; i < interleaved.size(); ++i)
    data[i] = static_cast<float>(interleaved[i]) / 32768.0f;
  return Create(std::move(name), channels, frequency, std::move(data));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  std::vector<std::int16_t> out(data_.size());
  for (std::size_t i = 0; i < data_.size(); ++i) {
    // The same scale as FromInt16, so 16-bit data survives a round trip exactly; +1.0 is one
    // step beyond the largest 16-bit value and is clipped to it.
    const double x = std::isfinite(data_[i]) ? static_cast<double>(data_[i]) : 0.0;
    // 0.5 becomes 16384. Clamping first keeps huge samples within what lround can return.
    long v = std::lround(std::clamp(x, -1.0, 1.0) * 32768.0);
    out[i] = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
  }
  return out;
}

// Can exceed 1, since Create does not limit sample values; an empty clip gives 0, and NaN samples
// are passed over because they never compare greater.
float AudioClip::Peak() const {
  float peak = 0;
  for (float s : data_) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace engine
