// The game scene's presentation and monetisation kit in-process: the managers and windows are in
// place and wake without complaint, the welcome screen opens once the splash is done and closes
// from its button, and the mute switches of the tap-to-start screen store and apply the sound
// manager's switches across launches. Controls are pressed through the UI event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/scene_lookup.h"
#include "game/scenes/content.h"
#include "game/scenes/start_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/input.h"
#include "sdk/services/facebook.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/analytics/google_analytics_v4.h"
#include "sdk/base/managers.h"
#include "sdk/monetisation/ads_analytics_manager.h"
#include "sdk/analytics/interaction_manager.h"
#include "sdk/monetisation/monetisation_content.h"
#include "sdk/presentation/menu_manager_base.h"
#include "sdk/presentation/pool_manager_base.h"
#include "sdk/presentation/sound_manager_base.h"
#include "sdk/presentation/splash_screen_manager.h"
#include "support/harness.h"
#include "game/duel/game_managers.h"

namespace {

using content::FindAnyObject;
using TessalySDKSlim::SoundManagerV1::SoundManager;
namespace menus = TessalySDKSlim::MenuManagerV1;

// When the splash is finished (half-way through its cover's fade) and when its canvas is gone.
constexpr double kSplashEnd =
    content::kSplashHold + content::kSplashTitleFade + content::kSplashFade;
constexpr double kSplashFinished = kSplashEnd - 0.5 * content::kSplashFade;

class GameStart : public support::TestWorld {
 protected:
  GameStart() { Load(); }

  void Load() {
    content::RegisterContent(*world);
    world->LoadScene(content::names::kGameScene);
  }

  bool Shown(const char* name) {
    engine::SceneObject* o = FindAnyObject(*world, name);
    return o && o->activeInHierarchy();
  }

  // A press and a release at the middle of the named control, which must be the control a
  // press there reaches.
  void Tap(const char* name) {
    engine::SceneObject* o = FindAnyObject(*world, name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
    const engine::Vec2 p = o->GetComponent<engine::RectTransform>()->worldRect().center();
    ASSERT_EQ(world->Service<engine::EventSystem>().HandlerObjectAt(p), o) << name << " is covered";
    auto& input = world->Service<engine::Input>();
    input.PostPointer(engine::PointerEvent::Type::Down, p);
    Step();
    input.PostPointer(engine::PointerEvent::Type::Up, p);
    Step();
  }

  // Past the splash and the welcome screen: the tap-to-start screen is in front.
  void ToTapToStart() {
    Advance(kSplashEnd + 0.1);
    Tap(content::names::kWelcomePlayButton.data());
    ASSERT_FALSE(Shown("Screen_Welcome"));
  }

  int CountNamed(std::string_view name) {
    int n = 0;
    std::vector<engine::SceneObject*> stack = world->Roots();
    while (!stack.empty()) {
      engine::SceneObject* o = stack.back();
      stack.pop_back();
      if (o->name == name) ++n;
      for (engine::Node* c : o->node().children()) stack.push_back(&c->sceneObject());
    }
    return n;
  }

  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const engine::LogLine& line : logs->lines())
      if (line.level != engine::LogLevel::Info) out.push_back(line.text);
    return out;
  }
};

