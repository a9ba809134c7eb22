#pragma once
// A small synthesiser for sound effects made in code: a clip is a sum of partials (a tone or a
// noise burst, each with its own start, pitch sweep, envelope and filters). Enough for shots,
// clicks, ratchets and chimes without shipping sample files; the same seed gives the same
// samples on every platform.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Percussive envelope: a linear rise, a flat hold, then an exponential fall that reaches
/// -60 dB at the end of `decay`, where the partial stops.
struct Envelope {
  float attack = 0.002f;
  float hold = 0.0f;
  float decay = 0.2f;
  float duration() const { return attack + hold + decay; }
};

struct Partial {
  Wave wave = Wave::Sine;
  float start = 0;         // seconds into the clip
  float frequency = 440;   // Hz at the start (tones; ignored by noise)
  float frequencyEnd = 0;  // Hz at the end of the envelope; 0 keeps `frequency`
  float gain = 1;          // peak level
  Envelope envelope;
  float lowpass = 0;   // one-pole low-pass cut-off in Hz; 0: off
  float highpass = 0;  // one-pole high-pass cut-off in Hz; 0: off
  float end() const { return start + envelope.duration(); }
};

class Builder {
 public:
  /// Clips are mono at `sampleRate`; `seed` drives the noise.
  explicit Builder(int sampleRate = 44100, std::uint32_t seed = 1);

  /// Adds one partial.
  Builder& Add(const Partial& partial);
  /// Adds `count` copies of `partial`, one every `interval` seconds from its start, each
  /// `gainStep` times as loud as the one before (ratchets, bouncing coins).
  Builder& Repeat(const Partial& partial, int count, float interval, float gainStep = 1.0f);
  /// Scales the finished clip so its loudest sample is `peak` (0: leave the levels as set).
  Builder& Normalize(float peak);
  /// Renders the partials; the clip lasts until the last one ends. Samples are clipped to
  /// [-1, 1]. Too high a rate or nothing to render gives an empty clip, never nullptr.
  AudioClipPtr Build(std::string name) const;

  /// Seconds until the last partial ends.
  float length() const;

 private:
  int rate_;
  std::uint32_t seed_;
  float normalize_ = 0;
  std::vector<Partial> partials_;
};

// Ready-made effects for a game's feedback sounds.
/// A gunshot: a sharp noise crack over a low thump, about 0.6 s.
AudioClipPtr Gunshot(std::uint32_t seed = 1);
/// The dry click of a hammer on an empty chamber, about 0.08 s.
AudioClipPtr EmptyClick(std::uint32_t seed = 2);
/// A barrel spinning down: `clicks` ratchet ticks over `seconds`, slowing towards the end.
AudioClipPtr BarrelSpin(int clicks = 14, float seconds = 1.2f, std::uint32_t seed = 3);
/// A short, soft interface tick, about 0.05 s.
AudioClipPtr UiClick();
/// `count` bright coin chimes in quick succession.
AudioClipPtr Coins(int count = 4, std::uint32_t seed = 4);

}  // namespace engine::synth
