/*
 * Checks that clips reject malformed input and convert to and from 16-bit samples, and that the
 * synthesiser builds clips of the expected length, loudness and timing. The clip tests are
 * table-driven or use hand-picked samples. The synth tests queue partials on a builder, turn them
 * into a clip with Build, then measure that clip through its sample count, peak and raw data.
 * Sounds are judged by these measurements and not against stored recordings, so a preset can be
 * retuned as long as it stays within the bounds here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace {

using engine::AudioClip;

TEST(AudioClip, ShapeAndLength) {
  struct Case {
    int channels;
    int rate;
    // Counts floats across all channels, not frames: 8000 values in stereo make 4000 frames, which
    // at 8000 Hz last 0.5 s.
    std::size_t values;
    bool valid;
    int frames;
    float seconds;
  };
  const Case cases[] = {
      {1, 8000, 4000, true, 4000, 0.5f},  // mono
      {2, 8000, 8000, true, 4000, 0.5f},  // stereo: two values a frame
      {1, 44100, 0, true, 0, 0.0f},       // empty clips are allowed
      {2, 8000, 7, false, 0, 0},          // not a whole number of frames
      {0, 8000, 10, false, 0, 0},         // no channels
      {3, 8000, 9, false, 0, 0},          // more than stereo
      {1, 0, 10, false, 0, 0},            // no rate
      {1, AudioClip::kMaxFrequency + 1, 10, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.rate << " Hz, " << c.values);
    auto clip = AudioClip::Create("c", c.channels, c.rate, std::vector<float>(c.values, 0.25f));
    // Rejection shows up as a null clip, so the rows expected to fail have nothing further to
    // check and are skipped below.
    ASSERT_EQ(clip != nullptr, c.valid);
    if (!clip) continue;
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_FLOAT_EQ(clip->length(), c.seconds);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->name(), "c");
  }
}

TEST(AudioClip, Int16ConversionIsExactBothWays) {
  const std::vector<std::int16_t> pcm = {0, 1, -1, 12345, -12345, 32767, -32768};
  auto clip = AudioClip::FromInt16("pcm", 1, 22050, pcm);
  ASSERT_TRUE(clip);
  // The divisor is 32768, so the lowest value maps to exactly -1 while the highest stays just
  // under 1. A float of 1.0 would therefore scale to 32768, one more than 16 bits hold, and has to
  // clip to 32767.
  EXPECT_FLOAT_EQ(clip->Sample(5, 0), 32767.0f / 32768.0f);
  EXPECT_FLOAT_EQ(clip->Sample(6, 0), -1.0f);
  EXPECT_EQ(clip->ToInt16(), pcm);
  // Out-of-range and broken floats clip instead of wrapping around.
  auto wild = AudioClip::Create("wild", 1, 8000, {2.0f, -3.0f, NAN, 1.0f});
  EXPECT_EQ(wild->ToInt16(), (std::vector<std::int16_t>{32767, -32768, 0, 32767}));
}

TEST(Synth, BuilderLengthFollowsTheLastPartial) {
  using namespace engine::synth;
  Builder b(8000);
  b.Add({.wave = Wave::Sine, .frequency = 440, .envelope = {0.01f, 0.09f, 0.1f}});  // ends 0.2
  b.Repeat({.wave = Wave::Noise, .start = 0.1f, .envelope = {0.0f, 0.0f, 0.05f}}, 4, 0.1f);
  // Repeats start at 0.1, 0.2, 0.3, 0.4 and each lasts 0.05 s.
  EXPECT_FLOAT_EQ(b.length(), 0.45f);
  auto clip = b.Build("tone");
  ASSERT_TRUE(clip);
  // 0.45 s at the builder's 8000 Hz is 3600 samples.
  EXPECT_EQ(clip->samples(), 3600);
  EXPECT_NEAR(clip->length(), 0.45f, 1e-6f);
  EXPECT_GT(clip->Peak(), 0.1f);
  EXPECT_LE(clip->Peak(), 1.0f);

  // Partials that make no sense are left out rather than allocating or crashing.
  Builder bad(8000);
  bad.Add({.envelope = {0, 0, -1}});
  bad.Add({.envelope = {0, 0, NAN}});
  bad.Add({.start = 1e9f, .envelope = {}});
  EXPECT_EQ(bad.length(), 0.0f);
  // Build still returns a clip when no partial was accepted; it is just empty.
  EXPECT_EQ(bad.Build("bad")->samples(), 0);
}

TEST(Synth, NormalizeAndDeterminism) {
  using namespace engine::synth;
  auto make = [](std::uint32_t seed) {
    return Builder(8000, seed)
        .Add({.wave = Wave::Noise, .gain = 0.2f, .envelope = {0, 0.05f, 0.05f}})
        .Normalize(0.8f)
        .Build("n");
  };
  auto a = make(7), b = make(7), c = make(8);
  EXPECT_NEAR(a->Peak(), 0.8f, 1e-6f);
  // This form of std::equal takes its length from the first range alone, so it relies on the clips
  // being equally long. They share one envelope and differ at most in seed.
  EXPECT_TRUE(std::equal(a->data().begin(), a->data().end(), b->data().begin()));
  EXPECT_FALSE(std::equal(a->data().begin(), a->data().end(), c->data().begin()));
}

TEST(Synth, PresetsSoundAndLastAboutAsLongAsTheyShould) {
  struct Case {
    const char* name;
    engine::AudioClipPtr clip;
    float minSeconds;
    float maxSeconds;
  };
  const Case cases[] = {
      {"Gunshot", engine::synth::Gunshot(), 0.4f, 0.8f},
      {"EmptyClick", engine::synth::EmptyClick(), 0.05f, 0.12f},
      {"BarrelSpin", engine::synth::BarrelSpin(14, 1.2f), 1.15f, 1.25f},
      {"UiClick", engine::synth::UiClick(), 0.02f, 0.08f},
      {"Coins", engine::synth::Coins(4), 0.4f, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.clip);
    EXPECT_EQ(c.clip->name(), c.name);
    EXPECT_GE(c.clip->length(), c.minSeconds);
    EXPECT_LE(c.clip->length(), c.maxSeconds);
    EXPECT_GT(c.clip->Peak(), 0.05f);
    EXPECT_LE(c.clip->Peak(), 1.0f);
  }
  // A shot is heard as louder than a click.
  EXPECT_GT(engine::synth::Gunshot()->Peak(), engine::synth::UiClick()->Peak());
}

TEST(Synth, BarrelSpinTicksSlowDown) {
  auto clip = engine::synth::BarrelSpin(6, 1.0f);
  // A tick starts where the clip gets loud after a clear stretch of quiet.
  std::vector<int> onsets;
  // Far enough below zero that a loud sample at index 0 still counts as an onset.
  int lastLoud = -100000;
  for (int i = 0; i < clip->samples(); ++i) {
    if (std::fabs(clip->Sample(i, 0)) < 0.05f) continue;
    // The gap is measured from the last loud sample, not the last onset, so the brief zero
    // crossings inside a tick don't split it in two.
    if (i - lastLoud > 2000) onsets.push_back(i);
    lastLoud = i;
  }
  ASSERT_EQ(onsets.size(), 6u);
  // Each check compares two neighbouring gaps and so needs three onsets; six onsets give five gaps
  // and four comparisons.
  for (std::size_t k = 2; k < onsets.size(); ++k)
    EXPECT_GT(onsets[k] - onsets[k - 1], onsets[k - 1] - onsets[k - 2]);
}

}  // namespace
