// Splash and loading screens: the splash timeline's times, its switches and missing images;
// the loading bar and the switch DelayToSwitchScene seconds after the load is ready.
#include <gmock/gmock.h>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "sdk/presentation/loader.h"
#include "sdk/presentation/splash_screen_manager.h"
#include "support/harness.h"

using TessalySDKSlim::SplashScreenManager;

namespace {

// A frame of about 8.3 ms is short enough for checks 20 ms apart. RunTo(2.74) stops at frame 329,
// about 2.742 s, still ahead of the logo's end at 2.75 s.
constexpr float kDt = 1.0f / 120.0f;

class SplashTest : public support::TestWorld {
 protected:
  /// A splash manager with its canvas, background and (optionally) logo, as placed in a scene.
  SplashScreenManager& LoadSplash(bool show, bool withLogo = true, bool editor = false) {
    // Set before the load, because the manager decides at creation whether to show the splash.
    world->app().isEditor = editor;
    world->RegisterScene("Start", [&, show, withLogo](engine::World& w) {
      auto& o = w.CreateObject("Splash");
      // The manager finds its canvas, background and logo by these object names; the builder
      // assigns none of the references itself. A renamed object would leave the matching reference
      // empty.
      auto& canvas = w.CreateObject("SplashCanvas", &o.node());
      canvas.AddComponent<engine::Canvas>();
      auto& background = w.CreateObject("SplashBackground", &canvas.node());
      background.AddComponent<engine::Image>();
      // Starts inactive so that a test can see whether the manager switched it on.
      background.SetActive(false);
      if (withLogo) w.CreateObject("SplashLogo", &canvas.node()).AddComponent<engine::Image>();
      splash = &o.AddComponent<SplashScreenManager>();
      splash->ShowSplash = show;
      // Both callbacks record game time, so their number and their moment can be checked. They are
      // set within the builder, before the splash can begin.
      splash->OnSplashScreenShownStart = [this] { starts.push_back(world->time().time); };
      splash->OnSplashScreenShownFinished = [this] { finishes.push_back(world->time().time); };
    });
    world->LoadScene("Start");
    return *splash;
  }
  /// Steps until the clock reaches `t` seconds.
  void RunTo(double t) {
    while (world->time().time < t - 1e-9) world->Step(kDt);
  }
  bool CanvasActive() const { return splash->m_SplashCanvas->sceneObject().activeSelf(); }

