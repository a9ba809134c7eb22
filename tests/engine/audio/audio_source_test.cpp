#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "support/harness.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;

constexpr float kDt = 1.0f / 60.0f;
// One output frame of slack: playback advances on the mix's sample clock.
constexpr float kTick = 1.0f / Audio::kSampleRate;

/// A clip holding one constant level: its mix shows the gain applied without any waveform.
AudioClipPtr Level(float level, float seconds, int rate = 8000, int channels = 1) {
  auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
  return AudioClip::Create("level", channels, rate,
                           std::vector<float>(frames * static_cast<std::size_t>(channels), level));
}

class AudioSourceTest : public support::TestWorld {
 protected:
  AudioSource& MakeSource(AudioClipPtr clip = nullptr, const std::string& name = "Speaker") {
    auto& s = world->CreateObject(name).AddComponent<AudioSource>();
    s.clip = std::move(clip);
    return s;
  }
  Audio& audio() { return world->Service<Audio>(); }
  /// Frames stepped until the source stops (cap: 10 s).
  int FramesUntilStopped(const AudioSource& s) {
    int frames = 0;
    while (s.isPlaying() && frames < 600) {
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOverPitch) {
  struct Case {
    float seconds;
    int rate;
    float pitch;
    float playsFor;
  };
  const Case cases[] = {
      {0.5f, 8000, 1.0f, 0.5f},         {0.5f, 8000, 2.0f, 0.25f},       {0.5f, 8000, 0.5f, 1.0f},
      {1.0f, 24000, 1.0f, 1.0f},  // the clip's own rate, not the mix's, sets its length
      {1.0f, 96000, 1.5f, 2.0f / 3.0f}, {0.5f, 8000, 7.0f, 0.5f / 3.0f},  // pitch is capped at 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s @" << c.rate << " pitch " << c.pitch);
    auto& s = MakeSource(Level(0.5f, c.seconds, c.rate));
    s.pitch = c.pitch;
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    const int frames = FramesUntilStopped(s);
    // It stops in the first frame whose end is at or past the clip's end.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(c.playsFor / kDt - 1e-3f)));
    EXPECT_EQ(s.time(), 0.0f);
    world->Destroy(s.sceneObject());
  }
}

TEST_F(AudioSourceTest, TimeRunsOnTheUnscaledClock) {
  auto& s = MakeSource(Level(0.5f, 2.0f));
  s.Play();
  world->time().timeScale = 0;  // a paused game still sounds
  Advance(0.5);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f, kTick);
  EXPECT_GT(audio().lastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  auto& s = MakeSource(Level(0.5f, 0.5f));
  s.loop = true;
  s.Play();
  Advance(1.3);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.3f, 2 * kTick);
  EXPECT_NEAR(audio().lastPeak(), 0.5f, 1e-6f);
  s.loop = false;  // lets the current pass finish
  Step(11);
  EXPECT_TRUE(s.isPlaying());
  Step(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, WithoutMixingSourcesMoveOnAndEndAsWhenMixed) {
  audio().SetMixing(false);
  auto& once = MakeSource(Level(0.5f, 0.5f), "Once");
  auto& looped = MakeSource(Level(0.5f, 0.5f), "Looped");
  looped.loop = true;
  auto& shots = MakeSource(nullptr, "Shots");
  once.Play();
  looped.Play();
  shots.PlayOneShot(Level(0.5f, 0.25f), 1.0f);
  Advance(0.3);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.3f, kTick);
  EXPECT_FALSE(shots.isPlaying());
  EXPECT_TRUE(audio().lastMix().empty());
  EXPECT_EQ(audio().lastPeak(), 0.0f);
  // The same frame as a mixed run: the first whose end is at or past the clip's end.
  EXPECT_EQ(FramesUntilStopped(once), 12);
  Advance(0.8);
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.3f, 2 * kTick);