TEST_F(GameStart, TheKitIsInPlaceAndWakesWithoutComplaint) {
  Step();
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  auto* registry = TessalySDKSlim::Managers::Instance();
  ASSERT_NE(registry, nullptr);
  EXPECT_TRUE(registry->SplashScreen && registry->Ads && registry->InteractionManager &&
              registry->HapticManager && registry->Storage && registry->RemoteSettings);
  EXPECT_NE(dynamic_cast<TessalySDKSlim::AdsAnalyticsManager*>(registry->Analytics.get()), nullptr)
      << "the analytics manager with the interstitial pacing";
  EXPECT_TRUE(registry->InteractionManager->RateUsPopup);
  EXPECT_NE(TessalySDKSlim::GoogleAnalyticsV4::instance(), nullptr);
  EXPECT_EQ(world->Service<engine::services::Facebook>().AppIds(),
            std::vector<std::string>{"482915736204518"});

  // The trace and the bot find the windows by name: each exists once.
  for (std::string_view name : monetisation::kTracedScreens) EXPECT_EQ(CountNamed(name), 1) << name;
  for (std::string_view name : {content::names::kSplashScreen, content::names::kScreenWelcome})
    EXPECT_EQ(CountNamed(name), 1) << name;

  // The splash covers the game; the welcome screen is registered, hidden.
  EXPECT_FALSE(registry->SplashScreen->IsFinished);
  EXPECT_TRUE(Shown("SplashScreen"));
  auto* menu = menus::MenuManagerBase::Instance();
  ASSERT_TRUE(menu && menu->MenuScreensRefs);
  EXPECT_TRUE(menu->MenuScreensRefs->MenuScreenList.ContainsKey("Screen_Welcome"));
  EXPECT_FALSE(Shown("Screen_Welcome"));
  for (const char* window :
       {"RateUsPopUp", "InterstitialScreen", "RewardVideoScreen", "AdsDebugButtons"})
    EXPECT_FALSE(Shown(window)) << window;

  // The music plays on its channel; the effects channels wait.
  SoundManager* sound = SoundManager::Instance();
  ASSERT_TRUE(sound && sound->MusicSource && sound->SFXGameAudioSource && sound->SFXUIAudioSource);
  EXPECT_TRUE(sound->MusicSource->isPlaying());
  EXPECT_TRUE(sound->UIClickSFX);

  // The pool adopted its baked copies of the bills: all waiting, hidden.
  auto* pool = TessalySDKSlim::PoolManager::Instance();
  ASSERT_NE(pool, nullptr);
  const auto* waiting = pool->AvailableObjects.Find(TessalySDKSlim::ePoolType::PerProject);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->List.size(), 8u);
  for (const auto& copy : waiting->List) {
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->name.rfind("PerProject Pool ", 0), 0u) << copy->name;
  }
}

TEST(StartScene, TheLoadingScreenReplacesItselfWithTheGameWithoutComplaint) {
  support::TempDir dir;
  engine::WorldOptions options;
  options.persistentDataPath = dir.path();
  options.dataPath = support::SourceContent();
  engine::World world(options);
  support::LogCapture logs(world.log());
  content::RegisterContent(world);
  world.LoadScene(content::names::kStartScene);
  ASSERT_NE(FindAnyObject(world, content::names::kLoader), nullptr);
  world.Advance(content::kLoaderDelay);
  EXPECT_EQ(world.activeSceneName(), "Start") << "the switch waits after the load is ready";
  world.Advance(0.2);
  EXPECT_EQ(world.activeSceneName(), "Game");
  EXPECT_EQ(FindAnyObject(world, content::names::kLoader), nullptr) << "the start scene is gone";
  EXPECT_NE(TessalySDKSlim::Managers::Instance(), nullptr);
  for (const engine::LogLine& line : logs.lines())
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST_F(GameStart, TheSplashsTitleFadesWithItsPlateBeforeTheCoverFades) {
  auto* splash = TessalySDKSlim::Managers::Instance()->SplashScreen.get();
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(splash->m_SplashLogo, nullptr);
  engine::SceneObject* logo = &splash->m_SplashLogo->sceneObject();
  engine::Text* title = logo->GetComponentInChildren<engine::Text>();
  ASSERT_NE(title, nullptr);
  Step();
  EXPECT_FLOAT_EQ(title->alpha(), 1) << "the title stands first";
  Advance(content::kSplashHold + 0.5 * content::kSplashTitleFade);
  const float half = splash->m_SplashLogo->alpha();
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 0.9f);
  EXPECT_FLOAT_EQ(title->alpha(), half) << "the lettering fades with its plate";
  EXPECT_FLOAT_EQ(splash->m_SplashBackground->alpha(), 1) << "the cover waits for the title";
  Advance(0.5 * content::kSplashTitleFade + 0.02);
  EXPECT_FLOAT_EQ(title->alpha(), 0);
  EXPECT_LT(splash->m_SplashBackground->alpha(), 1);
}

