#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "support/harness.h"

namespace {

// Unless the developer chose a driver, OpenAL Soft gets its "null" device: the streaming
// path then runs for real on any machine, and tests never make a sound.
const bool kQuietDriver = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

class AudioDevice : public support::TestWorld {
 protected:
  int InfoLines(const std::string& prefix) const {
    int n = 0;
    for (auto& l : logs->lines())
      n += l.level == engine::LogLevel::Info && l.text.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(AudioDevice, AMissingDeviceLeavesTheOutputSilentWithOneInfoLine) {
  ASSERT_TRUE(kQuietDriver);
  Audio& audio = world->Service<Audio>();
  EXPECT_FALSE(audio.UseDevice(true, "no such sound device"));
  EXPECT_FALSE(audio.usingDevice());
  EXPECT_EQ(logs->lines().size(), 1u);
  EXPECT_EQ(InfoLines("Audio: no sound device (cannot open 'no such sound device')"), 1);

  // Playback goes on as ever.
  auto& s = world->CreateObject("S").AddComponent<AudioSource>();
  s.clip = AudioClip::Create("c", 1, 8000, std::vector<float>(4000, 0.5f));
  s.Play();
  Step(10);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(audio.lastPeak(), 0.5f);
}

TEST_F(AudioDevice, PlaybackIsTheSameWithOrWithoutTheDevice) {
  // Two worlds run the same script; one tries the default device. Whether it opens (the
  // quiet driver) or not, what plays, when it stops and what is mixed must not differ.
  engine::World silent(Options());
  auto script = [](engine::World& w) {
    auto& s = w.CreateObject("S").AddComponent<AudioSource>();
    std::vector<float> ramp(6000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 100) / 100.0f;
    s.clip = AudioClip::Create("ramp", 1, 11025, ramp);
    s.pitch = 1.3f;
    s.Play();
    return &s;
  };
  Audio& device = world->Service<Audio>();
  const bool opened = device.UseDevice(true);
  EXPECT_EQ(device.usingDevice(), opened);
  EXPECT_EQ(InfoLines(opened ? "Audio: playing on '" : "Audio: no sound device"), 1);

  AudioSource* a = script(*world);
  AudioSource* b = script(silent);
  for (int frame = 0; frame < 90; ++frame) {
    if (frame == 10) {
      a->PlayOneShot(a->clip, 0.5f);
      b->PlayOneShot(b->clip, 0.5f);
    }
    world->Step(1.0f / 60.0f);
    silent.Step(1.0f / 60.0f);
    ASSERT_EQ(a->isPlaying(), b->isPlaying()) << frame;
    ASSERT_EQ(a->time(), b->time()) << frame;
    auto ma = device.lastMix(), mb = silent.Service<Audio>().lastMix();
    ASSERT_TRUE(std::equal(ma.begin(), ma.end(), mb.begin(), mb.end())) << frame;
  }
  EXPECT_FALSE(a->isPlaying());  // 6000 / 11025 / 1.3 s is well under 90 frames

  // Frames much longer and much shorter than real time, and plenty of them, must neither
  // block nor grow the device's queue without bound.
  a->loop = true;
  a->Play();
  for (int i = 0; i < 300; ++i) world->Step(i % 2 ? 0.001f : 0.2f);
  EXPECT_TRUE(a->isPlaying());

  device.UseDevice(false);
  EXPECT_FALSE(device.usingDevice());
  Step(2);
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(AudioDevice, SwitchingTheDeviceOnAndOffRepeatedlyIsHarmless) {
  Audio& audio = world->Service<Audio>();
  auto& s = world->CreateObject("S").AddComponent<AudioSource>();
  s.clip = AudioClip::Create("c", 2, 22050, std::vector<float>(44100, 0.25f));
  s.loop = true;
  s.Play();
  for (int i = 0; i < 5; ++i) {
    audio.UseDevice(true);
    Step(3);
    audio.UseDevice(i % 2 == 0);
    Step(3);
  }
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(audio.lastPeak(), 0.25f);
}

}  // namespace