  audio().SetMixing(true);
  Step();
  EXPECT_NEAR(audio().lastPeak(), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, MuteKeepsTimeRunningButSilent) {
  auto& loud = MakeSource(Level(0.5f, 1.0f), "Loud");
  auto& muted = MakeSource(Level(0.5f, 1.0f), "Muted");
  muted.mute = true;
  muted.Play();
  Advance(0.4);
  EXPECT_TRUE(muted.isPlaying());
  EXPECT_NEAR(muted.time(), 0.4f, kTick);
  EXPECT_EQ(audio().lastPeak(), 0.0f);
  EXPECT_EQ(audio().lastRms(), 0.0f);

  // Unmuting makes it audible where it has got to, not from the start.
  loud.Play();
  muted.mute = false;
  Step();
  EXPECT_NEAR(muted.time(), 0.4f + kDt, kTick);
  EXPECT_NEAR(audio().lastPeak(), 1.0f, 1e-6f);  // both sources

  // A muted clip ends exactly when it would have ended audibly, even muted half-way.
  loud.Stop();
  muted.Stop();
  muted.mute = false;
  loud.Play();
  muted.Play();
  int frames = 0;
  while (muted.isPlaying() || loud.isPlaying()) {
    Step();
    ++frames;
    if (frames == 20) muted.mute = true;
    ASSERT_EQ(muted.isPlaying(), loud.isPlaying()) << "frame " << frames;
    ASSERT_EQ(muted.time(), loud.time()) << "frame " << frames;
  }
  EXPECT_EQ(frames, 60);
}

TEST_F(AudioSourceTest, OneShotsMixAtVolumeTimesScale) {
  struct Case {
    float volume;
    float scale;
    float peak;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f},  {1.0f, 0.5f, 0.5f},
      {0.5f, 0.5f, 0.25f}, {2.0f, 0.5f, 0.5f},   // volume is capped at 1
      {1.0f, 0.0f, 0.0f},  {1.0f, -1.0f, 0.0f},  // nothing plays
      {1.0f, NAN, 0.0f},
  };
  auto& s = MakeSource();
  auto shot = Level(1.0f, 0.3f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " scale " << c.scale);
    s.volume = c.volume;
    s.PlayOneShot(shot, c.scale);
    EXPECT_EQ(s.isPlaying(), c.peak > 0);
    Step();
    EXPECT_NEAR(audio().lastPeak(), c.peak, 1e-6f);
    EXPECT_NEAR(audio().lastRms(), c.peak, 1e-6f);
    s.Stop();
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndEachOther) {
  auto& s = MakeSource(Level(0.25f, 1.0f));
  s.loop = true;
  s.Play();
  Step(6);
  const float mainTime = s.time();
  s.PlayOneShot(Level(0.25f, 0.1f), 1.0f);
  Step();
  s.PlayOneShot(Level(0.25f, 0.1f), 1.0f);
  Step();
  EXPECT_NEAR(audio().lastPeak(), 0.75f, 1e-6f);
  EXPECT_EQ(s.oneShotCount(), 2);
  EXPECT_NEAR(s.time(), mainTime + 2 * kDt, kTick);  // one-shots leave the main clip alone
  Advance(0.2);
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_NEAR(audio().lastPeak(), 0.25f, 1e-6f);

  // A one-shot alone counts as playing, and Stop ends it.
  s.Stop();
  s.PlayOneShot(Level(0.25f, 1.0f));
  Step();
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  Step();
  EXPECT_EQ(audio().lastPeak(), 0.0f);

  // Muting silences one-shots too; it does not drop them.
  s.mute = true;
  s.PlayOneShot(Level(0.25f, 1.0f));
  Step();
  EXPECT_EQ(audio().lastPeak(), 0.0f);
  EXPECT_EQ(s.oneShotCount(), 1);
}

TEST_F(AudioSourceTest, TooManyOneShotsReplaceTheOldest) {
  auto& s = MakeSource();
  for (int i = 0; i < AudioSource::kMaxOneShots + 5; ++i) s.PlayOneShot(Level(0.01f, 1.0f));
  EXPECT_EQ(s.oneShotCount(), AudioSource::kMaxOneShots);
  Step();
  EXPECT_NEAR(audio().lastPeak(), 0.01f * AudioSource::kMaxOneShots, 1e-5f);
}

TEST_F(AudioSourceTest, StereoClipsKeepTheirSides) {
  std::vector<float> lr;
  for (int i = 0; i < 800; ++i) lr.insert(lr.end(), {0.8f, -0.4f});
  auto& s = MakeSource(AudioClip::Create("lr", 2, 8000, lr));
  s.Play();
  Step();
  auto mix = audio().lastMix();
  ASSERT_EQ(mix.size(), 2u * 800u);
  EXPECT_FLOAT_EQ(mix[0], 0.8f);
  EXPECT_FLOAT_EQ(mix[1], -0.4f);
  EXPECT_FLOAT_EQ(mix[mix.size() - 1], -0.4f);
}

