/*
 * Turns a list of partials into the samples of a mono clip. A Builder only collects partials;
 * Build renders them in the order added, summing them into one buffer that grows as needed, then
 * normalises if asked, clamps and passes the samples to AudioClip. Partials that fail the Renders
 * check are skipped there and in length(). Noise and variation come from seeded generators, so the
 * same seed, rate and partials give the same samples. The ready-made effects at the end are
 * recipes over the same Builder.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

// Longest effect the builder makes; synthesised sounds are short by nature.
constexpr float kMaxSeconds = 600.0f;

// Small, fast and identical everywhere (std distributions are not specified bit for bit).
struct XorShift {
  std::uint32_t state;
  // Zero is a fixed point of the shifts and xors below and would yield nothing but zeros, so a
  // zero seed is swapped for a constant.
  explicit XorShift(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  // A nonzero state never becomes zero. Bipolar and Unit drop the low 8 bits and keep 24, which a
  // float holds exactly, so neither can round up to 1.
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  /// Uniform in [-1, 1).
  float Bipolar() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }
  /// Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
};

// Settings that make no sound (or no sense) render nothing rather than a huge or bogus clip.
bool Renders(const Partial& p) {
  const float d = p.envelope.duration();
  // A negative start counts as 0 here, in Render and in length(), so all three agree on where a
  // partial ends. One that would run past the limit is left out whole, not cut short.
  return std::isfinite(d) && std::isfinite(p.start) && d > 0 &&
         std::max(0.0f, p.start) + d <= kMaxSeconds;
}

// Each stage subtracts its length from t, so the next test is relative to that stage's own start.
// With attack 0.0005, hold 0.008 and decay 0.18, t = 0.0985 leaves 0.09 in the decay, half of it,
// and the level is 0.001^0.5, about 0.032.
float EnvelopeAt(const Envelope& e, float t) {
  if (t < e.attack) return e.attack > 0 ? t / e.attack : 1.0f;
  t -= e.attack;
  if (t < e.hold) return 1.0f;
  t -= e.hold;
  if (e.decay <= 0) return 0.0f;
  return std::pow(0.001f, t / e.decay);
}

// Phase is in cycles, not radians, and must lie in [0, 1). The triangle's halves meet at 1 when p
// is 0.5: it runs -1, 0, 1, 0 at p = 0, 0.25, 0.5, 0.75.
float WaveAt(Wave wave, double phase) {
  const auto p = static_cast<float>(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0f * std::numbers::pi_v<float> * p);
    case Wave::Square:
      return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle:
      return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Wave::Saw:
      return 2.0f * p - 1.0f;
    // Render draws noise from its generator and does not come here for it.
    case Wave::Noise:
      break;
  }
  return 0.0f;
}

// The share of the gap to the input that a filter closes per sample. 700 Hz at 44100 gives 1 -
// exp(-0.0997), about 0.095; higher cut-offs approach 1 without passing it, so the filter stays
// stable.
float OnePoleCoefficient(float cutoff, int rate) {
  return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(rate));
}

// Adds to what `out` already holds, so partials may overlap and a later one may start earlier.
void Render(const Partial& p, int rate, std::uint32_t seed, std::vector<float>& out) {
  if (!Renders(p)) return;
  const float duration = p.envelope.duration();
  const auto start =
      static_cast<std::size_t>(std::lround(std::max(0.0f, p.start) * static_cast<float>(rate)));
  // Rounded up so the last fraction of a sample is kept: 0.046 s at 44100 is 2028.6, hence 2029
  // samples.
  const auto count = static_cast<std::size_t>(std::ceil(duration * static_cast<float>(rate)));
  // Only ever grows, so a short partial does not cut off a longer one; the new samples are zero,
  // ready to be added to.
  if (out.size() < start + count) out.resize(start + count, 0.0f);

  XorShift rng(seed);
  // A factor of 1 makes the low-pass step below pass the sample straight through, which is how 0
  // turns it off.
  const float lowK = p.lowpass > 0 ? OnePoleCoefficient(p.lowpass, rate) : 1.0f;
  const float highK = p.highpass > 0 ? OnePoleCoefficient(p.highpass, rate) : 0.0f;
  // Both ends must be positive for the ratio to make sense as a power; otherwise the pitch stays
  // at `frequency`.
  const bool sweep = p.frequencyEnd > 0 && p.frequency > 0 && duration > 0;
  // From 140 to 40 Hz the ratio is about 0.286, so halfway through the pitch is 140 * sqrt(0.286),
  // about 75 Hz.
  const double sweepRatio = sweep ? static_cast<double>(p.frequencyEnd) / p.frequency : 1.0;
  double phase = 0;
  float low = 0;
  float highState = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float x = p.wave == Wave::Noise ? rng.Bipolar() : WaveAt(p.wave, phase);
    // Exponential sweep: equal musical steps per second, as a falling pitch is heard.
    const double f = sweep ? p.frequency * std::pow(sweepRatio, t / duration) : p.frequency;
    // Phase is accumulated rather than computed from t, so the wave stays continuous while the
    // frequency changes.
    phase += f / rate;
    phase -= std::floor(phase);
    low += lowK * (x - low);
    x = low;
    // The high-pass follows the slow part of the already low-passed sample and subtracts it.
    if (p.highpass > 0) {
      highState += highK * (x - highState);
      x -= highState;
    }
    // The envelope comes after the filters, so they cannot smear its attack or ring past its end.
    out[start + i] += x * EnvelopeAt(p.envelope, t) * p.gain;
  }
}

}  // namespace

Builder::Builder(int sampleRate, std::uint32_t seed) : rate_(sampleRate), seed_(seed) {}

Builder& Builder::Add(const Partial& partial) {
  partials_.push_back(partial);
  return *this;
}

// Gains compound: count 3 with gainStep 0.5 gives 1, 0.5 and 0.25 times the gain. A count of 0 or
// less adds nothing.
Builder& Builder::Repeat(const Partial& partial, int count, float interval, float gainStep) {
  Partial p = partial;
  for (int i = 0; i < count; ++i) {
    partials_.push_back(p);
    p.start += interval;
    p.gain *= gainStep;
  }
  return *this;
}

Builder& Builder::Normalize(float peak) {
  normalize_ = peak;
  return *this;
}

float Builder::length() const {
  float end = 0;
  for (const Partial& p : partials_)
    if (Renders(p)) end = std::max(end, std::max(0.0f, p.start) + p.envelope.duration());
  return end;
}

AudioClipPtr Builder::Build(std::string name) const {
  std::vector<float> data;
  if (rate_ >= 1 && rate_ <= AudioClip::kMaxFrequency) {
    // Skipped partials count too, so a partial's noise depends on its place in the list and
    // appending more leaves earlier ones unchanged.
    std::uint32_t index = 0;
    for (const Partial& p : partials_) {
      // Each partial gets its own noise stream so that repeats do not sound identical.
      Render(p, rate_, seed_ * 2654435761u + (++index) * 40503u, data);
    }
  }
  // Silence has no peak to scale by and is left alone.
  if (normalize_ > 0) {
    float peak = 0;
    for (float s : data) peak = std::max(peak, std::fabs(s));
    if (peak > 0)
      for (float& s : data) s *= normalize_ / peak;
  }
  // Sums can pass full scale: Gunshot's gains add up to 2.05. Clamping comes last so that a
  // normalised peak above 1 is caught too.
  for (float& s : data) s = std::clamp(s, -1.0f, 1.0f);
  const int rate = std::clamp(rate_, 1, AudioClip::kMaxFrequency);
  return AudioClip::Create(std::move(name), 1, rate, std::move(data));
}

// The room tail ends last and sets the length: 0.005 + 0.005 + 0.6 = 0.61 s.
AudioClipPtr Gunshot(std::uint32_t seed) {
  Builder b(44100, seed);
  // The crack: bright noise that dies fast.
  b.Add({.wave = Wave::Noise, .gain = 0.9f, .envelope = {0.0005f, 0.008f, 0.18f}, .highpass = 900});
  // The body: a low thump falling in pitch.
  b.Add({.wave = Wave::Sine,
         .frequency = 140,
         .frequencyEnd = 40,
         .gain = 0.8f,
         .envelope = {0.001f, 0.0f, 0.3f}});
  // The room: a darker noise tail.
  b.Add({.wave = Wave::Noise,
         .start = 0.005f,
         .gain = 0.35f,
         .envelope = {0.005f, 0.0f, 0.6f},
         .lowpass = 700});
  return b.Build("Gunshot");
}

AudioClipPtr EmptyClick(std::uint32_t seed) {
  Builder b(44100, seed);
  b.Add({.wave = Wave::Noise, .gain = 0.6f, .envelope = {0.0003f, 0.0f, 0.03f}, .highpass = 2500});
  b.Add({.wave = Wave::Sine, .frequency = 1900, .gain = 0.25f, .envelope = {0.0005f, 0.0f, 0.02f}});
  // The hammer's rebound, a little later and softer.
  b.Add({.wave = Wave::Noise,
         .start = 0.045f,
         .gain = 0.25f,
         .envelope = {0.0003f, 0.0f, 0.035f},
         .highpass = 3500});
  return b.Build("EmptyClick");
}

AudioClipPtr BarrelSpin(int clicks, float seconds, std::uint32_t seed) {
  Builder b(44100, seed);
  const Partial tick{
      .wave = Wave::Noise, .gain = 0.5f, .envelope = {0.0003f, 0.0f, 0.025f}, .highpass = 3000};
  clicks = std::max(clicks, 1);
  // Intervals grow geometrically so the ratchet audibly slows down; they sum to the time
  // left before the last tick.
  const float ratio = 1.12f;
  // Time between the starts of the first and last ticks, so the last one finishes at `seconds`. By
  // default 1.2 - 0.0253 = 1.1747 s is shared by 13 gaps whose ratios sum to about 28.03: the
  // first is 0.042 s, the last 0.163 s.
  const float span = std::max(0.0f, seconds - tick.envelope.duration());
  float sum = 0;
  // There is one gap fewer than ticks; a single tick leaves the sum at 0, which the next line must
  // not divide by.
  for (int k = 0; k + 1 < clicks; ++k) sum += std::pow(ratio, static_cast<float>(k));
  const float first = sum > 0 ? span / sum : 0.0f;
  Partial p = tick;
  float interval = first;
  for (int k = 0; k < clicks; ++k) {
    b.Add(p);
    p.start += interval;
    interval *= ratio;
    p.gain *= 0.97f;
  }
  return b.Build("BarrelSpin");
}

AudioClipPtr UiClick() {
  Builder b(44100, 5);
  b.Add({.wave = Wave::Sine,
         .frequency = 1300,
         .frequencyEnd = 900,
         .gain = 0.45f,
         .envelope = {0.001f, 0.0f, 0.045f}});
  b.Add({.wave = Wave::Noise, .gain = 0.12f, .envelope = {0.0005f, 0.0f, 0.01f}, .highpass = 4000});
  return b.Build("UiClick");
}

AudioClipPtr Coins(int count, std::uint32_t seed) {
  Builder b(44100, seed);
  // Separate from the builder's noise streams; it only varies pitch and spacing.
  XorShift rng(seed);
  float start = 0;
  for (int i = 0; i < std::max(count, 1); ++i) {
    // Each coin a little detuned so a handful does not sound like one sample repeated.
    const float detune = 1.0f + 0.04f * rng.Bipolar();
    b.Add({.wave = Wave::Square,
           .start = start,
           .frequency = 988 * detune,
           .gain = 0.18f,
           .envelope = {0.001f, 0.04f, 0.02f},
           .lowpass = 6000});
    // The second note uses the same detune, which keeps the interval between the two, and starts
    // just as the first fades out.
    b.Add({.wave = Wave::Square,
           .start = start + 0.06f,
           .frequency = 1319 * detune,
           .gain = 0.18f,
           .envelope = {0.001f, 0.05f, 0.25f},
           .lowpass = 6000});
    // The next coin follows after 0.07 to 0.12 s, while this one's second note still rings.
    start += 0.07f + 0.05f * rng.Unit();
  }
  return b.Build("Coins");
}

}  // namespace engine::synth
