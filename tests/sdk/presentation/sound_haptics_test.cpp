// Sound and haptics: the stored mute switches on the three channels at creation and after each
// change, the play operations, and feedback behind the registry's switch.
#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "engine/platform/prefs.h"
#include "sdk/services/haptics.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/base/managers.h"
#include "sdk/presentation/haptic_manager.h"
#include "sdk/presentation/sound_manager_base.h"
#include "support/harness.h"

using engine::services::HapticRequest;
using engine::services::Haptics;
using engine::services::HapticTypes;
using TessalySDKSlim::HapticManager;
using TessalySDKSlim::Managers;
using TessalySDKSlim::SoundManagerV1::SoundManagerBase;

namespace {

// All 48000 samples hold the same level, so a measured peak depends on the volume scale and not on
// how far into the clip playback has got.
engine::AudioClipPtr Tone(const std::string& name, float level = 0.5f) {
  return engine::AudioClip::Create(name, 1, 48000, std::vector<float>(48000, level));
}

// Counts the calls that the base class passes to its game reset hook, so a test can tell whether
// the manager was still listening when the event was raised.
class CountingSoundManager : public SoundManagerBase {
 public:
  void OnGameReset() override { ++resets; }
  int resets = 0;
};

class SoundTest : public support::TestWorld {
 protected:
  /// A sound manager with its three channels on child objects, as placed in a scene.
  void LoadSound() {
    // The builder runs inside LoadScene. The channels are assigned after AddComponent has
    // returned, so the stored mute switches can reach them only if the manager applies them once
    // the builder is done. Calling LoadSound again registers the scene anew and points `sound` at
    // the new manager.
    world->RegisterScene("Sound", [&](engine::World& w) {
      auto& o = w.CreateObject("SoundManager");
      sound = &o.AddComponent<CountingSoundManager>();
      auto channel = [&](const char* name) {
        auto& source = w.CreateObject(name, &o.node()).AddComponent<engine::AudioSource>();
        // With automatic play off, whatever a source plays or counts comes from a call to the
        // manager.
        source.playOnAwake = false;
        return engine::Ref<engine::AudioSource>(&source);
      };
      sound->MusicSource = channel("Music");
      sound->SFXGameAudioSource = channel("SFX Game");
      sound->SFXUIAudioSource = channel("SFX UI");
    });
    world->LoadScene("Sound");
  }
  /// Mute state of music, game effects, interface effects.
  std::array<bool, 3> Muted() const {
    // Dereferences the manager and its channels, so LoadSound must have run first.
    return {sound->MusicSource->mute, sound->SFXGameAudioSource->mute,
            sound->SFXUIAudioSource->mute};
  }