TEST_F(AudioSourceTest, PauseHoldsAndStopRewinds) {
  auto& s = MakeSource(Level(0.5f, 1.0f));
  s.Play();
  Advance(0.3);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  Advance(0.5);
  EXPECT_NEAR(s.time(), 0.3f, kTick);
  EXPECT_EQ(audio().lastPeak(), 0.0f);
  s.UnPause();
  Advance(0.2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f, 2 * kTick);

  s.Play();  // Play restarts from the beginning
  EXPECT_EQ(s.time(), 0.0f);
  Advance(0.2);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);

  // A time set while stopped is where the next Play starts.
  s.SetTime(0.75f);
  EXPECT_EQ(s.time(), 0.75f);
  s.Play();
  EXPECT_NEAR(s.time(), 0.75f, 1e-6f);
  EXPECT_EQ(FramesUntilStopped(s), 15);
  s.SetTime(5.0f);  // clamped to the clip
  EXPECT_EQ(s.time(), 1.0f);

  // Pausing a silent source holds nothing back: the next sound plays.
  s.Stop();
  s.Pause();
  EXPECT_FALSE(s.isPaused());
  s.PlayOneShot(s.clip, 0.5f);
  Step();
  EXPECT_NEAR(audio().lastPeak(), 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, AssigningAnotherClipStopsTheCurrentOne) {
  auto& s = MakeSource(Level(0.5f, 1.0f));
  s.Play();
  Step();
  s.clip = Level(0.5f, 1.0f);
  EXPECT_FALSE(s.isPlaying());
  Step();
  EXPECT_EQ(audio().lastPeak(), 0.0f);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, EnableDisableAndDestroy) {
  auto& obj = world->CreateObject("Radio");
  obj.SetActive(false);
  auto& s = obj.AddComponent<AudioSource>();
  s.clip = Level(0.5f, 1.0f);

  s.Play();
  EXPECT_TRUE(logs->Contains("Can not play a disabled audio source"));
  EXPECT_FALSE(s.isPlaying());
  s.PlayOneShot(s.clip);
  EXPECT_EQ(s.oneShotCount(), 0);

  // playOnAwake plays whenever the source becomes active.
  obj.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  Advance(0.3);
  obj.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  Step();
  EXPECT_EQ(audio().lastPeak(), 0.0f);
  obj.SetActive(true);
  EXPECT_EQ(s.time(), 0.0f);

  s.playOnAwake = false;
  s.SetEnabled(false);
  s.SetEnabled(true);
  EXPECT_FALSE(s.isPlaying());

  // A source destroyed mid-play simply goes quiet.
  s.Play();
  Step();
  EXPECT_GT(audio().lastPeak(), 0.0f);
  world->Destroy(obj);
  Step(2);
  EXPECT_EQ(audio().lastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, MissingClipsWarn) {
  auto& s = MakeSource(nullptr, "Empty");
  s.Play();
  s.PlayOneShot(nullptr);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(logs->Contains("AudioSource on 'Empty' has no clip to play."));
  EXPECT_TRUE(logs->Contains("PlayOneShot was called with a null AudioClip."));
  // An empty clip is over at once, even when looping.
  s.clip = AudioClip::Create("none", 1, 8000, {});
  s.loop = true;
  s.Play();
  Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, AHitchMovesPlaybackOnWithoutABurst) {
  auto& once = MakeSource(Level(0.5f, 1.0f), "Once");
  auto& looped = MakeSource(Level(0.5f, 0.8f), "Looped");
  looped.loop = true;
  once.Play();
  looped.Play();
  Step(1, 2.5f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.1f, 2 * kTick);  // 2.5 s into a 0.8 s loop
  EXPECT_EQ(audio().mixedFrames(), 2 * Audio::kSampleRate + Audio::kSampleRate / 2);
  EXPECT_EQ(audio().lastMix().size(), 2u * Audio::kMaxMixFrames);
}

TEST_F(AudioSourceTest, MasterVolumeAndPause) {
  auto& s = MakeSource(Level(0.8f, 2.0f));
  s.Play();
  audio().SetMasterVolume(0.5f);
  Step();
  EXPECT_NEAR(audio().lastPeak(), 0.4f, 1e-6f);
  audio().SetPaused(true);
  const float t = s.time();
  Advance(0.5);
  EXPECT_EQ(s.time(), t);
  EXPECT_EQ(audio().lastPeak(), 0.0f);
  audio().SetPaused(false);
  Step();
  EXPECT_NEAR(s.time(), t + kDt, kTick);
}

TEST_F(AudioSourceTest, FindingAndMutingEveryPlayingSource) {
  // What "mute all playing sounds" relies on: every active source can be found and its
  // playing state read; muting one leaves the others audible.
  auto& a = MakeSource(Level(0.25f, 1.0f), "A");
  auto& b = MakeSource(Level(0.25f, 1.0f), "B");
  MakeSource(Level(0.25f, 1.0f), "Idle");
  a.Play();
  b.Play();
  std::vector<AudioSource*> playing;
  for (AudioSource* s : world->FindAllOfType<AudioSource>())
    if (s->isPlaying() && !s->mute) playing.push_back(s);
  ASSERT_EQ(playing.size(), 2u);
  playing[0]->mute = true;
  Step();
  EXPECT_NEAR(audio().lastPeak(), 0.25f, 1e-6f);
  for (AudioSource* s : playing) s->mute = true;
  Step();
  EXPECT_EQ(audio().lastPeak(), 0.0f);
  EXPECT_TRUE(a.isPlaying() && b.isPlaying());
}

}  // namespace