  engine::Ref<SplashScreenManager> splash;
  std::vector<double> starts, finishes;
};

TEST_F(SplashTest, TheTimelineWithTheConstructorValues) {
  auto& s = LoadSplash(true);
  ASSERT_TRUE(s.m_SplashCanvas);
  ASSERT_TRUE(s.m_SplashBackground);
  ASSERT_TRUE(s.m_SplashLogo);
  EXPECT_FALSE(s.IsFinished);
  // The background covers the screen as soon as the scene is loaded, ahead of the start callback
  // at 0.025 s.
  EXPECT_TRUE(s.m_SplashBackground->sceneObject().activeSelf());

  RunTo(0.1);
  ASSERT_EQ(starts.size(), 1u);
  // 0.025 s is three frames of 1/120 s, and the tolerance allows one frame either way.
  EXPECT_NEAR(starts[0], 0.025, kDt);
  RunTo(0.99);
  EXPECT_FLOAT_EQ(s.m_SplashLogo->alpha(), 1);
  RunTo(2.0);
  EXPECT_LT(s.m_SplashLogo->alpha(), 1);
  EXPECT_GT(s.m_SplashLogo->alpha(), 0);
  RunTo(2.74);
  EXPECT_GT(s.m_SplashLogo->alpha(), 0);
  EXPECT_FLOAT_EQ(s.m_SplashBackground->alpha(), 1);
  RunTo(2.76);  // the logo is gone at 2.75 s, the background fades from there
  EXPECT_FLOAT_EQ(s.m_SplashLogo->alpha(), 0);
  EXPECT_LT(s.m_SplashBackground->alpha(), 1);
  EXPECT_FALSE(s.IsFinished);

  RunTo(3.36);
  EXPECT_FALSE(s.IsFinished);
  RunTo(3.38);
  // The flag comes at 3.375 s, half-way through the background's fade from 2.75 to 4 s: 2.75 +
  // 1.25 / 2. Code that waits on it therefore goes on while the background is still partly
  // visible.
  EXPECT_TRUE(s.IsFinished);
  EXPECT_TRUE(CanvasActive());
  EXPECT_GT(s.m_SplashBackground->alpha(), 0);

  RunTo(3.99);
  EXPECT_TRUE(CanvasActive());
  EXPECT_TRUE(finishes.empty());
  RunTo(4.01);
  EXPECT_FALSE(CanvasActive());
  EXPECT_FLOAT_EQ(s.m_SplashBackground->alpha(), 0);
  // The completion and the end of the timeline both report; the second call is harmless.
  ASSERT_EQ(finishes.size(), 2u);
  EXPECT_NEAR(finishes[0], 4.0, kDt);
  EXPECT_EQ(finishes[0], finishes[1]);
  // Running two seconds further shows that neither callback comes again once the timeline is over.
  RunTo(6);
  EXPECT_EQ(finishes.size(), 2u);
  EXPECT_EQ(starts.size(), 1u);
}

TEST_F(SplashTest, WithoutALogoTheBackgroundFadesFirstAndFinishedStillComesAt3375) {
  auto& s = LoadSplash(true, false);
  EXPECT_FALSE(s.m_SplashLogo);
  // A missing logo is logged, and the splash goes on without it.
  EXPECT_TRUE(logs->Contains("FindDeepChild didn't find: 'SplashLogo' on GameObject: 'Splash'"));

  RunTo(0.99);
  EXPECT_FLOAT_EQ(s.m_SplashBackground->alpha(), 1);
  RunTo(1.5);
  EXPECT_LT(s.m_SplashBackground->alpha(), 1);
  RunTo(2.26);
  EXPECT_FLOAT_EQ(s.m_SplashBackground->alpha(), 0);
  // The background is already gone by 2.26 s, yet the flag keeps its place at 3.375 s. It follows
  // the timeline's clock and not the end of the fade.
  EXPECT_FALSE(s.IsFinished);
  RunTo(3.36);
  EXPECT_FALSE(s.IsFinished);
  RunTo(3.38);
  EXPECT_TRUE(s.IsFinished);
  EXPECT_FALSE(CanvasActive());
  EXPECT_FALSE(finishes.empty());
}

TEST_F(SplashTest, SwitchedOffNothingIsShown) {
  auto& s = LoadSplash(false);
  RunTo(5);
  // The flag is true although neither callback came, so it means that no splash is in progress and
  // not that one was shown.
  EXPECT_TRUE(s.IsFinished);
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(finishes.empty());
  EXPECT_FALSE(s.m_SplashBackground->sceneObject().activeSelf());
  // The canvas object stays active when nothing is shown; the inactive background is what keeps
  // the screen clear.
  EXPECT_TRUE(CanvasActive());
}

TEST_F(SplashTest, InTheEditorOnlyTheEditorSwitchCounts) {
  auto& s = LoadSplash(true, true, true);
  // ShowSplash is on, but in the editor it has no say, so the splash counts as finished straight
  // away.
  EXPECT_TRUE(s.IsFinished);
  s.ShowSplashOnEditor = true;
  // The decision made at creation is over, so the changed switch needs an explicit call to take
  // effect.
  s.showSplash();
  EXPECT_FALSE(s.IsFinished);
}

TEST_F(SplashTest, KillingTheTimelineEndsTheSplashAtOnce) {
  LoadSplash(true);
  RunTo(1.5);
  // The kill reports at once, with no step in between. It gives one finish call where a full run
  // gives two, because the timeline ends without completing.
  engine::Tweens::Of(*world).KillAll();
  EXPECT_FALSE(CanvasActive());
  EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(SplashTest, ReferencesAlreadySetAreKept) {
  auto& s = LoadSplash(false);
  auto& other = world->CreateObject("Other").AddComponent<engine::Image>();
  s.m_SplashLogo = &other;
  // The scene does contain a SplashLogo that a lookup would find, so keeping the other image shows
  // that Reset fills only empty references.
  s.Reset();
  EXPECT_EQ(s.m_SplashLogo.get(), &other);
}

// ---- loading screen ----

class LoaderTest : public support::TestWorld {
 protected:
  // Registers the scene to switch to for all the loader tests. A name that is not registered, such
  // as Nowhere, stands for a failing load.
  LoaderTest() {
    world->RegisterScene("Game", [](engine::World& w) { w.CreateObject("GameRoot"); });
  }
  Loader& LoadStart(float sliderStart = 0, std::string sceneName = "Game") {
    // The start value and the scene name are copied into the builder, which the world keeps after
    // this call returns.
    world->RegisterScene("Start", [this, sliderStart, sceneName](engine::World& w) {
      auto& canvas = w.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      slider = &w.CreateObject("Bar", &canvas.node()).AddComponent<engine::Slider>();
      // The value is in place before the loader's routine starts, since that routine moves the bar
      // during the load itself.
      slider->SetValue(sliderStart);
      loader = &w.CreateObject("Loader").AddComponent<Loader>();
      loader->SceneName = sceneName;
      loader->Slider = slider;
    });
    world->LoadScene("Start");
    return *loader;
  }

  engine::Ref<engine::Slider> slider;
  engine::Ref<Loader> loader;
};

TEST_F(LoaderTest, TheBarCreepsToNinetyThenTheSceneSwitchesAfterTheDelay) {
  LoadStart();
  constexpr float dt = 1.0f / 60.0f;
  EXPECT_NEAR(slider->value(), 0.01f, 1e-4f);  // the first hundredth as the routine starts
  world->Step(dt);
  EXPECT_NEAR(slider->value(), 0.02f, 1e-4f);  // then one per frame
  double readyAt = -1;
  std::vector<float> bar;
  // The limit of 10 s ends the loop if the switch never comes; the assertion on the scene name
  // then reports it.
  while (world->activeSceneName() == "Start" && world->time().time < 10) {
    world->Step(dt);
    // The switch destroys the start scene's objects and empties the references, so the loader is
    // tested before it is read. The slider gets the same check below.
    if (readyAt < 0 && loader && loader->m_IsInitStop) readyAt = world->time().time;
    if (slider) bar.push_back(slider->value());
  }
  ASSERT_EQ(world->activeSceneName(), "Game");
  EXPECT_NE(world->FindObject("GameRoot"), nullptr);
  EXPECT_EQ(world->FindObject("Loader"), nullptr);
  ASSERT_GT(readyAt, 0);
  EXPECT_LT(readyAt, 0.25);  // the background load was ready long before the bar
  // The delay counts from the moment the load is ready, not from the bar's progress. At one
  // hundredth per frame the bar alone needs about 1.5 s to reach 0.9. The tolerance is two and a
  // half frames, about 0.04 s.
  EXPECT_NEAR(world->time().time - readyAt, 2.0, 2.5 * dt);

  // The bar never went past 0.9 before the finishing step, then jumped to full.
  ASSERT_GE(bar.size(), 2u);
  EXPECT_FLOAT_EQ(bar.back(), 1.0f);
  float highest = 0;
  // Leaves out the last sample, which is the jump to full checked just above.
  for (std::size_t i = 0; i + 1 < bar.size(); ++i) highest = std::max(highest, bar[i]);
  // The margin is slightly more than one hundredth, so the bar may end its creep one step away
  // from 0.9.
  EXPECT_NEAR(highest, 0.9f, 0.011f);
}

TEST_F(LoaderTest, ABarThatStartsHighIsLeftAloneUntilItFills) {
  LoadStart(0.95f);
  // After this second the load has long been ready and its delay is running, which the change
  // below depends on.
  for (int i = 0; i < 60; ++i) world->Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(slider->value(), 0.95f);
  loader->DelayToSwitchScene = 0;  // too late for this run: the delay is already counting
  while (world->activeSceneName() == "Start" && world->time().time < 10) {
    const float before = slider->value();
    world->Step(1.0f / 60.0f);
    if (slider) {
      // A start of 0.95 lies above the creeping range, so the bar may only stand still or jump to
      // full. A fall back towards 0.9 would fail here.
      EXPECT_TRUE(slider->value() == before || slider->value() == 1.0f);
    }
  }
  EXPECT_EQ(world->activeSceneName(), "Game");
}

TEST_F(LoaderTest, TheSwitchFollowsTheDelayInScaledTime) {
  LoadStart();
  // Set before the first step, while the delay has not begun to count, so this run uses the new
  // value.
  loader->DelayToSwitchScene = 1;
  world->time().timeScale = 0.5f;
  double switchedAt = -1;
  while (world->time().unscaledTime < 10) {
    world->Step(1.0f / 60.0f);
    if (world->activeSceneName() == "Game") {
      // Measured on the unscaled clock because game time runs at half speed: 1 s of delay takes 2
      // s here.
      switchedAt = world->time().unscaledTime;
      break;
    }
  }
  // A frame before the load starts and one until it is ready, then 1 s of game time at half
  // speed.
  EXPECT_NEAR(switchedAt, 2.0 + 2.0 / 60.0, 0.1);
}

TEST_F(LoaderTest, AnUnknownSceneIsRefusedAndTheStartSceneStays) {
  LoadStart(0, "Nowhere");
  // 300 frames are 5 s, well past the default delay of 2 s, so a switch would have happened by now
  // if the load had been accepted.
  for (int i = 0; i < 300; ++i) world->Step(1.0f / 60.0f);
  EXPECT_EQ(world->activeSceneName(), "Start");
  EXPECT_TRUE(logs->Contains("Scene 'Nowhere' couldn't be loaded: no scene of that name."));
  EXPECT_FALSE(loader->m_IsSwitchAllowed);
}

}  // namespace
