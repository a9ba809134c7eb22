// The ad facade: the pacing rule, interstitials after finished levels with the stored counters,
// rewarded videos and banners with their success reports, the placeholder screens and the
// hidden debug panel.
#include <gtest/gtest.h>

#include "sdk/services/house_ads.h"
#include "monetisation_fixture.h"
#include "sdk/monetisation/ads_debug_buttons.h"
#include "sdk/monetisation/ads_manager.h"
#include "sdk/monetisation/ads_screens_dummy.h"
#include "sdk/monetisation/interstitial_pacing.h"
#include "sdk/storage/local_clock.h"

namespace monetisation_test {
namespace {

using TessalySDKSlim::eInterstitialDecision;
using TessalySDKSlim::InterstitialPacing;
using TessalySDKSlim::InterstitialPacingInput;
using D = eInterstitialDecision;

// Runs the ad code from the bare pacing rule up to the screens a player would see. The first test
// feeds the rule plain numbers, and the others build a whole scene, drive it through finished
// levels or debug buttons, and read back screens, log lines, stored counters and analytics counts.
// Loading and showing take time, so a test has to advance the world between a request and its
// check. The local clock used for cool-downs is frozen in the ad tests and moves separately from
// those frames.
TEST(InterstitialPacingTest, DecidesOverLevelsCountersAndCoolDowns) {
  // Ads and interstitials on, every 2nd completion and every 3rd loss from level 3, 60 s apart,
  // at most 5 a day.
  InterstitialPacingInput base;
  base.IsAdsEnabled = true;
  base.IsInterstitialEnabled = true;
  base.InterstitialMinLevel = 3;
  base.InterstitialLevelCompleteCounter = 2;
  base.InterstitialLevelFailedCounter = 3;
  base.InterstitialCoolDown = 60;
  base.MaxInterstitialsPerDay = 5;
  // The largest int stands for no interstitial shown so far, which is longer ago than any
  // cool-down can ask for.
  base.SecondsSinceInterstitial = 2147483647;
  base.IsInterstitialLoaded = true;
  struct Case {
    const char* what;
    bool completed;
    int level, completedSince, failedSince, secondsSince, viewedToday;
    D expected;
  };
  // The rows come in pairs around each limit, with the limit itself included: level 3 passes a
  // minimum of 3, 60 s pass a cool-down of 60 while 59 do not, and 4 views stay under a cap of 5.
  // A count of 3 against a counter of 2 also shows, so the counter is a threshold and not a
  // multiple.
  const Case cases[] = {
      {"below the minimum level", true, 2, 2, 0, 1000, 0, D::BelowMinLevel},
      {"at the minimum level, 2nd completion", true, 3, 2, 0, 1000, 0, D::Show},
      {"1st completion", true, 4, 1, 0, 1000, 0, D::CounterNotReached},
      {"3rd completion (counter passed)", true, 9, 3, 0, 1000, 0, D::Show},
      {"2nd loss", false, 5, 0, 2, 1000, 0, D::CounterNotReached},
      {"3rd loss", false, 5, 0, 3, 1000, 0, D::Show},
      {"cool-down not over", true, 5, 2, 0, 59, 0, D::CoolDown},
      {"cool-down just over", true, 5, 2, 0, 60, 0, D::Show},
      {"never shown before", true, 5, 2, 0, 2147483647, 0, D::Show},
      {"daily cap reached", true, 5, 2, 0, 1000, 5, D::DailyCapReached},
      {"one below the cap", true, 5, 2, 0, 1000, 4, D::Show},
  };
  for (const Case& c : cases) {
    // Each row starts from a fresh copy, so values of one case cannot leak into the next.
    InterstitialPacingInput in = base;
    in.IsLevelCompleted = c.completed;
    in.Level = c.level;
    in.CompletedSinceInterstitial = c.completedSince;
    in.FailedSinceInterstitial = c.failedSince;
    in.SecondsSinceInterstitial = c.secondsSince;
    in.InterstitialsViewedInDay = c.viewedToday;
    EXPECT_EQ(InterstitialPacing::Decide(in), c.expected) << c.what;
  }

  // The switches come first, and a counter of 0 switches its kind of level end off.
  InterstitialPacingInput off = base;
  // From here on each step repairs the last obstacle and sets up another, so the decision names a
  // different reason each time. The level and the count of 9 are high enough not to get in the
  // way.
  off.Level = 5;
  off.CompletedSinceInterstitial = 9;
  off.IsAdsEnabled = false;
  EXPECT_EQ(InterstitialPacing::Decide(off), D::AdsDisabled);
  off.IsAdsEnabled = true;
  off.IsInterstitialEnabled = false;
  EXPECT_EQ(InterstitialPacing::Decide(off), D::InterstitialDisabled);
  off.IsInterstitialEnabled = true;
  off.InterstitialLevelCompleteCounter = 0;
  EXPECT_EQ(InterstitialPacing::Decide(off), D::CounterNotReached);
  off.InterstitialLevelCompleteCounter = 2;
  // With zero limits, 0 seconds since the last ad and 100 views in the day still lead to Show, so
  // 0 means no limit and not a limit of nothing.
  off.InterstitialCoolDown = 0;  // no cool-down at all
  off.SecondsSinceInterstitial = 0;
  off.MaxInterstitialsPerDay = 0;  // no cap
  off.InterstitialsViewedInDay = 100;
  EXPECT_EQ(InterstitialPacing::Decide(off), D::Show);
  // All other conditions are met at this point, so the missing ad is the one reason left.
  off.IsInterstitialLoaded = false;
  EXPECT_EQ(InterstitialPacing::Decide(off), D::NotLoaded);
}

class AdsTest : public SceneTest {
 protected:
  void SetUp() override {
    // Frozen before the scene is built, so the managers start at a known time; the stored time
    // stamp checked later is exactly this noon.
    world->Service<TessalySDKSlim::LocalClock>().Freeze(
        *TessalySDKSlim::DateTime::FromParts(2024, 5, 1, 12, 0, 0));
    Build();
    Step();
  }
  /// Interstitials on after every 2nd completion and every loss, 60 s apart.
  void EnableInterstitials() {
    Remote().IsInterstitialEnabled.SetValue(true);
    Remote().InterstitialLevelCompleteCounter.SetValue(2);
    Remote().InterstitialLevelFailedCounter.SetValue(1);
    Remote().InterstitialCoolDown.SetValue(60);
    // The scene was built while interstitials were still off, so nothing was loaded at start. The
    // load has to be asked for after the switch is on.
    scene.ads->LoadInterstitial();
    Advance(1.0);  // the network loads in 0.5 s
  }
  bool InterstitialShown() { return Named(monetisation::kInterstitialScreen).activeSelf(); }
  void CloseInterstitial() {
    // Raises the click event of the close button as a player's tap would. The second that follows
    // is enough for the next ad to load.
    Named(monetisation::kInterstitialCloseButton).GetComponent<engine::Button>()->onClick.Raise();
    Advance(1.0);
  }
  engine::services::HouseAds& Network() { return world->Service<engine::services::HouseAds>(); }
};

TEST_F(AdsTest, NothingShowsWithTheShippedDefaults) {
  EXPECT_FALSE(scene.ads->IsInterstitialLoaded());  // interstitials are off by default
  game->LevelCompleted();
  // A final loss, with no continue possible. In the log lines below, True stands for the completed
  // level and False for the lost one, and both stop at the same switch.
  game->GameOver(true);
  Advance(1.0);
  EXPECT_FALSE(InterstitialShown());
  EXPECT_TRUE(
      logs->Contains("AdsManager: TryShowInterstitial(True) level 1: InterstitialDisabled"));
  EXPECT_TRUE(
      logs->Contains("AdsManager: TryShowInterstitial(False) level 1: InterstitialDisabled"));
}

TEST_F(AdsTest, CompletedLevelsShowInterstitialsPacedByCounterAndCoolDown) {
  EnableInterstitials();
  ASSERT_TRUE(scene.ads->IsInterstitialLoaded());
  game->LevelCompleted();  // the 1st completion: counter not reached
  Advance(0.5);
  EXPECT_FALSE(InterstitialShown());

  game->LevelCompleted();  // the 2nd: shows
  // The loaded ad is used up as soon as the show is requested, while its screen appears a frame
  // later.
  EXPECT_FALSE(scene.ads->IsInterstitialLoaded());
  Step();
  EXPECT_TRUE(InterstitialShown());
  EXPECT_EQ(storage->TotalInterstitialsWatched(), 1);
  EXPECT_EQ(storage->TotalInterstitialViewedInDay(), 1);
  EXPECT_EQ(storage->LastInterstitialTimeStampString(), "2024-05-01 12:00:00");
  // Showing starts the count again, so the next interstitial needs two more completions.
  EXPECT_EQ(scene.ads->CompletedSinceInterstitial(), 0);
  CloseInterstitial();
  EXPECT_FALSE(InterstitialShown());
  EXPECT_TRUE(scene.ads->IsInterstitialLoaded());  // the next one was loaded after the close

  game->LevelCompleted();
  game->LevelCompleted();  // counter reached again, but only 0 s after the last one
  Advance(0.5);
  EXPECT_FALSE(InterstitialShown());
  EXPECT_TRUE(logs->Contains("AdsManager: TryShowInterstitial(True) level 1: CoolDown"));

  // Moves the frozen clock past the 60 s cool-down; advancing frames does not move it. Three
  // completions have then piled up against a counter of 2.
  world->Service<TessalySDKSlim::LocalClock>().Advance(61);
  game->LevelCompleted();  // the counts kept piling up; the cool-down is over
  Step();
  EXPECT_TRUE(InterstitialShown());
  EXPECT_EQ(storage->TotalInterstitialsWatched(), 2);
}

TEST_F(AdsTest, ALostLevelGoesThroughTheSameRuleAndAContinueDoesNot) {
  EnableInterstitials();
  game->MaxContinueAmount = 1;
  game->GameOver(false);  // may still be continued: no report, no interstitial
  // Uses up the single continue allowed above, which makes the next loss final.
  game->LevelContinue();
  Advance(0.5);
  EXPECT_FALSE(InterstitialShown());
  game->GameOver(false);  // the final loss
  Step();
  EXPECT_TRUE(InterstitialShown());
  // Two losses happened but one was reported: the loss that could still be continued does not
  // count as a failed level.
  EXPECT_EQ(analytics->Count("LevelFailed/LevelId"), 1);
}

TEST_F(AdsTest, AnEmptyNetworkNeverShowsAndKeepsAsking) {
  engine::services::HouseAdsSettings empty;
  // With a fill rate of 0 each load request comes back with no ad, as the logged No fill shows.
  empty.fillRate = 0;
  Network().Configure(empty);
  Remote().IsInterstitialEnabled.SetValue(true);
  // A counter of 1 lets every completion past the counting rule, so the three attempts all reach
  // the check for a loaded ad. None of them shows, so no cool-down begins either.
  Remote().InterstitialLevelCompleteCounter.SetValue(1);
  for (int i = 0; i < 3; ++i) {
    game->LevelCompleted();
    Advance(1.0);
  }
  EXPECT_FALSE(InterstitialShown());
  EXPECT_FALSE(scene.ads->IsInterstitialLoaded());
  EXPECT_EQ(logs->Count("AdsManager: TryShowInterstitial(True) level 1: NotLoaded"), 3);
  EXPECT_TRUE(logs->Contains("AdsManager: interstitial failed to load: No fill"));
}

TEST_F(AdsTest, RewardedVideosAndBannersReportTheirShowing) {
  Advance(1.0);  // rewarded videos are on by default and load at start
  ASSERT_TRUE(scene.ads->IsRewardVideoReady());
  // Three states: -1 while the callback has not run, 0 for refused and 1 for granted. A bool could
  // not tell a refusal from a callback that is still to come.
  int rewarded = -1;
  scene.ads->ShowRewardVideo("DoubleWin", [&](bool ok) { rewarded = ok ? 1 : 0; });
  Step();
  EXPECT_TRUE(Named(monetisation::kRewardVideoScreen).activeSelf());
  // The report and the stored count belong to the showing, so both are already there while the
  // video is open and the reward is still pending.
  EXPECT_EQ(analytics->Count("ad_show/rewardVideo"), 1);
  EXPECT_EQ(storage->TotalVideosWatched(), 1);
  EXPECT_EQ(rewarded, -1);  // granted when the player is back
  Named(monetisation::kRewardVideoCloseButton).GetComponent<engine::Button>()->onClick.Raise();
  Step();
  EXPECT_EQ(rewarded, 1);
  EXPECT_FALSE(Named(monetisation::kRewardVideoScreen).activeSelf());

  // Cooling down: refused at once, nothing shown.
  Remote().RewardVideoCoolDown.SetValue(30);
  // Gives the next video time to load, so that the refusal below comes from the cool-down and not
  // from a missing ad.
  Advance(1.0);
  scene.ads->ShowRewardVideo("DoubleWin", [&](bool ok) { rewarded = ok ? 1 : 0; });
  // There is no frame between the call and this check, so the callback must have run inside the
  // call. It changes the value from the earlier 1 to 0.
  EXPECT_EQ(rewarded, 0);

  EXPECT_FALSE(Named("BannerAd").activeSelf());
  Remote().IsBannerEnabled.SetValue(true);
  scene.ads->ShowBanner();
  // Time for the banner to load; it appears once it has arrived, not at the call.
  Advance(1.0);
  EXPECT_TRUE(Named("BannerAd").activeSelf());
  EXPECT_EQ(analytics->Count("ad_show/banner"), 1);
  scene.ads->HideBanner();
  Step(2);
  EXPECT_FALSE(Named("BannerAd").activeSelf());
}

TEST_F(AdsTest, AFailedShowEndsTheRewardWithoutAReport) {
  // Lets the video load first, so the failure set up next hits the showing and not the loading.
  Advance(1.0);
  Network().FailNext(engine::services::AdFormat::RewardedVideo);
  int rewarded = -1;
  scene.ads->ShowRewardVideo("DoubleWin", [&](bool ok) { rewarded = ok ? 1 : 0; });
  Step();
  EXPECT_EQ(rewarded, 0);
  EXPECT_FALSE(Named(monetisation::kRewardVideoScreen).activeSelf());
  // A video that failed to open must not be counted as shown, although its callback still runs,
  // with false.
  EXPECT_EQ(analytics->Count("ad_show/rewardVideo"), 0);
}

// ---- the hidden debug panel ----

class DebugPanelTest : public SceneTest {
 protected:
  void BuildWith(int clickCounterDefault, bool editor = false) {
    // Set before the scene is built, because the panel decides during its creation whether it
    // starts visible.
    world->app().isEditor = editor;
    Build();
    debug = scene.debugButtons;
    // Creation has already copied the default into the running counter, so changing the default
    // alone would not affect the current round; both are set.
    debug->ClickCounterDefault = clickCounterDefault;
    debug->ClickCounter = clickCounterDefault;
  }
  bool Shown() { return debug->sceneObject().activeSelf(); }
  const std::string kRefused = "AdsDebugButtons:ShowTestSuite(), Disabled by RemoteSettings";
  TessalySDKSlim::AdsDebugButtons* debug = nullptr;
};

TEST_F(DebugPanelTest, HiddenFromTheStartAndLockedWhileTheRemoteSwitchIsOff) {
  BuildWith(5);
  EXPECT_FALSE(Shown());
  // Twelve taps would complete two rounds of five if refused taps were counted.
  for (int i = 0; i < 12; ++i) debug->ShowTestSuite();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(logs->Count(kRefused), 12);
  EXPECT_EQ(analytics->Count("TestSuite/ShowingAdsDebugButtons"), 0);
  EXPECT_EQ(debug->ClickCounter, 5);  // refused taps do not count
}

TEST_F(DebugPanelTest, EveryFifthPermittedTapShowsThePanelAndReportsIt) {
  BuildWith(5);
  Remote().IsTestSuiteEnabled.SetValue(true);
  for (int i = 1; i <= 4; ++i) debug->ShowTestSuite();
  // Four permitted taps are one short of the round, so the panel is still hidden; the fifth shows
  // it and sends the report.
  EXPECT_FALSE(Shown());
  debug->ShowTestSuite();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(analytics->Count("TestSuite/ShowingAdsDebugButtons"), 1);
  // Taps 6 to 10 form a second full round, which shows that the count starts over after the panel
  // appears. The report is sent again although the panel is already visible.
  for (int i = 6; i <= 10; ++i) debug->ShowTestSuite();
  EXPECT_EQ(analytics->Count("TestSuite/ShowingAdsDebugButtons"), 2);
}

TEST_F(DebugPanelTest, WithTheConstructorValuesEveryPermittedTapShowsIt) {
  Build();
  debug = scene.debugButtons;
  // Differs from the default set on the next line, so the check after OnCreate proves that the
  // default was copied over it.
  debug->ClickCounter = 5;
  debug->ClickCounterDefault = -1;
  debug->OnCreate();  // as created with the constructor values: the counter becomes -1
  EXPECT_EQ(debug->ClickCounter, -1);
  Remote().IsTestSuiteEnabled.SetValue(true);
  debug->ShowTestSuite();
  debug->ShowTestSuite();
  EXPECT_TRUE(Shown());
  // One report for each of the two taps: with a default of -1 there is no round to complete.
  EXPECT_EQ(analytics->Count("TestSuite/ShowingAdsDebugButtons"), 2);
}

TEST_F(DebugPanelTest, TheEditorIgnoresTheSwitchAndShowsThePanelFromTheStart) {
  BuildWith(5, /*editor=*/true);
  EXPECT_TRUE(Shown());
  // The remote switch is left alone here and no tap is refused. The panel was visible from the
  // start, yet the fifth tap still sends its report.
  for (int i = 0; i < 5; ++i) debug->ShowTestSuite();
  EXPECT_EQ(logs->Count(kRefused), 0);
  EXPECT_EQ(analytics->Count("TestSuite/ShowingAdsDebugButtons"), 1);
}

TEST_F(DebugPanelTest, TestButtonsDriveTheNetwork) {
  BuildWith(5);
  Remote().IsInterstitialEnabled.SetValue(true);
  // Goes to the ads manager without the remote switch for the panel being turned on; interstitials
  // themselves do have to be enabled, as done above.
  debug->TestLoadInterstitial();
  Advance(1.0);
  ASSERT_TRUE(scene.ads->IsInterstitialLoaded());
  debug->TestShowInterstitial();
  Step();
  EXPECT_TRUE(Named(monetisation::kInterstitialScreen).activeSelf());
  Named(monetisation::kInterstitialCloseButton).GetComponent<engine::Button>()->onClick.Raise();
  // Gives the next interstitial time to load after the close, so that the forced failure meets a
  // loaded ad.
  Advance(1.0);
  debug->TestFailInterstitial();
  Step();
  EXPECT_FALSE(Named(monetisation::kInterstitialScreen).activeSelf());
  // The message names the LevelEnd placement, so the test button takes the same way as an
  // interstitial after a finished level.
  EXPECT_TRUE(logs->Contains("AdsManager: interstitial at LevelEnd failed to show: Show failed"));
}

}  // namespace
}  // namespace monetisation_test