TEST_F(GameStart, TheWelcomeScreenOpensWhenTheSplashIsDoneAndItsButtonClosesIt) {
  auto* menu = menus::MenuManagerBase::Instance();
  ASSERT_NE(menu, nullptr);
  Advance(kSplashFinished - 0.05);
  EXPECT_FALSE(Shown("Screen_Welcome"));
  EXPECT_FALSE(menu->IsScreenOpened("Screen_Welcome"));
  Advance(0.1);  // the splash is finished
  EXPECT_TRUE(Shown("Screen_Welcome"));
  EXPECT_TRUE(menu->IsScreenOpened("Screen_Welcome"));
  auto* greeting = FindAnyObject(*world, "WelcomeGreeting")->GetComponent<engine::Text>();
  EXPECT_EQ(greeting->text(), "WELCOME, STRANGER!");

  Advance(0.7);  // the splash's canvas is gone; the panel has dropped into place
  EXPECT_FALSE(Shown("SplashScreen"));
  Tap("WelcomePlayButton");
  EXPECT_FALSE(Shown("Screen_Welcome"));
  EXPECT_FALSE(menu->IsScreenOpened("Screen_Welcome"));
  EXPECT_TRUE(Shown("TapToStartCanvas")) << "the press did not reach the game";
  Advance(5);
  EXPECT_FALSE(Shown("Screen_Welcome")) << "once per launch";

  Relaunch();
  Load();
  Advance(kSplashFinished + 0.05);
  EXPECT_EQ(FindAnyObject(*world, "WelcomeGreeting")->GetComponent<engine::Text>()->text(),
            "WELCOME BACK, PARTNER!");
}

TEST_F(GameStart, TheMuteSwitchesStoreAndApplyTheSoundManagersSwitches) {
  ToTapToStart();
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->MusicSource->mute);
  EXPECT_TRUE(Shown("MusicToggleOn"));
  EXPECT_FALSE(Shown("MusicToggleOff"));

  Tap("MusicToggle");
  EXPECT_TRUE(sound->IsMusicMuted());
  EXPECT_TRUE(sound->MusicSource->mute);
  EXPECT_FALSE(sound->SFXGameAudioSource->mute);
  EXPECT_FALSE(sound->SFXUIAudioSource->mute);
  EXPECT_TRUE(sound->MusicSource->isPlaying()) << "muted, not stopped";
  EXPECT_TRUE(Shown("MusicToggleOff"));
  EXPECT_FALSE(Shown("MusicToggleOn"));
  EXPECT_TRUE(Shown("TapToStartCanvas")) << "a press on a switch does not start the game";
  EXPECT_FALSE(Shown("BetCanvas"));

  Tap("SfxToggle");
  EXPECT_TRUE(sound->SFXGameAudioSource->mute);
  EXPECT_TRUE(sound->SFXUIAudioSource->mute);
  EXPECT_TRUE(Shown("SfxToggleOff"));

  // The next launch starts with both switches as stored, channels and pictures alike.
  Relaunch();
  Load();
  Step();
  sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->MusicSource->mute);
  EXPECT_TRUE(sound->SFXGameAudioSource->mute);
  EXPECT_TRUE(sound->SFXUIAudioSource->mute);
  EXPECT_TRUE(Shown("MusicToggleOff"));
  EXPECT_TRUE(Shown("SfxToggleOff"));

  // Unmuting the music leaves the effects muted.
  ToTapToStart();
  Tap("MusicToggle");
  EXPECT_FALSE(sound->MusicSource->mute);
  EXPECT_TRUE(sound->SFXGameAudioSource->mute);
  EXPECT_TRUE(Shown("MusicToggleOn"));
}

}  // namespace