  engine::Ref<CountingSoundManager> sound;
};

TEST_F(SoundTest, NothingStoredMeansEveryChannelPlaysAloud) {
  LoadSound();
  EXPECT_EQ(Muted(), (std::array<bool, 3>{false, false, false}));
  // Creation reads the switches but must not write defaults back, so both keys are still absent
  // after the load.
  EXPECT_FALSE(world->prefs().HasKey("IsMusicMuted"));
  EXPECT_FALSE(world->prefs().HasKey("IsSFXMuted"));
}

TEST_F(SoundTest, StoredSwitchesApplyAtCreation) {
  struct Case {
    int music, sfx;
    std::array<bool, 3> muted;
  };
  const Case cases[] = {{1, 0, {true, false, false}},
                        {0, 1, {false, true, true}},
                        {1, 1, {true, true, true}},
                        {2, 0, {false, false, false}}};  // only 1 reads as true
  for (const Case& c : cases) {
    // The store is filled before LoadSound because the manager takes the switches at creation.
    // Each pass gets a new manager, and a failure prints both values, such as 20 for the last
    // case.
    world->prefs().SetInt("IsMusicMuted", c.music);
    world->prefs().SetInt("IsSFXMuted", c.sfx);
    LoadSound();
    EXPECT_EQ(Muted(), c.muted) << c.music << c.sfx;
  }
}

TEST_F(SoundTest, TogglesWriteTheStoreAndSetAllThreeChannels) {
  LoadSound();
  sound->ToggleSFXMute();
  // The fallback of -1 tells a missing key from a stored 0, which matters for the second toggle
  // below.
  EXPECT_EQ(world->prefs().GetInt("IsSFXMuted", -1), 1);
  EXPECT_EQ(Muted(), (std::array<bool, 3>{false, true, true}));
  sound->ToggleSFXMute();
  EXPECT_EQ(world->prefs().GetInt("IsSFXMuted", -1), 0);
  EXPECT_EQ(Muted(), (std::array<bool, 3>{false, false, false}));

  // Setting the music switch sets the effect channels again, to their unchanged value.
  sound->SetSFXMute(true);
  // Puts one effect channel out of step with its stored switch. The next music change has to bring
  // it back to muted, which shows that a change to either switch sets all the channels.
  sound->SFXGameAudioSource->mute = false;
  sound->SetMusicMute(true);
  EXPECT_EQ(world->prefs().GetInt("IsMusicMuted", -1), 1);
  EXPECT_EQ(Muted(), (std::array<bool, 3>{true, true, true}));
  sound->ToggleMusicMute();
  EXPECT_EQ(Muted(), (std::array<bool, 3>{false, true, true}));
}

TEST_F(SoundTest, EffectsPlayOnceOnTheirChannelAndAScaleOfZeroPlaysNothing) {
  LoadSound();
  auto hit = Tone("hit");
  // Zero and negative scales are dropped before they reach the source, so its one-shot count stays
  // at 0.
  sound->PlaySFX(hit, 0);
  sound->PlaySFX(hit, -1);
  EXPECT_EQ(sound->SFXGameAudioSource->oneShotCount(), 0);

  sound->PlaySFX(hit, 0.5f);
  // The peak belongs to audio that has been mixed, so a step must pass between the play call and
  // reading it.
  Step();
  EXPECT_EQ(sound->SFXGameAudioSource->oneShotCount(), 1);
  const float half = world->Service<engine::Audio>().lastPeak();
  sound->PlaySFX(hit, 1.0f);
  // The tone lasts a second and is still sounding after one step. Without this stop the earlier
  // one-shots would add to the next peak and spoil the ratio.
  sound->SFXGameAudioSource->Stop();  // only the full-scale one is heard next
  sound->PlaySFX(hit, 1.0f);
  Step();
  // Comparing the two peaks as a ratio leaves the source's own volume out. At unit volume the
  // tone's level of 0.5 would give 0.25 against 0.5.
  EXPECT_NEAR(half, world->Service<engine::Audio>().lastPeak() * 0.5f, 1e-4f);

  sound->UIClickSFX = Tone("click");
  sound->PlayUIClickSound();
  sound->PlayUIClickSound();
  // Two clicks in the same frame both count, so the second does not replace the first, and they
  // stay off the music channel.
  EXPECT_EQ(sound->SFXUIAudioSource->oneShotCount(), 2);
  EXPECT_EQ(sound->MusicSource->oneShotCount(), 0);
}

TEST_F(SoundTest, MutedMusicKeepsPlayingSilently) {
  LoadSound();
  sound->PlayMusic(Tone("theme"));
  Step(6);
  sound->SetMusicMute(true);
  Step(6);
  EXPECT_TRUE(sound->MusicSource->isPlaying());
  // Twelve frames of 1/60 s make 0.2 s. The position gets there only if the six muted frames
  // advance the clip like the others; pausing on mute would leave it near 0.1 s.
  EXPECT_NEAR(sound->MusicSource->time(), 0.2f, 0.02f);
  sound->SetMusicMute(false);
  EXPECT_TRUE(sound->MusicSource->isPlaying());

  // Playing again starts the current clip from its beginning.
  sound->PlayMusic();
  EXPECT_FLOAT_EQ(sound->MusicSource->time(), 0);
}

TEST_F(SoundTest, HearsGameResetsWhileEnabled) {
  LoadSound();
  TessalySDKSlim::GameManagerV1::GameManagerBase::OnGameReset->Raise();
  EXPECT_EQ(sound->resets, 1);
  sound->SetEnabled(false);
  // Disabling ends the subscription, so this second event leaves the count at 1. The instance
  // lookup below still finds the disabled manager.
  TessalySDKSlim::GameManagerV1::GameManagerBase::OnGameReset->Raise();
  EXPECT_EQ(sound->resets, 1);
  EXPECT_EQ(SoundManagerBase::Instance(), sound.get());
}

// ---- haptics ----

class HapticsTest : public support::TestWorld {
 protected:
  /// A haptic manager, with (or without) a registry whose switch is `enabled`.
  void Load(bool withRegistry, bool enabled, const std::string& platform = "Linux") {
    // The platform is set before the scene loads, because on iOS the haptic engine is already
    // running once the component has been created.
    world->app().platform = platform;
    // The two flags are copied because the world keeps the builder after Load has returned. The
    // registry and the manager are reached through the fixture, which outlives the call.
    world->RegisterScene("Haptics", [&, withRegistry, enabled](engine::World& w) {
      if (withRegistry) {
        registry = &w.CreateObject("Managers").AddComponent<Managers>();
        registry->IsHapticEnabled = enabled;
      }
      haptics = &w.CreateObject("Haptics").AddComponent<HapticManager>();
    });
    world->LoadScene("Haptics");
    Step();
  }
  const std::vector<HapticRequest>& Requests() { return world->Service<Haptics>().requests(); }

  // Stays empty when Load is called without a registry, so only tests that asked for one may
  // dereference it.
  engine::Ref<Managers> registry;
  engine::Ref<HapticManager> haptics;
};

TEST_F(HapticsTest, EachKindReachesItsFeedbackAndOtherValuesVibrate) {
  Load(true, true);
  for (int k = 0; k <= 6; ++k) haptics->Haptic(static_cast<HapticTypes>(k));
  // The value 9 lies outside the kinds 0 to 6 and falls back to a plain vibration. It is sent
  // last, so it is the eighth request, at index 7.
  haptics->Haptic(static_cast<HapticTypes>(9));
  ASSERT_EQ(Requests().size(), 8u);
  for (int k = 0; k <= 6; ++k) {
    EXPECT_EQ(Requests()[static_cast<std::size_t>(k)].kind, static_cast<HapticTypes>(k));
    EXPECT_FALSE(Requests()[static_cast<std::size_t>(k)].vibrate);
  }
  EXPECT_TRUE(Requests()[7].vibrate);
}

TEST_F(HapticsTest, TheRegistrysSwitchIsReadAtEveryRequest) {
  Load(true, false);
  // With the switch off, the vibration fallback is held back just like a named kind.
  haptics->Haptic(static_cast<HapticTypes>(9));
  haptics->Haptic(HapticTypes::Success);
  EXPECT_TRUE(Requests().empty());
  // Flipped on the live registry without a reload, so a manager that had kept the value from its
  // creation would still send nothing.
  registry->IsHapticEnabled = true;
  haptics->Haptic(HapticTypes::Success);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(HapticsTest, NoRegistryMeansNoFeedbackAndNoRegistryIsCreated) {
  Load(false, false);
  haptics->Haptic(HapticTypes::HeavyImpact);
  EXPECT_TRUE(Requests().empty());
  // Looking up the switch must not bring a registry into being as a side effect.
  EXPECT_TRUE(Managers::IsInstanceNull());
}

TEST_F(HapticsTest, TheIOSInterfaceWorksOnIOSOnly) {
  Load(true, true, "Android");
  // The registry's switch is on here, so the platform alone is the reason that nothing is sent.
  haptics->Haptic(HapticTypes::None, true, false);
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(world->Service<Haptics>().iOSHapticsInitialized());
}

TEST_F(HapticsTest, OnIOSTheEngineRunsWithTheComponentAndOptionsPassUnchanged) {
  Load(true, true, "iOS");
  auto& lib = world->Service<Haptics>();
  EXPECT_TRUE(lib.iOSHapticsInitialized());
  // The two options differ from each other, so swapping them on the way to the library would show
  // in the checks below.
  haptics->Haptic(HapticTypes::Warning, false, true);
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0].via, HapticRequest::Interface::iOS);
  EXPECT_EQ(Requests()[0].kind, HapticTypes::Warning);
  EXPECT_FALSE(Requests()[0].defaultToRegularVibrate);
  EXPECT_TRUE(Requests()[0].allowVibrationOnLegacyDevices);

  world->Destroy(haptics->sceneObject());
  // The engine's state is read only after a step, which gives the destruction time to take effect.
  Step();
  EXPECT_FALSE(lib.iOSHapticsInitialized());
}

}  // namespace
